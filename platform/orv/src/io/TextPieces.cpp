// TextPieces.cpp - appending and joining the pieces of a text.
#include <orv/io/TextPieces.hpp>

#include <cstring>
#include <utility>

namespace orv::io {

void TextPieces::append(std::string_view text) {
    if (text.empty()) {
        return;
    }
    // Must precede adopt(), which cannot let an exception out.
    reserve(1);
    auto bytes = std::make_unique_for_overwrite<char[]>(text.size());
    std::memcpy(bytes.get(), text.data(), text.size());
    adopt(std::move(bytes), text.size());
}

// Being noexcept, it needs the caller to have reserved a slot for the push_back.
void TextPieces::adopt(std::unique_ptr<char[]>&& bytes, std::size_t size) noexcept {
    m_pieces.push_back(Piece{std::move(bytes), size});
    m_size += size;
}

// Each piece is freed once copied, which limits how much text is held twice. Afterwards the object
// is empty.
std::string TextPieces::join() {
    std::string text;
    text.reserve(m_size);
    for (Piece& piece : m_pieces) {
        text.append(piece.bytes.get(), piece.size);
        piece.bytes.reset();
    }
    m_pieces.clear();
    m_size = 0;
    return text;
}

} // namespace orv::io
