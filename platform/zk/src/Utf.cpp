// Utf.cpp - UTF-8 and UTF-16 conversions following the well-formedness table of Unicode 3.9.
#include <zk/string/Utf.hpp>

#include <cstdint>
#include <stdexcept>

namespace zk::string {

namespace {

constexpr char32_t highSurrogateFirst = 0xD800;
constexpr char32_t lowSurrogateFirst = 0xDC00;
constexpr char32_t surrogateEnd = 0xE000;
constexpr char32_t supplementaryFirst = 0x10000;

[[noreturn]] void invalidUtf8(std::size_t index)
{
    throw std::invalid_argument("invalid UTF-8 byte at index " + std::to_string(index));
}

void appendUtf8(std::string& out, char32_t codePoint)
{
    const auto byte = [&out](std::uint32_t value) { out.push_back(static_cast<char>(value)); };
    if (codePoint < 0x80) {
        byte(codePoint);
    } else if (codePoint < 0x800) {
        byte(0xC0 | (codePoint >> 6));
        byte(0x80 | (codePoint & 0x3F));
    } else if (codePoint < supplementaryFirst) {
        // U+20AC, for example, becomes E2 82 AC: the top 4 bits, then two groups of 6.
        byte(0xE0 | (codePoint >> 12));
        byte(0x80 | ((codePoint >> 6) & 0x3F));
        byte(0x80 | (codePoint & 0x3F));
    } else {
        byte(0xF0 | (codePoint >> 18));
        byte(0x80 | ((codePoint >> 12) & 0x3F));
        byte(0x80 | ((codePoint >> 6) & 0x3F));
        byte(0x80 | (codePoint & 0x3F));
    }
}

void appendUtf16(std::u16string& out, char32_t codePoint)
{
    if (codePoint < supplementaryFirst) {
        out.push_back(static_cast<char16_t>(codePoint));
        return;
    }
    // The offset fits in 20 bits, 10 for each half: U+1F600 has offset 0xF600 and gives D83D DE00.
    const char32_t offset = codePoint - supplementaryFirst;
    out.push_back(static_cast<char16_t>(highSurrogateFirst + (offset >> 10)));
    out.push_back(static_cast<char16_t>(lowSurrogateFirst + (offset & 0x3FF)));
}

// The leading byte's sequence length and the range its first continuation byte must lie in.
struct LeadByte {
    std::size_t length;
    unsigned char secondMin;
    unsigned char secondMax;
};

bool classifyLead(unsigned char lead, LeadByte& info)
{
    // C0 and C1 could only begin overlong forms, so they fall through to false, as do 80 to BF and
    // F5 to FF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        info = {2, 0x80, 0xBF};
    } else if (lead == 0xE0) {
        // A second byte below A0 would encode a code point under U+0800, which is overlong.
        info = {3, 0xA0, 0xBF};
    } else if (lead == 0xED) {
        // This test must precede the E1 to EF range, which also contains ED.
        info = {3, 0x80, 0x9F}; // excludes the surrogates
    } else if (lead >= 0xE1 && lead <= 0xEF) {
        info = {3, 0x80, 0xBF};
    } else if (lead == 0xF0) {
        // A second byte below 90 would encode a code point under U+10000, again overlong.
        info = {4, 0x90, 0xBF};
    } else if (lead >= 0xF1 && lead <= 0xF3) {
        info = {4, 0x80, 0xBF};
    } else if (lead == 0xF4) {
        info = {4, 0x80, 0x8F}; // up to U+10FFFF
    } else {
        return false;
    }
    return true;
}

// An unpaired low surrogate that stands for one byte (utf8_to_utf16_keeping_bytes): U+DC80 to
// U+DCFF. Bytes below 0x80 always decode as themselves, so they need no stand-in.
constexpr char32_t byteStandInFirst = lowSurrogateFirst + 0x80;
constexpr char32_t byteStandInEnd = lowSurrogateFirst + 0x100;

std::string encodeUtf16(std::u16string_view text, bool keepByteStandIns)
{
    std::string out;
    // Only a starting size: one unit can need up to three bytes.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t unit = text[i];
        if (unit < highSurrogateFirst || unit >= surrogateEnd) {
            appendUtf8(out, unit);
            continue;
        }
        const bool isHigh = unit < lowSurrogateFirst;
        if (isHigh && i + 1 < text.size() && text[i + 1] >= lowSurrogateFirst && text[i + 1] < surrogateEnd) {
            // Advancing i consumes the low half, which the next pass would otherwise treat as
            // unpaired.
            const char32_t low = text[++i];
            appendUtf8(out, supplementaryFirst + ((unit - highSurrogateFirst) << 10) + (low - lowSurrogateFirst));
            continue;
        }
        // Only unpaired units get here, so a low surrogate completing a pair is never taken for a
        // byte.
        if (keepByteStandIns && unit >= byteStandInFirst && unit < byteStandInEnd) {
            out.push_back(static_cast<char>(unit - lowSurrogateFirst));
            continue;
        }
        throw std::invalid_argument("unpaired UTF-16 surrogate at index " + std::to_string(i));
    }
    return out;
}

} // namespace

