// BufferSummary.cpp - counting a model buffer's elements.
#include "BufferSummary.hpp"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace scene_session {

namespace {

std::size_t count(const nlohmann::json& element, const char* property)
{
    return element.contains(property) ? element.at(property).size() : 0;
}

} // namespace

BufferSummary summarize(const std::string& modelBuffer)
{
    const nlohmann::json document = nlohmann::json::parse(modelBuffer);
    const nlohmann::json& roots = document.at("roots");
    if (roots.size() != 1) {
        throw std::runtime_error("a model buffer holds one root element, this one " + std::to_string(roots.size()));
    }
    const nlohmann::json& renderable = roots.at(0);
    BufferSummary summary;
    summary.surfaces = count(renderable, "surfaces");
    if (renderable.contains("surfaces")) {
        for (const nlohmann::json& surface : renderable.at("surfaces")) {
            summary.vertices += count(surface, "vertices");
            summary.normals += count(surface, "normals");
            summary.faces += count(surface, "faces");
        }
    }
    summary.points = count(renderable, "points");
    summary.curves = count(renderable, "curves");
    summary.frames = count(renderable, "frames");
    const nlohmann::json& color = renderable.at("color");
    summary.color = color.at("r").dump() + ", " + color.at("g").dump() + ", " + color.at("b").dump() + ", " +
                    color.at("a").dump();
    return summary;
}

} // namespace scene_session
