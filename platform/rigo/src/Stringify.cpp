// Stringify.cpp - printf-style "%g" text through std::to_chars, free of the C locale.
#include <rigo/Stringify.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace rigo {

namespace {
constexpr int minPrecision = 1;
constexpr int maxPrecision = 64;
// Sign, 64 digits, point, exponent ("e-308"), with room to spare.
constexpr std::size_t textCapacity = 96;
} // namespace

std::string stdStringify(double value, int precision)
{
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    precision = std::clamp(precision, minPrecision, maxPrecision);
    std::array<char, textCapacity> text{};
    const auto [end, error] =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::general, precision);
    if (error != std::errc{}) {
        // Unreachable: the capacity covers every finite double at the largest precision.
        throw std::logic_error("rigo::stdStringify: the text does not fit its buffer");
    }
    return std::string(text.data(), end);
}

std::string stdStringify(const vd_math::comp_trace::Numeric& value, int precision)
{
    return stdStringify(value.value(), precision);
}

} // namespace rigo
