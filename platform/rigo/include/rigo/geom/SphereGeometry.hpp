// SphereGeometry.hpp - a sphere centred on the origin.
#pragma once

#include <rigo/geom/Geometry.hpp>

namespace rigo::geom {

// One surface "Sphere" (salient point "Center" at the origin, direction "Axis" +Z); no curves or
// points. With density d (tessellationDensity) it has 4 d segments around the z axis and 2 d
// bands from pole to pole: one vertex at each pole and 2 d - 1 rings of 4 d vertices, fans of
// triangles at the poles and two triangles per square between rings, 16 d^2 - 8 d triangles (an
// octahedron for d = 1).
class SphereGeometry final : public Geometry {
public:
    // The radius must evaluate to a positive finite number when the sphere is triangulated.
    explicit SphereGeometry(vd_math::comp_trace::Traced radius);

    [[nodiscard]] BRep brep() const override;

private:
    vd_math::comp_trace::Traced mRadius;
};

} // namespace rigo::geom
