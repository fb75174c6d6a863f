// InstallPath.cpp - installation root from the environment, the host, or the working folder.
#include <zk/filesystem/InstallPath.hpp>
#include <zk/string/Utf.hpp>

#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace zk::filesystem {

namespace {

struct ConfiguredRoot {
    std::mutex mutex;
    std::u16string path;
};

ConfiguredRoot& configuredRoot()
{
    static ConfiguredRoot root;
    return root;
}

} // namespace

std::u16string get_install_path()
{
    if (const char* fromEnvironment = std::getenv("KEL_INSTALL_PATH"); fromEnvironment && *fromEnvironment) {
        // The variable's bytes are the path, UTF-8 or not: make_native_access_form gives them back.
        return zk::string::utf8_to_utf16_keeping_bytes(fromEnvironment);
    }
    {
        ConfiguredRoot& root = configuredRoot();
        const std::lock_guard lock(root.mutex);
        if (!root.path.empty()) {
            return root.path;
        }
    }
    return std::filesystem::current_path().u16string();
}

void set_install_path(std::u16string path)
{
    ConfiguredRoot& root = configuredRoot();
    const std::lock_guard lock(root.mutex);
    root.path = std::move(path);
}

} // namespace zk::filesystem
