// NativePath.hpp - path texts in the platform's native form.
#pragma once

#include <string>

namespace zk::filesystem::detail {

// The native (POSIX) form of a path text: every backslash becomes '/'; when
// `collapseSeparators` is true, each run of separators becomes one '/'. Nothing else changes.
[[nodiscard]] std::u16string make_native_form(const std::u16string& path, bool collapseSeparators);

// The 8-bit text with which the operating system opens a native path: its UTF-8 form. An
// unpaired surrogate raises std::invalid_argument.
[[nodiscard]] std::string make_native_access_form(const std::u16string& nativePath);

} // namespace zk::filesystem::detail
