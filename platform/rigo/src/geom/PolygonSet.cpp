// PolygonSet.cpp
#include <rigo/geom/PolygonSet.hpp>

#include <stdexcept>
#include <string>
#include <utility>

namespace rigo::geom {

// Takes over the arrays of a mesh and checks that each face refers to existing vertices, raising
// std::invalid_argument that names the face and the index otherwise.
PolygonSet::PolygonSet(std::vector<Point3> vertices, std::vector<Point3> vertexNormals, std::vector<Face> faces,
                       std::vector<Point3> faceNormals)
    : mVertices(std::move(vertices))
    , mVertexNormals(std::move(vertexNormals))
    , mFaces(std::move(faces))
    , mFaceNormals(std::move(faceNormals))
{
    for (std::size_t j = 0; j < mFaces.size(); ++j) {
        for (const std::uint64_t index : mFaces[j]) {
            // Indices start at 0, so with 4 vertices 3 passes and 4 raises. A set without faces
            // passes whatever its vertices.
            if (index >= mVertices.size()) {
                throw std::invalid_argument("rigo::geom::PolygonSet: face " + std::to_string(j) + " refers to vertex " +
                                            std::to_string(index) + " of " + std::to_string(mVertices.size()));
            }
        }
    }
}

} // namespace rigo::geom
