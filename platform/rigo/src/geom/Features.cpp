// Features.cpp - surfaces, curves and the triangulable boundary representation of a geometry.
#include <rigo/geom/BRepCurve.hpp>
#include <rigo/geom/BRepSurface.hpp>
#include <rigo/geom/Geometry.hpp>

#include <stdexcept>
#include <utility>

namespace rigo::geom {

// Joins a feature's description to a stored function that computes its triangles or its polyline
// on demand. An empty function is rejected at construction rather than at the first use, and each
// request runs the function again, with no result kept here.
BRepSurface::BRepSurface(FeatureDescription description, Triangulation triangulation)
    : Feature(std::move(description))
    , mTriangulation(std::move(triangulation))
{
    if (!mTriangulation) {
        throw std::invalid_argument("rigo::geom::BRepSurface: no triangulation function");
    }
}

PolygonSet BRepSurface::triangulate(const vd_math::comp_trace::BindingSet& bindings,
                                    std::uint32_t tessellationParameter) const
{
    return mTriangulation(bindings, tessellationParameter);
}

BRepCurve::BRepCurve(FeatureDescription description, bool closed, PolylineFunction polyline)
    : Feature(std::move(description))
    , mPolyline(std::move(polyline))
    , mClosed(closed)
{
    // The member is tested, not the parameter, which has already been moved from.
    if (!mPolyline) {
        throw std::invalid_argument("rigo::geom::BRepCurve: no polyline function");
    }
}

Polyline BRepCurve::polyline(const vd_math::comp_trace::BindingSet& bindings, std::uint32_t tessellationParameter) const
{
    return mPolyline(bindings, tessellationParameter);
}

Geometry::~Geometry() = default;

std::shared_ptr<const BRep> getTriangulatedBrep(std::shared_ptr<const Geometry> geometry)
{
    if (!geometry) {
        throw std::invalid_argument("rigo::geom::getTriangulatedBrep: no geometry");
    }
    // The geometry builds its BRep anew on each call, so two calls give separate objects. No
    // surface or curve function is called here; that waits until triangles or points are
    // requested.
    return std::make_shared<const BRep>(geometry->brep());
}

} // namespace rigo::geom
