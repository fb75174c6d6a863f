// TextPieces.hpp - text written as a run of pieces, joined into one string when it is complete.
//
// A writer that does not know the size of its text ahead either reserves a guess or grows its
// string, copying what it holds and holding both copies while it does. Written into pieces, the
// text never moves while it grows and takes its own size (and one partly filled piece); joining it
// once its writer, and what the writer read from, are gone takes one copy, and the pieces are
// released as they are copied.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orv::io {

namespace detail {
class OutputAccess;
} // namespace detail

class TextPieces {
public:
    TextPieces() = default;
    TextPieces(TextPieces&&) noexcept = default;
    TextPieces& operator=(TextPieces&&) noexcept = default;
    TextPieces(const TextPieces&) = delete;
    TextPieces& operator=(const TextPieces&) = delete;

    /// The text's bytes, over all pieces.
    std::size_t size() const noexcept { return m_size; }
    bool empty() const noexcept { return m_size == 0; }

    /// Appends a copy of `text` as a piece of its own. Raises std::bad_alloc and keeps the text
    /// as it was when memory runs out.
    void append(std::string_view text);

    /// The whole text in one string; the pieces are released as they are copied into it, so the
    /// text is never held much more than twice. Afterwards this holds no text. Raises
    /// std::bad_alloc, keeping every piece, when the string cannot be made.
    std::string join();

private:
    friend class detail::OutputAccess;

    struct Piece {
        std::unique_ptr<char[]> bytes;
        std::size_t size;
    };

    /// Room for `count` more pieces, so that adopting them cannot fail.
    void reserve(std::size_t count) { m_pieces.reserve(m_pieces.size() + count); }
    /// Takes over the first `size` bytes of `bytes` as the last piece; room for it must have been
    /// reserved.
    void adopt(std::unique_ptr<char[]>&& bytes, std::size_t size) noexcept;

    std::vector<Piece> m_pieces;
    std::size_t m_size = 0;
};

} // namespace orv::io
