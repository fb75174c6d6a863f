// JsonText.hpp - compact JSON text written into an output through a small buffer (internal).
//
// Tokens are put into a fixed chunk, so that the per-token cost is a bounds test and a copy.
// Whenever the chunk fills, a target string gets a copy of it; target pieces take the chunk itself
// over and the text goes on in a fresh one. The target only ever grows: what was flushed stays.
// flush() moves the buffered rest; the destructor does the same on a best-effort basis (it
// swallows an allocation failure), so that an error thrown while writing leaves the target
// holding the text written so far.
//
// Texts come in as UTF-16 and go out as UTF-8 JSON strings: '"', '\' and the control characters
// are escaped (\b \f \n \r \t, else \u00XX), every other character is written as itself, and an
// unpaired surrogate becomes U+FFFD. Reals are written in the shortest form that reads back to the
// same double; the non-finite ones, which JSON numbers cannot hold, as the strings "NaN",
// "Infinity" and "-Infinity".
#pragma once

#include <orv/io/SerializationOutput.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace orv::io::detail {

class JsonText {
public:
    /// Appends to the target of `output`, which must outlive this object.
    explicit JsonText(SerializationOutput& output);
    JsonText(const JsonText&) = delete;
    JsonText& operator=(const JsonText&) = delete;
    ~JsonText();

    void put(char c) {
        if (m_cursor == m_end) [[unlikely]] {
            drain();
        }
        *m_cursor++ = c;
    }
    /// Bytes that are JSON already (punctuation, keys made by quote()).
    void raw(std::string_view text);
    void null() { raw("null"); }
    void boolean(bool value) { raw(value ? std::string_view("true") : std::string_view("false")); }
    void real(double value);
    void unsignedNumber(std::uint64_t value);
    void signedNumber(std::int64_t value);
    /// The text as a JSON string, quotes included.
    void string(std::u16string_view text);
    /// A JSON string of ASCII text that needs no escape (a UUID, a number's digits).
    void asciiString(std::string_view text);

    /// Moves the buffered bytes into the target.
    void flush();

    /// The JSON string of `text`, quotes included, as a standalone string (for keys made once).
    static std::string quote(std::u16string_view text);

    /// The most bytes one UTF-16 code unit can take in a JSON string (a \u00XX escape).
    static constexpr std::size_t MAX_BYTES_PER_UNIT = 6;

private:
    static constexpr std::size_t CHUNK_SIZE = 32 * 1024;

    /// Room for `count` bytes (at most CHUNK_SIZE) at the cursor.
    void ensure(std::size_t count) {
        if (static_cast<std::size_t>(m_end - m_cursor) < count) [[unlikely]] {
            drain();
        }
    }
    /// Empties the chunk into the target and makes room for a whole chunk.
    void drain();
    /// Gives the target pieces the chunk, when it holds anything, and leaves none.
    void handOverChunk();

    SerializationOutput m_output;
    TextPieces* m_pieces; ///< the output's pieces, which take chunks over; null for a target string
    std::unique_ptr<char[]> m_chunk;
    char* m_cursor;
    char* m_end;
};

/// Writes the JSON escapes of the code units [first, last) at `out`, which has room for
/// MAX_BYTES_PER_UNIT bytes per unit, and returns the end of what was written. A high surrogate
/// that is the last unit of the range counts as unpaired.
char* escapeUtf16(const char16_t* first, const char16_t* last, char* out) noexcept;

} // namespace orv::io::detail
