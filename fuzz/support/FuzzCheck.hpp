// FuzzCheck.hpp - how a fuzz target reports a property that does not hold.
//
// A broken property prints what was expected and aborts, which libFuzzer records as a crash and
// saves the input under the artifact prefix. Texts are printed byte by byte in hex, since the
// interesting ones are not printable.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace kel::fuzz {

inline std::string hexBytes(std::string_view bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (!text.empty()) {
            text += ' ';
        }
        text += digits[byte >> 4];
        text += digits[byte & 0xF];
    }
    return text;
}

inline std::string hexUnits(std::u16string_view units)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    for (const char16_t unit : units) {
        if (!text.empty()) {
            text += ' ';
        }
        for (int shift = 12; shift >= 0; shift -= 4) {
            text += digits[(unit >> shift) & 0xF];
        }
    }
    return text;
}

[[noreturn]] inline void fail(const std::string& what)
{
    std::fprintf(stderr, "\n*** property broken: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

} // namespace kel::fuzz

// Aborts with the condition's text and `description` (a std::string expression, built only when
// the condition fails).
#define KEL_FUZZ_REQUIRE(condition, description)                                                                       \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            ::kel::fuzz::fail(std::string(#condition) + ": " + (description));                                         \
        }                                                                                                              \
    } while (false)
