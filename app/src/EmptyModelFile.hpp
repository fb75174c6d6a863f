// EmptyModelFile.hpp - the viewer's empty starting model, read from the installation and framed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kel::gui::app {

// The framing holds the file's length in 32 bits and the framed size n + 5 must fit there too.
inline constexpr std::uint64_t maxEmptyModelFileBytes = 0xFFFF'FFFFull - 5;

// The native path of the empty model: the installation root followed by
// "/kitdir/vardyn/kel/gui/appdevel/m/empty_model.scs".
[[nodiscard]] std::u16string emptyModelPath();

// The file's bytes framed as 'Z', its length n (unsigned 32-bit, least significant byte first)
// and the n bytes unchanged. A file that is missing, not a regular file, unreadable or longer
// than maxEmptyModelFileBytes raises std::runtime_error naming the path.
[[nodiscard]] std::vector<char> readFramedEmptyModel(const std::u16string& nativePath);

} // namespace kel::gui::app
