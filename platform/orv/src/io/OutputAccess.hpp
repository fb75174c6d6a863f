// OutputAccess.hpp - the framework writers' direct access to an output's target (internal).
#pragma once

#include <orv/io/SerializationOutput.hpp>

#include <cstddef>
#include <memory>
#include <string>

namespace orv::io::detail {

class OutputAccess {
public:
    /// The output's string; null when it writes pieces.
    static std::string* stringOf(const SerializationOutput& output) noexcept { return output.m_string; }
    /// The output's pieces; null when it writes to a string.
    static TextPieces* piecesOf(const SerializationOutput& output) noexcept { return output.m_pieces; }

    static void reservePieces(TextPieces& pieces, std::size_t count) { pieces.reserve(count); }
    static void adoptPiece(TextPieces& pieces, std::unique_ptr<char[]>&& bytes, std::size_t size) noexcept {
        pieces.adopt(std::move(bytes), size);
    }
};

} // namespace orv::io::detail
