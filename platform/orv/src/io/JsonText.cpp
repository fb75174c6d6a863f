// JsonText.cpp - compact JSON text written into an output through a small buffer.
#include "JsonText.hpp"

#include "OutputAccess.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace orv::io::detail {

namespace {

/// Longest shortest-form double ("-2.2250738585072014e-308") and longest 64-bit integer, rounded up.
constexpr std::size_t MAX_NUMBER_LENGTH = 32;

constexpr char HEX_DIGITS[] = "0123456789abcdef";

// Encodes one code point of 0x80 or above. There is no one-byte branch, so escapeUtf16() handles
// ASCII itself. The branches write the lead byte and any middle bytes, and the shared last line
// adds the final six bits. U+20AC, for example, becomes E2 82 AC.
char* putUtf8(char32_t codePoint, char* out) noexcept {
    if (codePoint < 0x800) {
        *out++ = static_cast<char>(0xC0 | (codePoint >> 6));
    } else if (codePoint < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (codePoint >> 12));
        *out++ = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (codePoint >> 18));
        *out++ = static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    }
    *out++ = static_cast<char>(0x80 | (codePoint & 0x3F));
    return out;
}

char* putEscape(char16_t c, char* out) noexcept {
    *out++ = '\\';
    switch (c) {
    case u'"':
        *out++ = '"';
        break;
    case u'\\':
        *out++ = '\\';
        break;
    case u'\b':
        *out++ = 'b';
        break;
    case u'\f':
        *out++ = 'f';
        break;
    case u'\n':
        *out++ = 'n';
        break;
    case u'\r':
        *out++ = 'r';
        break;
    case u'\t':
        *out++ = 't';
        break;
    default:
        *out++ = 'u';
        *out++ = '0';
        *out++ = '0';
        *out++ = HEX_DIGITS[(c >> 4) & 0xF];
        *out++ = HEX_DIGITS[c & 0xF];
    }
    return out;
}

constexpr bool isHighSurrogate(char16_t c) noexcept { return c >= 0xD800 && c <= 0xDBFF; }
constexpr bool isLowSurrogate(char16_t c) noexcept { return c >= 0xDC00 && c <= 0xDFFF; }

constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

} // namespace

char* escapeUtf16(const char16_t* first, const char16_t* last, char* out) noexcept {
    while (first != last) {
        const char16_t c = *first++;
        if (c < 0x80) {
            if (c >= 0x20 && c != u'"' && c != u'\\') {
                *out++ = static_cast<char>(c);
            } else {
                out = putEscape(c, out);
            }
        } else if (isHighSurrogate(c)) {
            if (first != last && isLowSurrogate(*first)) {
                // Each half carries ten bits above its base. D83D DE00 gives 0x10000 + (0x3D <<
                // 10) + 0x200 = 0x1F600.
                const char32_t codePoint =
                    0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (static_cast<char32_t>(*first) - 0xDC00);
                ++first;
                out = putUtf8(codePoint, out);
            } else {
                // Only the high half is consumed here, so the unit after it is still handled in
                // its own right by the next pass.
                out = putUtf8(REPLACEMENT_CHARACTER, out);
            }
        } else if (isLowSurrogate(c)) {
            out = putUtf8(REPLACEMENT_CHARACTER, out);
        } else {
            out = putUtf8(c, out);
        }
    }
    return out;
}

// Whether m_pieces is null selects the mode for the object's lifetime. The initialisers of
// m_cursor and m_end read m_chunk, so it must stay declared before them.
JsonText::JsonText(SerializationOutput& output)
    : m_output(output), m_pieces(OutputAccess::piecesOf(output)),
      m_chunk(std::make_unique_for_overwrite<char[]>(CHUNK_SIZE)), m_cursor(m_chunk.get()),
      m_end(m_chunk.get() + CHUNK_SIZE) {}

// An exception leaving a destructor ends the program, hence the catch around flush(). Callers that
// need to learn of a failed write must call flush() themselves.
JsonText::~JsonText() {
    try {
        flush();
    } catch (...) {
        // The target keeps what it holds; the error being unwound is the one that matters.
    }
}

void JsonText::drain() {
    if (!m_pieces) {
        // The cursor is rewound only after write() returns, so the bytes stay buffered if it
        // throws.
        m_output.write(std::string_view(m_chunk.get(), static_cast<std::size_t>(m_cursor - m_chunk.get())));
        m_cursor = m_chunk.get();
        return;
    }
    // An empty chunk already offers full room. The test of m_chunk is needed because after a
    // hand-over both pointers are null and compare equal, yet a new chunk has to be allocated.
    if (m_chunk && m_cursor == m_chunk.get()) {
        return;
    }
    // Allocated before the old chunk is given away: if this throws, chunk and cursor are unchanged
    // and the destructor can still deliver the text.
    auto next = std::make_unique_for_overwrite<char[]>(CHUNK_SIZE);
    handOverChunk();
    m_chunk = std::move(next);
    m_cursor = m_chunk.get();
    m_end = m_chunk.get() + CHUNK_SIZE;
}

