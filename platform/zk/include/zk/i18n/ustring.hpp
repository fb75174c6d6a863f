// ustring.hpp - the internationalisation layer's text conversions.
#pragma once

#include <zk/string/Utf.hpp>

#include <string>

namespace zk::i18n {

// The UTF-8 form of a UTF-16 text. An unpaired surrogate raises std::invalid_argument, as
// zk::string::utf16_to_utf8 does.
[[nodiscard]] inline std::string ustring_to_utf8(const std::u16string& text)
{
    return zk::string::utf16_to_utf8(text);
}

} // namespace zk::i18n
