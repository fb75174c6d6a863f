// BRepSurface.hpp - a face of a boundary representation.
#pragma once

#include <rigo/geom/Feature.hpp>
#include <rigo/geom/PolygonSet.hpp>

#include <vd_math/comp_trace/BindingSet.hpp>

#include <cstdint>
#include <functional>

namespace rigo::geom {

class BRepSurface : public Feature {
public:
    // Computes the surface's triangulation for the bindings and the tessellation parameter.
    using Triangulation = std::function<PolygonSet(const vd_math::comp_trace::BindingSet&, std::uint32_t)>;

    // An empty triangulation function raises std::invalid_argument.
    BRepSurface(FeatureDescription description, Triangulation triangulation);

    // Raises what the triangulation raises: for the analytic shapes, a dimension that is unbound,
    // not finite or not positive.
    [[nodiscard]] PolygonSet triangulate(const vd_math::comp_trace::BindingSet& bindings,
                                         std::uint32_t tessellationParameter) const;

private:
    Triangulation mTriangulation;
};

} // namespace rigo::geom
