// OutputFolder.hpp - the folder that receives the model buffers of a session.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace scene_session {

// Creates `folder` when needed and makes sure a file can be created in it, before a session that
// takes a while to reach the point where it writes. Raises std::runtime_error naming the folder
// and the reason when it cannot be created, is not a folder or cannot be written.
void prepareOutputFolder(const std::filesystem::path& folder);

// Removes the model-buffer-*.json files of an earlier run from `folder`, then writes each text to
// model-buffer-<n>.json, n counting from 1. Returns the files in order. Raises
// std::runtime_error naming the file that cannot be written.
[[nodiscard]] std::vector<std::filesystem::path>
writeModelBuffers(const std::filesystem::path& folder, const std::vector<std::shared_ptr<const std::string>>& texts);

} // namespace scene_session
