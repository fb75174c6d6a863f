// StringifyTest.cpp - rigo::stdStringify writes numbers as printf's "%.<p>g" does.
#include <rigo/Stringify.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>

namespace {

struct Case {
    double value;
    int precision;
    const char* expected;
};

TEST(Stringify, MatchesPrintfGeneralFormat)
{
    constexpr double infinity = std::numeric_limits<double>::infinity();
    // The exponent form starts when the decimal exponent reaches the precision or drops below -4:
    // at six digits 123456 stays plain and 1234567 does not, 0.0001 stays plain and 1e-5 does not.
    // Precisions of 0 and -3 give one digit, as 1 does, and the tie 0.75 rounds to the even digit,
    // 0.8.
    const Case cases[] = {
        {0.5, 6, "0.5"},
        {1.0, 6, "1"},
        {0.0, 6, "0"},
        {-0.0, 6, "-0"},
        {0.1, 6, "0.1"},
        {0.123456789, 6, "0.123457"},
        {1234567.0, 6, "1.23457e+06"},
        {123456.0, 6, "123456"},
        {1e-5, 6, "1e-05"},
        {0.0001, 6, "0.0001"},
        {-2.5, 6, "-2.5"},
        {1e300, 6, "1e+300"},
        {0.75, 1, "0.8"},
        {0.75, 0, "0.8"},
        {0.75, -3, "0.8"},
        {infinity, 6, "inf"},
        {-infinity, 6, "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), 6, "nan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(rigo::stdStringify(c.value, c.precision), c.expected);
    }
}

TEST(Stringify, AgreesWithPrintfOnFiniteValues)
{
    // At six digits 99999.95 lies next to the border between 99999.9 and 100000, so the result
    // depends on its exact binary value.
    for (const double value : {3.14159265358979, 2.0 / 3.0, 1e21, 6.02214076e23, 1.0 / 1024, 99999.95}) {
        // Seventeen digits tell any two doubles apart, so a value altered on the way would show.
        for (const int precision : {1, 6, 17}) {
            char expected[64];
            std::snprintf(expected, sizeof expected, "%.*g", precision, value);
            EXPECT_EQ(rigo::stdStringify(vd_math::comp_trace::Numeric(value), precision), expected);
        }
    }
}

} // namespace