void JsonText::handOverChunk() {
    const auto used = static_cast<std::size_t>(m_cursor - m_chunk.get());
    if (used == 0) {
        return;
    }
    // Room is reserved first because adoptPiece() is noexcept and could not report a failed
    // allocation.
    OutputAccess::reservePieces(*m_pieces, 1);
    OutputAccess::adoptPiece(*m_pieces, std::move(m_chunk), used);
    // With both pointers null the free room is zero, so the next put() or ensure() goes through
    // drain(), which supplies a new chunk.
    m_cursor = nullptr;
    m_end = nullptr;
}

void JsonText::flush() {
    if (m_pieces) {
        // Unlike drain(), this allocates no replacement chunk; one is made only if more text
        // follows.
        handOverChunk();
    } else if (m_cursor != m_chunk.get()) {
        drain();
    }
}

void JsonText::raw(std::string_view text) {
    if (text.size() > static_cast<std::size_t>(m_end - m_cursor)) {
        drain();
        // Text longer than a whole chunk bypasses the buffer. The drain() above has already
        // delivered the earlier bytes, so the order holds.
        if (text.size() > CHUNK_SIZE) {
            m_output.write(text);
            return;
        }
    }
    std::memcpy(m_cursor, text.data(), text.size());
    m_cursor += text.size();
}

void JsonText::real(double value) {
    // std::to_chars would write these as bare words such as inf, which are not JSON.
    if (!std::isfinite(value)) [[unlikely]] {
        raw(std::isnan(value) ? std::string_view("\"NaN\"")
                              : (value > 0 ? std::string_view("\"Infinity\"") : std::string_view("\"-Infinity\"")));
        return;
    }
    ensure(MAX_NUMBER_LENGTH);
    // The result's error code needs no test, as ensure() has made room for the longest form. A
    // whole value gets no fraction: 5.0 is written as 5.
    m_cursor = std::to_chars(m_cursor, m_end, value).ptr;
}

void JsonText::unsignedNumber(std::uint64_t value) {
    ensure(MAX_NUMBER_LENGTH);
    m_cursor = std::to_chars(m_cursor, m_end, value).ptr;
}

void JsonText::signedNumber(std::int64_t value) {
    ensure(MAX_NUMBER_LENGTH);
    m_cursor = std::to_chars(m_cursor, m_end, value).ptr;
}

void JsonText::string(std::u16string_view text) {
    // Segments small enough for one chunk. A segment never ends on a high surrogate: that one
    // starts the next segment, where it finds its low half if it has one. (Taking one unit more
    // instead would cut a pair whenever that unit is a high surrogate too.)
    constexpr std::size_t SEGMENT_UNITS = CHUNK_SIZE / MAX_BYTES_PER_UNIT - 2;
    put('"');
    const char16_t* first = text.data();
    const char16_t* const last = first + text.size();
    while (first != last) {
        std::size_t units = std::min<std::size_t>(static_cast<std::size_t>(last - first), SEGMENT_UNITS);
        // At the very end of the text a trailing high surrogate stays in the segment, as no
        // partner can follow, and is written as U+FFFD.
        if (first + units != last && isHighSurrogate(first[units - 1])) {
            --units; // SEGMENT_UNITS is large: the segment keeps thousands of units
        }
        // Reserves for the worst case, as escapeUtf16() checks no bounds. A full segment is 32768
        // / 6 - 2 = 5459 units, needing at most 32754 bytes, which fits one chunk.
        ensure(units * MAX_BYTES_PER_UNIT);
        m_cursor = escapeUtf16(first, first + units, m_cursor);
        first += units;
    }
    put('"');
}

void JsonText::asciiString(std::string_view text) {
    put('"');
    raw(text);
    put('"');
}

std::string JsonText::quote(std::u16string_view text) {
    // Sized for the worst case, then cut to the bytes written. The two units a" reserve 14 bytes
    // and end up as 5.
    std::string quoted(text.size() * MAX_BYTES_PER_UNIT + 2, '\0');
    char* out = quoted.data();
    *out++ = '"';
    out = escapeUtf16(text.data(), text.data() + text.size(), out);
    *out++ = '"';
    quoted.resize(static_cast<std::size_t>(out - quoted.data()));
    return quoted;
}

} // namespace orv::io::detail
