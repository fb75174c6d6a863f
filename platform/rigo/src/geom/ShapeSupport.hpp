// ShapeSupport.hpp - what the analytic shapes share: checked dimensions and a triangle builder.
#pragma once

#include <rigo/geom/PolygonSet.hpp>

#include <vd_math/comp_trace/BindingSet.hpp>
#include <vd_math/comp_trace/Traced.hpp>

#include <cstdint>
#include <numbers>
#include <string_view>
#include <vector>

namespace rigo::geom::detail {

inline constexpr double twoPi = 2.0 * std::numbers::pi;

// `dimension` evaluated with `bindings`; raises std::invalid_argument naming the shape and the
// quantity when the value is not a positive finite number, and what the evaluation raises.
[[nodiscard]] double positiveDimension(const vd_math::comp_trace::Traced& dimension,
                                       const vd_math::comp_trace::BindingSet& bindings, std::string_view shape,
                                       std::string_view quantity);

// Collects vertices with their normals and triangles with the normals of their planes.
class TriangleBuilder {
public:
    TriangleBuilder(std::size_t vertexCount, std::size_t triangleCount);

    // Returns the new vertex's index.
    std::uint64_t addVertex(const Point3& position, const Point3& normal);
    // The corners counter-clockwise seen from outside; the face normal is the unit normal of
    // their plane on that side.
    void addTriangle(std::uint64_t a, std::uint64_t b, std::uint64_t c);

    [[nodiscard]] PolygonSet build() &&;

private:
    std::vector<Point3> mVertices;
    std::vector<Point3> mVertexNormals;
    std::vector<PolygonSet::Face> mFaces;
    std::vector<Point3> mFaceNormals;
};

} // namespace rigo::geom::detail
