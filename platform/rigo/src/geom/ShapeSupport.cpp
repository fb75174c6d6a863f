// ShapeSupport.cpp
#include "ShapeSupport.hpp"

#include <rigo/Stringify.hpp>

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace rigo::geom::detail {

// Supplies the analytic shapes with checked dimensions and a mesh collector. A shape adds vertices
// to a TriangleBuilder, joins them by the returned indices, and ends with build, which moves the
// lists into a PolygonSet. Vertices must come before the triangles that use them, since
// addTriangle reads their positions.
double positiveDimension(const vd_math::comp_trace::Traced& dimension, const vd_math::comp_trace::BindingSet& bindings,
                         std::string_view shape, std::string_view quantity)
{
    const double value = dimension.evaluate(bindings).value();
    // The finite test also catches NaN, for which value <= 0.0 is false.
    if (!std::isfinite(value) || value <= 0.0) {
        throw std::invalid_argument("rigo::geom::" + std::string(shape) + ": the " + std::string(quantity) +
                                    " must be a positive finite number, not " + stdStringify(value, 17));
    }
    return value;
}

// The counts only reserve memory; they neither limit nor fill the lists.
TriangleBuilder::TriangleBuilder(std::size_t vertexCount, std::size_t triangleCount)
{
    mVertices.reserve(vertexCount);
    mVertexNormals.reserve(vertexCount);
    mFaces.reserve(triangleCount);
    mFaceNormals.reserve(triangleCount);
}

std::uint64_t TriangleBuilder::addVertex(const Point3& position, const Point3& normal)
{
    mVertices.push_back(position);
    mVertexNormals.push_back(normal);
    return mVertices.size() - 1;
}

void TriangleBuilder::addTriangle(std::uint64_t a, std::uint64_t b, std::uint64_t c)
{
    // An unknown index raises std::out_of_range here, before either face list has changed.
    const Point3& pa = mVertices.at(a);
    const Point3& pb = mVertices.at(b);
    const Point3& pc = mVertices.at(c);
    const Point3 u{pb[0] - pa[0], pb[1] - pa[1], pb[2] - pa[2]};
    const Point3 v{pc[0] - pa[0], pc[1] - pa[1], pc[2] - pa[2]};
    // The cross product u x v: corners (0,0,0), (1,0,0), (0,1,0) give (0,0,1), and swapping the
    // last two flips it to (0,0,-1).
    Point3 normal{u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    const double length = std::hypot(normal[0], normal[1], normal[2]);
    // Corners on one line give a zero vector, which is kept as it is instead of being divided by
    // zero.
    if (length > 0.0) {
        for (double& component : normal) {
            component /= length;
        }
    }
    mFaces.push_back({a, b, c});
    mFaceNormals.push_back(normal);
}

PolygonSet TriangleBuilder::build() &&
{
    return PolygonSet(std::move(mVertices), std::move(mVertexNormals), std::move(mFaces), std::move(mFaceNormals));
}

} // namespace rigo::geom::detail
