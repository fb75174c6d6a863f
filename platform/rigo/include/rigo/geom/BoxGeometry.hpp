// BoxGeometry.hpp - a box centred on the origin with its edges along the axes.
#pragma once

#include <rigo/geom/Geometry.hpp>

namespace rigo::geom {

// Six surfaces "Face +X", "Face -X", "Face +Y", "Face -Y", "Face +Z", "Face -Z" (salient point
// "Center", direction "Normal" outwards); twelve open curves "Edge <s><a><s><b>" along the third
// axis, such as "Edge +X+Y" (salient point "Midpoint", direction "Direction", the positive axis);
// eight points "Corner <s>X<s>Y<s>Z". With density d (tessellationDensity) each face is a d x d
// grid of squares, two triangles each, with its own vertices, and each edge a polyline of d + 1
// vertices from its negative to its positive end.
class BoxGeometry final : public Geometry {
public:
    // The edge lengths along x, y and z; each must evaluate to a positive finite number when the
    // box is triangulated.
    explicit BoxGeometry(spat3d::Vector3_T<vd_math::comp_trace::Traced> size);

    [[nodiscard]] BRep brep() const override;

private:
    spat3d::Vector3_T<vd_math::comp_trace::Traced> mSize;
};

} // namespace rigo::geom
