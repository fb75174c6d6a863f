// ReferenceUtf.hpp - plain UTF-8 and UTF-16 conversions written from the Unicode definitions, the
// fuzz targets' yardstick for the library's own.
//
// Written to be obviously right, not fast, and on purpose another way than the library's: a
// UTF-8 sequence is well-formed when it is the shortest encoding of a Unicode scalar value (a code
// point up to U+10FFFF that is not a surrogate), and a prefix of bytes can still become one when
// some continuation bytes complete it into one; both are decided from the bit patterns and the
// range of code points the bytes can reach, with no table of lead bytes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kel::fuzz::reference {

inline constexpr char32_t replacementCharacter = 0xFFFD;

[[nodiscard]] constexpr bool isSurrogate(char32_t c)
{
    return c >= 0xD800 && c <= 0xDFFF;
}
[[nodiscard]] constexpr bool isScalarValue(char32_t c)
{
    return c <= 0x10FFFF && !isSurrogate(c);
}

// The length a UTF-8 sequence with this first byte has by its bit pattern (0xxxxxxx, 110xxxxx,
// 1110xxxx, 11110xxx), or 0 for a byte that no sequence begins with by pattern alone.
[[nodiscard]] constexpr std::size_t patternLength(unsigned char lead)
{
    if ((lead & 0x80) == 0x00) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

[[nodiscard]] constexpr bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The smallest code point that needs `length` bytes, and the largest that `length` bytes hold.
[[nodiscard]] constexpr char32_t shortestFormMinimum(std::size_t length)
{
    return length == 1 ? 0 : length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
}
[[nodiscard]] constexpr char32_t formMaximum(std::size_t length)
{
    return length == 1 ? 0x7F : length == 2 ? 0x7FF : length == 3 ? 0xFFFF : 0x10FFFF;
}

// The code point of `length` bytes at `at` whose bytes after the first `given` are replaced by
// `filler` continuation bytes.
[[nodiscard]] inline char32_t codePointOf(std::string_view text, std::size_t at, std::size_t length, std::size_t given,
                                          unsigned char filler)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto byte = k < given ? static_cast<unsigned char>(text[at + k]) : filler;
        c = (c << 6) | (byte & 0x3F);
    }
    return c;
}

// How many bytes at `at` (at least 0) form the start of some well-formed sequence: the bytes all
// have their pattern's shape, and completed with the lowest and the highest continuation bytes
// they reach a range of code points that holds a scalar value of their length.
[[nodiscard]] inline std::size_t wellFormedPrefix(std::string_view text, std::size_t at)
{
    const std::size_t length = patternLength(static_cast<unsigned char>(text[at]));
    if (length == 0) {
        return 0;
    }
    std::size_t best = 0;
    for (std::size_t given = 1; given <= length && at + given <= text.size(); ++given) {
        if (given > 1 && !isContinuation(static_cast<unsigned char>(text[at + given - 1]))) {
            break;
        }
        const char32_t low = std::max(codePointOf(text, at, length, given, 0x80), shortestFormMinimum(length));
        const char32_t high = std::min(codePointOf(text, at, length, given, 0xBF), formMaximum(length));
        const bool reachesAScalar = low <= high && (low < 0xD800 || high > 0xDFFF);
        if (!reachesAScalar) {
            break;
        }
        best = given;
    }
    return best;
}

// The well-formed sequence at `at`: its length and code point, or length 0.
struct Sequence {
    std::size_t length = 0;
    char32_t codePoint = 0;
};
[[nodiscard]] inline Sequence sequenceAt(std::string_view text, std::size_t at)
{
    const std::size_t length = patternLength(static_cast<unsigned char>(text[at]));
    if (length == 0 || wellFormedPrefix(text, at) != length) {
        return {};
    }
    const char32_t c = codePointOf(text, at, length, length, 0);
    return isScalarValue(c) && c >= shortestFormMinimum(length) ? Sequence{length, c} : Sequence{};
}

inline void appendUtf16(std::u16string& out, char32_t c)
{
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
}

inline void appendUtf8(std::string& out, char32_t c)
{
    const auto byte = [&out](char32_t value) { out += static_cast<char>(value); };
    if (c < 0x80) {
        byte(c);
    } else if (c < 0x800) {
        byte(0xC0 | (c >> 6));
        byte(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        byte(0xE0 | (c >> 12));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    } else {
        byte(0xF0 | (c >> 18));
        byte(0x80 | ((c >> 12) & 0x3F));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    }
}

// Strict UTF-8 to UTF-16: the text, or the index of the first byte that breaks a sequence (the
// byte after the longest well-formed prefix; the text's size when the text ends inside one).
struct StrictUtf16 {
    std::optional<std::u16string> text;
    std::size_t badIndex = 0;
};
[[nodiscard]] inline StrictUtf16 utf8ToUtf16(std::string_view bytes)
{
    std::u16string out;
    for (std::size_t at = 0; at < bytes.size();) {
        const Sequence sequence = sequenceAt(bytes, at);
        if (sequence.length == 0) {
            return {std::nullopt, at + wellFormedPrefix(bytes, at)};
        }
        appendUtf16(out, sequence.codePoint);
        at += sequence.length;
    }
    return {std::move(out), 0};
}

// Lenient UTF-8 to UTF-16 as the library documents it: a byte that does not begin a well-formed
// sequence becomes U+FFFD, and decoding goes on at the next byte.
[[nodiscard]] inline std::u16string utf8ToUtf16Replacing(std::string_view bytes)
{
    std::u16string out;
    for (std::size_t at = 0; at < bytes.size();) {
        const Sequence sequence = sequenceAt(bytes, at);
        if (sequence.length == 0) {
            out += static_cast<char16_t>(replacementCharacter);
            ++at;
        } else {
            appendUtf16(out, sequence.codePoint);
            at += sequence.length;
        }
    }
    return out;
}

// The code points of UTF-16 text, each unpaired surrogate read as `unpaired` (when given);
// without `unpaired`, nullopt and the unpaired unit's index in `badIndex`.
struct Utf8Text {
    std::optional<std::string> text;
    std::size_t badIndex = 0;
};
[[nodiscard]] inline Utf8Text utf16ToUtf8(std::u16string_view units, std::optional<char32_t> unpaired = std::nullopt)
{
    std::string out;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char32_t unit = units[i];
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else if (high || low) {
            if (!unpaired) {
                return {std::nullopt, i};
            }
            appendUtf8(out, *unpaired);
        } else {
            appendUtf8(out, unit);
        }
    }
    return {std::move(out), 0};
}

// The UTF-8 form in which the JSON writer puts text into a model: every unpaired surrogate as
// U+FFFD.
[[nodiscard]] inline std::string utf16ToUtf8Replacing(std::u16string_view units)
{
    return *utf16ToUtf8(units, replacementCharacter).text;
}

} // namespace kel::fuzz::reference
