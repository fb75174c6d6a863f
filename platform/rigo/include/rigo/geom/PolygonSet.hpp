// PolygonSet.hpp - a surface's triangulation: vertices, faces and normals in plain doubles.
#pragma once

#include <rigo/geom/Point3.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rigo::geom {

// Faces list indices into the vertices, counter-clockwise seen from outside. The normal lists
// are optional and independent: a set may carry one vertex normal per vertex, one face normal
// per face, both or neither; a list of any other length is kept as given and is the reader's to
// judge. Faces of fewer or more than three indices are kept too.
class PolygonSet {
public:
    using Face = std::vector<std::uint64_t>;

    // Empty: no vertices, normals or faces.
    PolygonSet() = default;
    // Raises std::invalid_argument naming the face when a face index is not below the number of
    // vertices.
    PolygonSet(std::vector<Point3> vertices, std::vector<Point3> vertexNormals, std::vector<Face> faces,
               std::vector<Point3> faceNormals);

    [[nodiscard]] const std::vector<Point3>& vertices() const noexcept { return mVertices; }
    [[nodiscard]] std::size_t numVertices() const noexcept { return mVertices.size(); }
    [[nodiscard]] std::size_t numVertexNormals() const noexcept { return mVertexNormals.size(); }
    [[nodiscard]] const std::vector<Face>& faces() const noexcept { return mFaces; }
    [[nodiscard]] std::size_t numFaces() const noexcept { return mFaces.size(); }
    [[nodiscard]] const std::vector<Point3>& faceNormals() const noexcept { return mFaceNormals; }

    // Bounds-tested: an index outside its list raises std::out_of_range.
    [[nodiscard]] const Point3& vertex(std::size_t i) const { return mVertices.at(i); }
    [[nodiscard]] const Point3& vertexNormal(std::size_t i) const { return mVertexNormals.at(i); }
    [[nodiscard]] const Point3& faceNormal(std::size_t j) const { return mFaceNormals.at(j); }

private:
    std::vector<Point3> mVertices;
    std::vector<Point3> mVertexNormals;
    std::vector<Face> mFaces;
    std::vector<Point3> mFaceNormals;
};

} // namespace rigo::geom
