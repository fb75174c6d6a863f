// SphereGeometry.cpp
#include <rigo/geom/SphereGeometry.hpp>
#include <rigo/geom/TessellationDensity.hpp>

#include "ShapeSupport.hpp"

#include <cmath>
#include <utility>

namespace rigo::geom {

namespace {

using vd_math::comp_trace::BindingSet;
using vd_math::comp_trace::Traced;

// Describes a sphere centred on the origin as a single surface, without curves or corner points.
// The radius stays Traced until the surface is triangulated, and is then evaluated and checked.
// Vertices are added as north pole, rings from north to south, south pole, and the index
// arithmetic relies on that order; fans close the poles and split quads fill the space between
// rings.
PolygonSet sphereTriangulation(const Traced& radius, const BindingSet& bindings, std::uint32_t tessellationParameter)
{
    const double r = detail::positiveDimension(radius, bindings, "SphereGeometry", "radius");
    const std::uint64_t d = tessellationDensity(tessellationParameter);
    const std::uint64_t segments = 4 * d;
    const std::uint64_t rings = 2 * d - 1; // between the poles

    // Two fans of one triangle per segment, plus two triangles per segment in each of the 2d - 2
    // gaps between rings, make segments * (4d - 2). With d = 1 there is one ring of 4, giving 6
    // vertices and 8 triangles, an octahedron.
    detail::TriangleBuilder builder(2 + rings * segments, segments * (4 * d - 2));
    const std::uint64_t north = builder.addVertex({0.0, 0.0, r}, {0.0, 0.0, 1.0});
    for (std::uint64_t k = 1; k <= rings; ++k) {
        // The angle from the north pole; ring k = d lies on the equator, and the poles at k = 0
        // and k = 2d are left out because each is a single vertex.
        const double theta = std::numbers::pi * static_cast<double>(k) / static_cast<double>(2 * d);
        for (std::uint64_t l = 0; l < segments; ++l) {
            const double phi = detail::twoPi * static_cast<double>(l) / static_cast<double>(segments);
            const Point3 normal{std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta)};
            builder.addVertex({r * normal[0], r * normal[1], r * normal[2]}, normal);
        }
    }
    const std::uint64_t south = builder.addVertex({0.0, 0.0, -r}, {0.0, 0.0, -1.0});

    // Ring k (1 to rings), segment l taken around the circle.
    const auto at = [segments](std::uint64_t k, std::uint64_t l) { return 1 + (k - 1) * segments + l % segments; };
    for (std::uint64_t l = 0; l < segments; ++l) {
        builder.addTriangle(north, at(1, l), at(1, l + 1));
    }
    // Does nothing when there is only one ring, as the two fans then meet at the equator.
    for (std::uint64_t k = 1; k < rings; ++k) {
        for (std::uint64_t l = 0; l < segments; ++l) {
            builder.addTriangle(at(k, l), at(k + 1, l), at(k + 1, l + 1));
            builder.addTriangle(at(k, l), at(k + 1, l + 1), at(k, l + 1));
        }
    }
    for (std::uint64_t l = 0; l < segments; ++l) {
        // The pole comes second here, not first as in the northern fan, which keeps the corners
        // counter-clockwise seen from outside.
        builder.addTriangle(at(rings, l), south, at(rings, l + 1));
    }
    return std::move(builder).build();
}

} // namespace

SphereGeometry::SphereGeometry(Traced radius)
    : mRadius(std::move(radius))
{
}

BRep SphereGeometry::brep() const
{
    std::vector<BRepSurface> surfaces;
    surfaces.emplace_back(FeatureDescription{u"Sphere", {}, u"Center", spat3d::Vector3_T<Traced>::K, u"Axis"},
                          [radius = mRadius](const BindingSet& bindings, std::uint32_t tessellationParameter) {
                              return sphereTriangulation(radius, bindings, tessellationParameter);
                          });
    return BRep(std::move(surfaces), {}, {});
}

} // namespace rigo::geom
