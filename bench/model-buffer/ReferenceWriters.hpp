// ReferenceWriters.hpp - the model buffer of one surface written straight from its polygon set,
// in the same layout, by two general JSON writers.
#pragma once

#include <rigo/geom/PolygonSet.hpp>

#include <string>

namespace bench {

// The document that the model buffer of a renderable named "XYZ" with one surface `surfaceName`
// (salient point and direction at the origin, unnamed), the port frame and the default colour
// holds, with the vertices, normals (vertex normals, then face normals) and faces of `polygons`.

// Written by RapidJSON's Writer into its StringBuffer, then copied into the string.
[[nodiscard]] std::string rapidJsonText(const rigo::geom::PolygonSet& polygons, const std::string& surfaceName);

// Built as an nlohmann::ordered_json document (keys in the model buffer's order) and dumped.
[[nodiscard]] std::string nlohmannText(const rigo::geom::PolygonSet& polygons, const std::string& surfaceName);

} // namespace bench
