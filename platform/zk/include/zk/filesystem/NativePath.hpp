// NativePath.hpp - path texts in the platform's native form.
#pragma once

#include <string>

namespace zk::filesystem::detail {

// The native (POSIX) form of a path text: when `collapseSeparators` is true, each run of '/'
// becomes one '/'. Nothing else changes: a backslash is an ordinary character of a POSIX name.
[[nodiscard]] std::u16string make_native_form(const std::u16string& path, bool collapseSeparators);

// The 8-bit text with which the operating system opens a native path: its UTF-8 form, where an
// unpaired low surrogate U+DC80 to U+DCFF gives back the byte it stands for (see
// get_install_path). Any other unpaired surrogate raises std::invalid_argument.
[[nodiscard]] std::string make_native_access_form(const std::u16string& nativePath);

} // namespace zk::filesystem::detail
