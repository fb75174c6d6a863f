// Options.hpp - the command line of the scene session.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace scene_session {

struct Options {
    // The tessellation parameter of every part: the density of the analytic shapes' meshes.
    std::uint32_t density = 8;
    // Where the model buffers the viewer received are written, one JSON file each.
    std::filesystem::path outputFolder = "scene-session-output";
    bool help = false;
};

// The usage text printed by --help, naming `program` as the command.
[[nodiscard]] std::string usage(const std::string& program);

// Parses `arguments` (without the program name); a value is the next argument or follows the
// option's name after "=". Raises std::invalid_argument with a message
// for an unknown option, a missing value or a density that is not a whole number from 1 to 1024.
[[nodiscard]] Options parseOptions(const std::vector<std::string>& arguments);

} // namespace scene_session
