// Triangulation.hpp - a surface's triangles as the model buffer and the triangle record take them.
#pragma once

#include <rigo/geom/BRepSurface.hpp>
#include <rigo/geom/PolygonSet.hpp>
#include <vd_math/comp_trace/BindingSet.hpp>

#include <cstdint>

namespace kel::gui::app {

// The surface's triangulation, or an empty one when it fails and `rethrowTriangulationErrors` is
// false; with true, the failure propagates. std::bad_alloc always propagates.
[[nodiscard]] rigo::geom::PolygonSet triangulateSurface(const rigo::geom::BRepSurface& surface,
                                                        const vd_math::comp_trace::BindingSet& bindings,
                                                        std::uint32_t tessellationParameter,
                                                        bool rethrowTriangulationErrors);

} // namespace kel::gui::app
