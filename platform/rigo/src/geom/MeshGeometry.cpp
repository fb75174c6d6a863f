// MeshGeometry.cpp
#include <rigo/geom/MeshGeometry.hpp>

#include <memory>
#include <utility>

namespace rigo::geom {

MeshGeometry::MeshGeometry(std::vector<MeshSurface> surfaces, std::vector<BRepPoint> points,
                           std::vector<MeshCurve> curves)
    : mPoints(std::move(points))
{
    // The arrays are shared by every BRep made from the geometry; each triangulation and
    // polyline hands out a copy.
    mSurfaces.reserve(surfaces.size());
    for (MeshSurface& surface : surfaces) {
        auto triangulation = std::make_shared<const PolygonSet>(std::move(surface.triangulation));
        mSurfaces.emplace_back(std::move(surface.description),
                               [triangulation](const vd_math::comp_trace::BindingSet& /*bindings*/,
                                               std::uint32_t /*tessellationParameter*/) { return *triangulation; });
    }
    mCurves.reserve(curves.size());
    for (MeshCurve& curve : curves) {
        auto polyline = std::make_shared<const Polyline>(std::move(curve.vertices));
        mCurves.emplace_back(std::move(curve.description), curve.closed,
                             [polyline](const vd_math::comp_trace::BindingSet& /*bindings*/,
                                        std::uint32_t /*tessellationParameter*/) { return *polyline; });
    }
}

BRep MeshGeometry::brep() const
{
    return BRep(mSurfaces, mPoints, mCurves);
}

} // namespace rigo::geom
