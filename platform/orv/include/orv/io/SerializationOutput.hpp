// SerializationOutput.hpp - where a serializer writes its text: appended to a string, or as the
// pieces of a text joined later (orv/io/TextPieces.hpp).
#pragma once

#include <orv/io/TextPieces.hpp>

#include <string>
#include <string_view>

namespace orv::io {

namespace detail {
class OutputAccess;
} // namespace detail

class SerializationOutput {
public:
    /// Appends UTF-8 text to `target`, which must outlive the output.
    static SerializationOutput forUTF8String(std::string& target) noexcept {
        return SerializationOutput(&target, nullptr);
    }
    /// Appends UTF-8 text to `target` as pieces; `target` must outlive the output.
    static SerializationOutput forUTF8Pieces(TextPieces& target) noexcept {
        return SerializationOutput(nullptr, &target);
    }

    void write(std::string_view text) {
        if (m_string) {
            m_string->append(text);
        } else {
            m_pieces->append(text);
        }
    }

private:
    /// The framework's own writers append to the target directly.
    friend class detail::OutputAccess;

    SerializationOutput(std::string* string, TextPieces* pieces) noexcept : m_string(string), m_pieces(pieces) {}
    std::string* m_string;  ///< the target string, or null when the target is pieces
    TextPieces* m_pieces;
};

} // namespace orv::io
