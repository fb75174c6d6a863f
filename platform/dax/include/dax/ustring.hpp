// ustring.hpp - the product family's UTF-16 text and its conversions to and from UTF-8.
#pragma once

#include <string>

namespace dax {

using ustring = std::u16string;

// Strict conversions; malformed input raises std::invalid_argument naming the index of the
// offending code unit ("unpaired UTF-16 surrogate at index N", "invalid UTF-8 byte at index N").
[[nodiscard]] std::string ustring_to_utf8_string(const ustring& text);
[[nodiscard]] ustring utf8_string_to_ustring(const std::string& text);

} // namespace dax
