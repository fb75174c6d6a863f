// CylinderGeometry.cpp
#include <rigo/geom/CylinderGeometry.hpp>
#include <rigo/geom/TessellationDensity.hpp>

#include "ShapeSupport.hpp"

#include <cmath>
#include <utility>

namespace rigo::geom {

namespace {

using vd_math::comp_trace::BindingSet;
using vd_math::comp_trace::Traced;
using TracedVector = spat3d::Vector3_T<Traced>;

// Describes a cylinder centred on the origin with its axis along z, as a side, two caps and two
// closed edge circles, without corner points. The shape functions work on plain Dimensions; brep
// wraps them so that radius and height are evaluated and checked only when a surface or curve is
// asked for its points. Side, caps and circles all take their rim points from direction, so with
// equal bindings and tessellation parameter their rims coincide.
struct Dimensions {
    double radius;
    double height;
    std::uint64_t segments; // around the axis
    std::uint64_t bands;    // along the axis
};

// Four segments per density step put a vertex on each quarter turn: a density of 3 gives 12
// segments, with segment 3 at 90 degrees, and 3 bands.
Dimensions dimensions(const Traced& radius, const Traced& height, const BindingSet& bindings,
                      std::uint32_t tessellationParameter)
{
    const std::uint64_t d = tessellationDensity(tessellationParameter);
    return {detail::positiveDimension(radius, bindings, "CylinderGeometry", "radius"),
            detail::positiveDimension(height, bindings, "CylinderGeometry", "height"), 4 * d, d};
}

// The unit vector from the axis towards the segment's start. The modulo makes the segment count
// itself wrap to angle 0, so the circle closes on exactly the same point.
Point3 direction(const Dimensions& size, std::uint64_t segment)
{
    const double phi =
        detail::twoPi * static_cast<double>(segment % size.segments) / static_cast<double>(size.segments);
    return {std::cos(phi), std::sin(phi), 0.0};
}

// The unit radial vector serves both as normal and, scaled by the radius, as position. The last
// column of quads joins back to the first, so no seam vertices are duplicated: 4 segments and 1
// band give 8 vertices and 8 triangles.
PolygonSet sideTriangulation(const Dimensions& size)
{
    detail::TriangleBuilder builder((size.bands + 1) * size.segments, 2 * size.bands * size.segments);
    for (std::uint64_t k = 0; k <= size.bands; ++k) {
        // Runs from -height / 2 at k = 0 to +height / 2 at k = bands.
        const double z = size.height * (static_cast<double>(k) / static_cast<double>(size.bands) - 0.5);
        for (std::uint64_t l = 0; l < size.segments; ++l) {
            const Point3 normal = direction(size, l);
            builder.addVertex({size.radius * normal[0], size.radius * normal[1], z}, normal);
        }
    }
    // Wraps the segment, so that l + 1 in the last column finds the first vertex of the same ring:
    // with 4 segments, at(1, 4) is 4, not 8.
    const auto at = [&size](std::uint64_t k, std::uint64_t l) { return k * size.segments + l % size.segments; };
    for (std::uint64_t k = 0; k < size.bands; ++k) {
        for (std::uint64_t l = 0; l < size.segments; ++l) {
            // Upper left, lower left, lower right as seen from outside, which is
            // counter-clockwise; the second triangle completes the quad across the shared
            // diagonal.
            builder.addTriangle(at(k + 1, l), at(k, l), at(k, l + 1));
            builder.addTriangle(at(k + 1, l), at(k, l + 1), at(k + 1, l + 1));
        }
    }
    return std::move(builder).build();
}

// The cap at the top (sign 1) or the bottom (sign -1): a fan around its centre.
PolygonSet capTriangulation(const Dimensions& size, double sign)
{
    const double z = sign * size.height / 2.0;
    const Point3 normal{0.0, 0.0, sign};
    // The cap has rim vertices of its own because their normals point along the axis, while those
    // of the side point outwards from it.
    detail::TriangleBuilder builder(size.segments + 1, size.segments);
    const std::uint64_t centre = builder.addVertex({0.0, 0.0, z}, normal);
    for (std::uint64_t l = 0; l < size.segments; ++l) {
        const Point3 radial = direction(size, l);
        builder.addVertex({size.radius * radial[0], size.radius * radial[1], z}, normal);
    }
    // The centre was added first and has index 0, so the rim starts at 1; with 4 segments, at(4)
    // wraps to 1.
    const auto at = [&size](std::uint64_t l) { return 1 + l % size.segments; };
    for (std::uint64_t l = 0; l < size.segments; ++l) {
        // Rising segments run counter-clockwise seen from above. The bottom is seen from below, so
        // its corners are taken in reverse to keep the face normal pointing out.
        if (sign > 0) {
            builder.addTriangle(centre, at(l), at(l + 1));
        } else {
            builder.addTriangle(centre, at(l + 1), at(l));
        }
    }
    return std::move(builder).build();
}

// The first vertex is not repeated at the end; the curves made from this are flagged as closed
// instead.
Polyline circle(const Dimensions& size, double sign)
{
    std::vector<Point3> vertices;
    vertices.reserve(size.segments);
    for (std::uint64_t l = 0; l < size.segments; ++l) {
        const Point3 radial = direction(size, l);
        vertices.push_back({size.radius * radial[0], size.radius * radial[1], sign * size.height / 2.0});
    }
    return Polyline(std::move(vertices));
}

} // namespace

CylinderGeometry::CylinderGeometry(Traced radius, Traced height)
    : mRadius(std::move(radius))
    , mHeight(std::move(height))
{
}

BRep CylinderGeometry::brep() const
{
    const Traced halfHeight = mHeight * 0.5;
    const TracedVector axis = TracedVector::K;
    const TracedVector topCentre(0.0, 0.0, halfHeight);
    const TracedVector bottomCentre(0.0, 0.0, -halfHeight);
    // Adapts a function of Dimensions to the signature that surfaces and curves expect. Radius and
    // height are captured as copies, so the resulting function does not refer back to this
    // geometry.
    const auto sized = [radius = mRadius, height = mHeight](auto shape) {
        return [radius, height, shape](const BindingSet& bindings, std::uint32_t tessellationParameter) {
            return shape(dimensions(radius, height, bindings, tessellationParameter));
        };
    };

    std::vector<BRepSurface> surfaces;
    surfaces.emplace_back(FeatureDescription{u"Side", {}, u"Center", axis, u"Axis"},
                          sized([](const Dimensions& size) { return sideTriangulation(size); }));
    surfaces.emplace_back(FeatureDescription{u"Top", topCentre, u"Center", axis, u"Normal"},
                          sized([](const Dimensions& size) { return capTriangulation(size, 1.0); }));
    // The normal points down, out of the solid, whereas the bottom edge below keeps the upward
    // axis.
    surfaces.emplace_back(FeatureDescription{u"Bottom", bottomCentre, u"Center", TracedVector(0.0, 0.0, -1.0),
                                             u"Normal"},
                          sized([](const Dimensions& size) { return capTriangulation(size, -1.0); }));

    std::vector<BRepCurve> curves;
    curves.emplace_back(FeatureDescription{u"Top Edge", topCentre, u"Center", axis, u"Axis"}, true,
                        sized([](const Dimensions& size) { return circle(size, 1.0); }));
    curves.emplace_back(FeatureDescription{u"Bottom Edge", bottomCentre, u"Center", axis, u"Axis"}, true,
                        sized([](const Dimensions& size) { return circle(size, -1.0); }));
    return BRep(std::move(surfaces), {}, std::move(curves));
}

} // namespace rigo::geom
