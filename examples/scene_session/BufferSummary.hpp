// BufferSummary.hpp - what one model buffer holds, read back from its JSON text.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace scene_session {

struct BufferSummary {
    std::size_t bytes = 0; // the text's length
    std::size_t surfaces = 0;
    std::size_t vertices = 0;
    std::size_t normals = 0;
    std::size_t faces = 0;
    std::size_t points = 0;
    std::size_t curves = 0;
    std::size_t frames = 0;
    std::string color; // "r, g, b, a"
};

// Reads the text and counts its root renderable's elements, without holding it or its document.
// Raises std::runtime_error when the text is not JSON, holds other than one root, or the root has
// no colour of four numbers r, g, b and a.
[[nodiscard]] BufferSummary summarize(const std::string& modelBuffer);
// The same for the text in `file`; raises std::runtime_error too when the file cannot be read.
[[nodiscard]] BufferSummary summarizeFile(const std::filesystem::path& file);

// "1 surface", "2 surfaces": a count and its noun.
[[nodiscard]] std::string counted(std::size_t count, const char* one, const char* many);
// The figures as the session's summary prints them: "650 bytes, 1 surface, 4 vertices, ...,
// colour (r, g, b, a)".
[[nodiscard]] std::string describe(const BufferSummary& summary);

} // namespace scene_session
