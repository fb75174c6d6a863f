// GridMesh.hpp - a wavy grid triangulation with vertex and face normals, of a chosen size.
#pragma once

#include <rigo/geom/PolygonSet.hpp>

#include <cstddef>

namespace bench {

// About `triangles` triangles (2 s^2 for the largest s with 2 s^2 <= triangles), with one
// vertex normal per vertex and one face normal per face.
[[nodiscard]] rigo::geom::PolygonSet gridMesh(std::size_t triangles);

} // namespace bench
