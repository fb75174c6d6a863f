// InstallPath.hpp - the root folder of the host's installation.
#pragma once

#include <string>

namespace zk::filesystem {

// The installation root, UTF-16: the environment variable KEL_INSTALL_PATH (UTF-8) when it is set
// and not empty, else the path last given to set_install_path, else the current directory.
[[nodiscard]] std::u16string get_install_path();

// Sets the root that get_install_path returns when KEL_INSTALL_PATH is not set; an empty text
// clears it. For hosts that know their installation, and for tests. Thread-safe.
void set_install_path(std::u16string path);

} // namespace zk::filesystem
