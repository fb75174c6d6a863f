// Point3.hpp - three plain coordinates (x, y, z) of a triangulation or a polyline.
#pragma once

#include <array>

namespace rigo::geom {

using Point3 = std::array<double, 3>;

} // namespace rigo::geom
