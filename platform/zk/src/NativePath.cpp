// NativePath.cpp - POSIX native path forms.
#include <zk/filesystem/NativePath.hpp>
#include <zk/string/Utf.hpp>

namespace zk::filesystem::detail {

// Separator runs are squeezed in one forward pass over the text, and the 8-bit form comes from the
// byte-keeping UTF-8 encoder.
std::u16string make_native_form(const std::u16string& path, bool collapseSeparators)
{
    std::u16string native;
    native.reserve(path.size());
    for (const char16_t unit : path) {
        // Looking at the last unit written keeps a run's first '/': "a//b" gives "a/b".
        if (unit == u'/' && collapseSeparators && !native.empty() && native.back() == u'/') {
            continue;
        }
        native.push_back(unit);
    }
    return native;
}

std::string make_native_access_form(const std::u16string& nativePath)
{
    return zk::string::utf16_to_utf8_keeping_bytes(nativePath);
}

} // namespace zk::filesystem::detail
