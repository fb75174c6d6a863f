// InstallPath.hpp - the root folder of the host's installation.
#pragma once

#include <string>

namespace zk::filesystem {

// The installation root, UTF-16: the environment variable KEL_INSTALL_PATH when it is set and not
// empty, else the path last given to set_install_path, else the placeholder tree that belongs to
// this library: for an installed library the package's share folder beside its library folder
// (<prefix>/share/kel_gui_appdevel), for a library in its build folder the build's copy of that
// tree (<build>/share/kel_gui_appdevel). The working folder plays no part. The variable's bytes
// (and the placeholder's) are kept: UTF-8 decodes as such, and a byte that is not part of UTF-8 stands as
// U+DC00 + byte (zk::string::utf8_to_utf16_keeping_bytes), which the native access form turns
// back into that byte. Never raises for the variable's contents.
[[nodiscard]] std::u16string get_install_path();

// Sets the root that get_install_path returns when KEL_INSTALL_PATH is not set; an empty text
// clears it. For hosts that know their installation, and for tests. Thread-safe.
void set_install_path(std::u16string path);

} // namespace zk::filesystem
