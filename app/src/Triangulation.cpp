// Triangulation.cpp - a surface's triangles as the model buffer and the triangle record take them.
#include "Triangulation.hpp"

#include <new>

namespace kel::gui::app {

rigo::geom::PolygonSet triangulateSurface(const rigo::geom::BRepSurface& surface,
                                          const vd_math::comp_trace::BindingSet& bindings,
                                          std::uint32_t tessellationParameter, bool rethrowTriangulationErrors)
{
    rigo::geom::PolygonSet polygons;
    try {
        polygons = surface.triangulate(bindings, tessellationParameter);
    } catch (const std::bad_alloc&) {
        // Running out of memory says nothing about the surface: an empty surface written in its
        // place would be a wrong buffer reported as a good one.
        throw;
    } catch (...) {
        if (rethrowTriangulationErrors) {
            throw;
        }
    }
    return polygons;
}

} // namespace kel::gui::app
