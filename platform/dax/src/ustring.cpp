// ustring.cpp
#include <dax/ustring.hpp>
#include <zk/string/Utf.hpp>

namespace dax {

// Both directions delegate to zk::string and let its exceptions pass through to the caller.
std::string ustring_to_utf8_string(const ustring& text)
{
    return zk::string::utf16_to_utf8(text);
}

ustring utf8_string_to_ustring(const std::string& text)
{
    return zk::string::utf8_to_utf16(text);
}

} // namespace dax
