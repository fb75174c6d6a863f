// fstream.hpp - file streams opened by UTF-16 native path.
#pragma once

#include <zk/filesystem/NativePath.hpp>

#include <fstream>
#include <string>

namespace zk::filesystem {

// A std::basic_fstream that opens the file named by a native UTF-16 path text, through the 8-bit
// access form of that path. Check is_open() as with any file stream.
template <class CharT, class Traits = std::char_traits<CharT>>
class basic_fstream : public std::basic_fstream<CharT, Traits> {
public:
    basic_fstream() = default;
    basic_fstream(const std::u16string& nativePath, std::ios_base::openmode mode)
        : std::basic_fstream<CharT, Traits>(detail::make_native_access_form(nativePath), mode)
    {
    }
};

} // namespace zk::filesystem
