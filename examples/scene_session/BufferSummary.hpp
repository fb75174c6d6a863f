// BufferSummary.hpp - what one model buffer holds, read back from its JSON text.
#pragma once

#include <cstddef>
#include <string>

namespace scene_session {

struct BufferSummary {
    std::size_t surfaces = 0;
    std::size_t vertices = 0;
    std::size_t normals = 0;
    std::size_t faces = 0;
    std::size_t points = 0;
    std::size_t curves = 0;
    std::size_t frames = 0;
    std::string color; // "r, g, b, a"
};

// Parses the text (raising nlohmann::json's parse error when it is not JSON) and counts its root
// renderable's elements.
[[nodiscard]] BufferSummary summarize(const std::string& modelBuffer);

} // namespace scene_session
