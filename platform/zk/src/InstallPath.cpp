// InstallPath.cpp - installation root from the environment, the host, or the library's own tree.
#include <zk/filesystem/InstallPath.hpp>
#include <zk/string/Utf.hpp>

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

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

// The folder this library was loaded from; empty when the loader cannot tell. It asks for a
// function of internal linkage: an exported function's address may be the executable's PLT entry
// when the executable takes that address itself.
std::filesystem::path loadedLibraryFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&configuredRoot), &info) == 0 || info.dli_fname == nullptr) {
        return {};
    }
    std::error_code error;
    const std::filesystem::path library = std::filesystem::weakly_canonical(info.dli_fname, error);
    return error ? std::filesystem::path() : library.parent_path();
}

// The placeholder tree that belongs to the loaded library: the build's own copy while it lies in its
// build folder, else the package's share folder beside the installed libraries, found from where
// the library lies so that a moved prefix keeps working.
std::filesystem::path placeholderRoot()
{
    const std::filesystem::path folder = loadedLibraryFolder();
    std::error_code error;
    if (folder.empty() || std::filesystem::equivalent(folder, ZK_BUILD_FOLDER, error)) {
        return ZK_BUILD_ROOT;
    }
    return (folder / ZK_LIBRARY_TO_ROOT).lexically_normal();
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
    return zk::string::utf8_to_utf16_keeping_bytes(placeholderRoot().native());
}

void set_install_path(std::u16string path)
{
    ConfiguredRoot& root = configuredRoot();
    const std::lock_guard lock(root.mutex);
    root.path = std::move(path);
}

} // namespace zk::filesystem
