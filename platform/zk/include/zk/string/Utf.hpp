// Utf.hpp - strict conversions between UTF-8 and UTF-16.
#pragma once

#include <string>
#include <string_view>

namespace zk::string {

// UTF-16 to UTF-8. An unpaired surrogate raises std::invalid_argument
// ("unpaired UTF-16 surrogate at index N").
[[nodiscard]] std::string utf16_to_utf8(std::u16string_view text);

// UTF-8 to UTF-16. A byte sequence that is not well-formed UTF-8 (stray continuation byte,
// truncated or overlong sequence, encoded surrogate, code point above U+10FFFF) raises
// std::invalid_argument ("invalid UTF-8 byte at index N").
[[nodiscard]] std::u16string utf8_to_utf16(std::string_view text);

} // namespace zk::string
