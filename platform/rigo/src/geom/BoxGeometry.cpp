// BoxGeometry.cpp
#include <rigo/geom/BoxGeometry.hpp>
#include <rigo/geom/TessellationDensity.hpp>

#include "ShapeSupport.hpp"

#include <array>
#include <utility>

namespace rigo::geom {

namespace {

using vd_math::comp_trace::BindingSet;
using vd_math::comp_trace::Traced;
using TracedVector = spat3d::Vector3_T<Traced>;

// Describes a box centred on the origin by its six faces, twelve edges and eight corners, with
// axes numbered 0, 1, 2 for x, y, z. The descriptions are built from Traced half sizes, so they
// still depend on the bindings. Each face and edge also carries a lambda with its own copy of the
// Traced size; only when it is called with bindings are the three edge lengths evaluated, checked
// and turned into points.
constexpr std::array<char16_t, 3> axisNames{u'X', u'Y', u'Z'};
// The positive side comes first, which fixes the order of the features: faces run +X, -X, +Y, -Y,
// +Z, -Z.
constexpr std::array<double, 2> signs{1.0, -1.0};

std::u16string signedAxis(double sign, std::size_t axis)
{
    return {sign > 0 ? u'+' : u'-', axisNames[axis]};
}

// A traced vector whose components are given by axis.
TracedVector tracedVector(const std::array<Traced, 3>& components)
{
    return {components[0], components[1], components[2]};
}

// The half edge lengths, checked.
Point3 halfSizes(const std::array<Traced, 3>& size, const BindingSet& bindings)
{
    Point3 half{};
    for (std::size_t axis = 0; axis < 3; ++axis) {
        // Adding the axis number to 'x' gives the letter for the error text, so axis 1 reads "edge
        // length along y".
        const std::string quantity = std::string("edge length along ") + static_cast<char>('x' + axis);
        half[axis] = detail::positiveDimension(size[axis], bindings, "BoxGeometry", quantity) / 2.0;
    }
    return half;
}

// The face at sign * half size on `axis`, as a d x d grid of squares. The in-plane axes u and v
// are ordered so that u x v points outwards, which makes the triangles counter-clockwise.
PolygonSet faceTriangulation(const std::array<Traced, 3>& size, std::size_t axis, double sign,
                             const BindingSet& bindings, std::uint32_t tessellationParameter)
{
    const Point3 half = halfSizes(size, bindings);
    // For axis 1 this gives u = z and v = x, and z x x = +y, which is outward on the positive
    // side. On the negative side the swap gives x x z = -y.
    std::size_t u = (axis + 1) % 3;
    std::size_t v = (axis + 2) % 3;
    if (sign < 0) {
        std::swap(u, v);
    }
    const std::uint32_t d = tessellationDensity(tessellationParameter);
    Point3 normal{};
    normal[axis] = sign;

    // With d = 2 this reserves 9 vertices and 8 triangles. The factors are widened to size_t
    // first, so the products are not formed in 32 bits.
    detail::TriangleBuilder builder(std::size_t{d + 1} * (d + 1), std::size_t{2} * d * d);
    for (std::uint32_t i = 0; i <= d; ++i) {
        for (std::uint32_t j = 0; j <= d; ++j) {
            Point3 position{};
            position[axis] = sign * half[axis];
            // Maps i = 0 to -half and i = d to +half; with d = 2 the rows lie at -half, 0 and
            // +half. Starting with 2.0 keeps the division in floating point.
            position[u] = half[u] * (2.0 * i / d - 1.0);
            position[v] = half[v] * (2.0 * j / d - 1.0);
            builder.addVertex(position, normal);
        }
    }
    // Matches the order in which the loops above add vertices, with j running fastest: for d = 2,
    // row 1 and column 2 give 1 * 3 + 2 = 5.
    const auto at = [d](std::uint64_t i, std::uint64_t j) { return i * (d + 1) + j; };
    for (std::uint32_t i = 0; i < d; ++i) {
        for (std::uint32_t j = 0; j < d; ++j) {
            // Both triangles share the diagonal from (i, j) to (i + 1, j + 1) and turn from u
            // towards v, so their normals point the same way as u x v.
            builder.addTriangle(at(i, j), at(i + 1, j), at(i + 1, j + 1));
            builder.addTriangle(at(i, j), at(i + 1, j + 1), at(i, j + 1));
        }
    }
    return std::move(builder).build();
}

// The edge along `axis` at the given signed half sizes of the two other axes, from its negative
// to its positive end in d steps.
Polyline edgePolyline(const std::array<Traced, 3>& size, std::size_t axis, const std::array<double, 3>& corner,
                      const BindingSet& bindings, std::uint32_t tessellationParameter)
{
    const Point3 half = halfSizes(size, bindings);
    const std::uint32_t d = tessellationDensity(tessellationParameter);
    std::vector<Point3> vertices;
    vertices.reserve(d + 1);
    for (std::uint32_t k = 0; k <= d; ++k) {
        Point3 position{};
        for (std::size_t other = 0; other < 3; ++other) {
            // The callers leave corner[axis] at 0; that component is overwritten below, and the
            // two others stay fixed along the whole edge.
            position[other] = corner[other] * half[other];
        }
        position[axis] = half[axis] * (2.0 * k / d - 1.0);
        vertices.push_back(position);
    }
    return Polyline(std::move(vertices));
}

} // namespace

BoxGeometry::BoxGeometry(spat3d::Vector3_T<Traced> size)
    : mSize(std::move(size))
{
}

BRep BoxGeometry::brep() const
{
    const std::array<Traced, 3> size{mSize.x, mSize.y, mSize.z};
    std::array<Traced, 3> half{};
    for (std::size_t axis = 0; axis < 3; ++axis) {
        half[axis] = size[axis] * 0.5;
    }

    std::vector<BRepSurface> surfaces;
    for (std::size_t axis = 0; axis < 3; ++axis) {
        for (const double sign : signs) {
            std::array<Traced, 3> centre{};
            centre[axis] = sign * half[axis];
            std::array<Traced, 3> normal{};
            normal[axis] = sign;
            surfaces.emplace_back(FeatureDescription{u"Face " + signedAxis(sign, axis), tracedVector(centre), u"Center",
                                                     tracedVector(normal), u"Normal"},
                                  [size, axis, sign](const BindingSet& bindings, std::uint32_t tessellationParameter) {
                                      return faceTriangulation(size, axis, sign, bindings, tessellationParameter);
                                  });
        }
    }

    std::vector<BRepCurve> curves;
    for (std::size_t axis = 0; axis < 3; ++axis) {
        // The two axes across the edge, in ascending order: 1 and 2 for x, 0 and 2 for y, 0 and 1
        // for z. An edge along y is therefore named like "Edge +X-Z", with x before z.
        const std::size_t low = axis == 0 ? 1 : 0;
        const std::size_t high = axis == 2 ? 1 : 2;
        for (const double lowSign : signs) {
            for (const double highSign : signs) {
                std::array<double, 3> corner{};
                corner[low] = lowSign;
                corner[high] = highSign;
                std::array<Traced, 3> midpoint{};
                midpoint[low] = lowSign * half[low];
                midpoint[high] = highSign * half[high];
                std::array<Traced, 3> direction{};
                // Points to the positive end of the axis, the same way in which edgePolyline
                // orders its vertices.
                direction[axis] = 1.0;
                // The false marks the curve as open: its d + 1 vertices run from one corner to
                // another.
                curves.emplace_back(
                    FeatureDescription{u"Edge " + signedAxis(lowSign, low) + signedAxis(highSign, high),
                                       tracedVector(midpoint), u"Midpoint", tracedVector(direction), u"Direction"},
                    false, [size, axis, corner](const BindingSet& bindings, std::uint32_t tessellationParameter) {
                        return edgePolyline(size, axis, corner, bindings, tessellationParameter);
                    });
            }
        }
    }

    std::vector<BRepPoint> points;
    for (const double xSign : signs) {
        for (const double ySign : signs) {
            for (const double zSign : signs) {
                // A corner needs no sampling function: its Traced position is handed over
                // directly, and its description carries just the name.
                points.emplace_back(FeatureDescription{u"Corner " + signedAxis(xSign, 0) + signedAxis(ySign, 1) +
                                                           signedAxis(zSign, 2),
                                                       {},
                                                       {},
                                                       {},
                                                       {}},
                                    TracedVector(xSign * half[0], ySign * half[1], zSign * half[2]));
            }
        }
    }
    return BRep(std::move(surfaces), std::move(points), std::move(curves));
}

} // namespace rigo::geom
