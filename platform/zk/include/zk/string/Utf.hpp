// Utf.hpp - conversions between UTF-8 and UTF-16: strict ones, a lenient UTF-8 decoding, and a
// pair that keeps any bytes (for paths).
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

// UTF-8 to UTF-16 that loses no byte, for texts such as paths that are bytes to the operating
// system: each byte that does not begin a well-formed sequence becomes the unpaired low surrogate
// U+DC00 + byte (U+DC80 to U+DCFF) and decoding goes on at the next byte. Well-formed text gives
// what utf8_to_utf16 gives. Never raises.
[[nodiscard]] std::u16string utf8_to_utf16_keeping_bytes(std::string_view text);

// The inverse: UTF-16 to UTF-8 where an unpaired low surrogate U+DC80 to U+DCFF becomes the byte
// it stands for, so any bytes decoded by utf8_to_utf16_keeping_bytes come back unchanged. Any
// other unpaired surrogate raises std::invalid_argument as utf16_to_utf8 does.
[[nodiscard]] std::string utf16_to_utf8_keeping_bytes(std::u16string_view text);

} // namespace zk::string
