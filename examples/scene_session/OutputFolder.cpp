// OutputFolder.cpp
#include "OutputFolder.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include <unistd.h>

namespace scene_session {

namespace {

// `what` is the verb that completes "cannot ... the output folder", such as "write to".
[[noreturn]] void refuse(const char* what, const std::filesystem::path& folder, const std::string& reason)
{
    throw std::runtime_error(std::string("cannot ") + what + " the output folder " + folder.string() + ": " + reason);
}

} // namespace

void prepareOutputFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    // The error_code overloads do not throw. If exists() itself fails it returns false, and
    // create_directories() below gets to report the reason.
    if (std::filesystem::exists(folder, error) && !std::filesystem::is_directory(folder, error)) {
        refuse("use", folder, "it is not a folder");
    }
    std::filesystem::create_directories(folder, error);
    if (error) {
        refuse("create", folder, error.message());
    }
    // Permissions do not tell (a read-only file system, a privileged user, a virtual file
    // system): a file is created and removed.
    const std::filesystem::path probe = folder / (".scene-session-probe-" + std::to_string(::getpid()));
    // Mode "x" fails when the name is already taken, so the probe never truncates an existing
    // file.
    std::FILE* file = std::fopen(probe.c_str(), "wx");
    if (file == nullptr) {
        // errno is saved first because the is_directory() call below may overwrite it.
        const int reason = errno;
        // A virtual file system such as /proc answers a new name in a folder that is there as
        // not found.
        if (reason == ENOENT && std::filesystem::is_directory(folder, error)) {
            refuse("write to", folder, "its file system takes no new files");
        }
        refuse("write to", folder, std::strerror(reason));
    }
    std::fclose(file);
    std::filesystem::remove(probe, error);
}

std::vector<std::filesystem::path> writeModelBuffers(const std::filesystem::path& folder,
                                                     const std::vector<std::shared_ptr<const std::string>>& texts)
{
    // Unlike the call in prepareOutputFolder(), this overload raises on failure; a folder that
    // already exists is no error.
    std::filesystem::create_directories(folder);
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // Clearing first matters when a run writes fewer files: after three buffers, a run with
        // two would otherwise leave model-buffer-3.json behind. Subfolders and files with other
        // names stay.
        if (entry.is_regular_file() && name.starts_with("model-buffer-") && name.ends_with(".json")) {
            std::filesystem::remove(entry.path());
        }
    }
    std::vector<std::filesystem::path> files;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto file = folder / ("model-buffer-" + std::to_string(i + 1) + ".json");
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(texts[i]->data(), static_cast<std::streamsize>(texts[i]->size()));
        out.close();
        // One check covers opening, writing and closing, since a failure at any of them leaves the
        // stream in a failed state. It has to follow close(), which flushes the last buffered
        // bytes and may be the first to meet a full disk. Files written before the failing one
        // stay in the folder.
        if (!out) {
            throw std::runtime_error("cannot write " + file.string());
        }
        files.push_back(file);
    }
    return files;
}

} // namespace scene_session
