// Geometry.hpp - the host's geometry as handed to the scene generator.
//
// Only declared here: the generator passes geometries through by pointer.
#pragma once

namespace rigo::geom {

class Geometry;

} // namespace rigo::geom
