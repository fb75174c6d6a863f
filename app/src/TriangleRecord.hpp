// TriangleRecord.hpp - the compact byte form of one triangulated surface.
//
// Internal: nothing in the library calls these, no channel carries the record, and they are not
// installed.
//
// The record, all numbers little-endian, floats IEEE 754 single precision (the nearest float to
// each double), n the number of faces:
//   offset 0            1 byte    'S'
//   offset 1            4 bytes   n, unsigned
//   offset 5            36 n      per face, its first three vertex indices' vertices: x, y, z
//   offset 5 + 36 n     36 n      per face, the normals of its three corners: x, y, z
//   offset 5 + 72 n     16 bytes  the colour: red, green, blue, alpha
// A corner's normal is its vertex's normal when the set has one per vertex, else its face's
// normal when the set has one per face, else (0, 0, 1).
#pragma once

#include <rigo/Color.hpp>
#include <rigo/VisualProperties.hpp>
#include <rigo/geom/BRepSurface.hpp>
#include <rigo/geom/PolygonSet.hpp>
#include <vd_math/comp_trace/BindingSet.hpp>
#include <vd_math/comp_trace/Numeric.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

namespace kel::gui::app {

// The most faces whose record length, 21 + 72 n, fits the 32-bit range of its count.
inline constexpr std::uint64_t maxTriangleRecordFaces = (0xFFFF'FFFFull - 21) / 72;
static_assert(maxTriangleRecordFaces == 59'652'323);

// 21 + 72 faceCount; raises std::length_error when faceCount exceeds maxTriangleRecordFaces.
[[nodiscard]] std::size_t triangleRecordLength(std::uint64_t faceCount);

// Resizes `output` to the record's length and writes the record over it from its first byte.
// Raises std::length_error, leaving `output` untouched, for more than maxTriangleRecordFaces
// faces; std::out_of_range for a face with fewer than three indices, leaving `output` resized
// and partly written.
void encodeTriangleRecord(const rigo::geom::PolygonSet& polygons,
                          const rigo::Color<vd_math::comp_trace::Numeric>& color, std::string& output);

// The record of the surface triangulated with the bindings and the tessellation parameter, and
// the properties' colour evaluated with the bindings. A failing triangulation propagates when
// rethrowTriangulationErrors is true and otherwise counts as an empty polygon set (std::bad_alloc
// always propagates); a failing colour evaluation propagates before anything is written.
void encodeSurfaceTriangles(const rigo::geom::BRepSurface& surface, const rigo::VisualProperties& properties,
                            const vd_math::comp_trace::BindingSet& bindings, std::uint32_t tessellationParameter,
                            bool rethrowTriangulationErrors, std::string& output);

} // namespace kel::gui::app
