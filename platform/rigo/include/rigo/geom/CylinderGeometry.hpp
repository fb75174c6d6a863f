// CylinderGeometry.hpp - a cylinder centred on the origin with its axis along z.
#pragma once

#include <rigo/geom/Geometry.hpp>

namespace rigo::geom {

// Three surfaces "Side" (salient point "Center" at the origin, direction "Axis" +Z), "Top" and
// "Bottom" (salient point "Center" of the cap, direction "Normal" outwards); two closed curves
// "Top Edge" and "Bottom Edge" (salient point "Center" of the circle, direction "Axis" +Z); no
// points. With density d (tessellationDensity) the circles have 4 d vertices, the side d bands of
// 4 d squares, two triangles each, and each cap a fan of 4 d triangles around its centre.
class CylinderGeometry final : public Geometry {
public:
    // Radius and height must evaluate to positive finite numbers when the cylinder is
    // triangulated.
    CylinderGeometry(vd_math::comp_trace::Traced radius, vd_math::comp_trace::Traced height);

    [[nodiscard]] BRep brep() const override;

private:
    vd_math::comp_trace::Traced mRadius;
    vd_math::comp_trace::Traced mHeight;
};

} // namespace rigo::geom