std::string utf16_to_utf8(std::u16string_view text)
{
    return encodeUtf16(text, false);
}

std::string utf16_to_utf8_keeping_bytes(std::u16string_view text)
{
    return encodeUtf16(text, true);
}

namespace {

// The sequence at a byte: its length and code point when well-formed; else length 0 and the index
// of the first byte that breaks it.
struct Sequence {
    std::size_t length;
    char32_t codePoint;
    std::size_t badIndex;
};

Sequence readSequence(std::string_view text, std::size_t i)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        return {1, lead, 0};
    }
    LeadByte info{};
    if (!classifyLead(lead, info)) {
        return {0, 0, i};
    }
    // Keeps the lead's payload bits: the mask is 1F, 0F or 07 for lengths 2, 3 and 4.
    char32_t codePoint = lead & (0xFF >> (info.length + 1));
    for (std::size_t k = 1; k < info.length; ++k) {
        // For a truncated sequence the reported index is the text's size, one past its last byte.
        if (i + k >= text.size()) {
            return {0, 0, i + k};
        }
        const auto next = static_cast<unsigned char>(text[i + k]);
        // Only the first continuation byte has a range that depends on the lead.
        const unsigned char min = k == 1 ? info.secondMin : 0x80;
        const unsigned char max = k == 1 ? info.secondMax : 0xBF;
        if (next < min || next > max) {
            return {0, 0, i + k};
        }
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    return {info.length, codePoint, 0};
}

// Decodes `text`, putting `standIn(byte)` for each byte that does not begin a well-formed
// sequence and going on at the next byte.
template <class StandIn>
std::u16string decodeUtf8Lenient(std::string_view text, StandIn standIn)
{
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const Sequence sequence = readSequence(text, i);
        if (sequence.length == 0) {
            out.push_back(standIn(static_cast<unsigned char>(text[i])));
            ++i;
            continue;
        }
        appendUtf16(out, sequence.codePoint);
        i += sequence.length;
    }
    return out;
}

} // namespace

std::u16string utf8_to_utf16(std::string_view text)
{
    std::u16string out;
    // Enough for the whole result, as no sequence yields more units than it has bytes.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const Sequence sequence = readSequence(text, i);
        if (sequence.length == 0) {
            // Does not return, so the loop never advances by a zero length.
            invalidUtf8(sequence.badIndex);
        }
        appendUtf16(out, sequence.codePoint);
        i += sequence.length;
    }
    return out;
}

std::u16string utf8_to_utf16_replacing(std::string_view text)
{
    constexpr char16_t replacementCharacter = 0xFFFD;
    return decodeUtf8Lenient(text, [](unsigned char /*byte*/) { return replacementCharacter; });
}

std::u16string utf8_to_utf16_keeping_bytes(std::string_view text)
{
    return decodeUtf8Lenient(text, [](unsigned char byte) { return static_cast<char16_t>(lowSurrogateFirst + byte); });
}

} // namespace zk::string
