// Utf.hpp - conversions between UTF-8 and UTF-16: strict ones, and a lenient UTF-8 decoding.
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

// UTF-8 to UTF-16, where each byte that does not begin a well-formed sequence becomes U+FFFD and
// decoding goes on at the next byte. Well-formed text gives what utf8_to_utf16 gives.
[[nodiscard]] std::u16string utf8_to_utf16_replacing(std::string_view text);

} // namespace zk::string
