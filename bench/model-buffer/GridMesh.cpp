// GridMesh.cpp - the grid: a wave over [0, 2.5] x [0, 1.75].
#include "GridMesh.hpp"

#include <cmath>
#include <cstdint>
#include <vector>

namespace bench {

namespace {

rigo::geom::Point3 normalised(double x, double y, double z)
{
    // Both callers pass a z above zero, so the length is never zero.
    const double length = std::sqrt(x * x + y * y + z * z);
    return {x / length, y / length, z / length};
}

} // namespace

rigo::geom::PolygonSet gridMesh(std::size_t triangles)
{
    // Each cell gives two triangles, and the cast rounds down: 10,000 gives sqrt(5000) = 70.7, so
    // 70 cells a side, 9,800 triangles and 71 * 71 = 5,041 vertices.
    const auto side = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(triangles) / 2.0));
    std::vector<rigo::geom::Point3> vertices;
    std::vector<rigo::geom::Point3> vertexNormals;
    for (std::uint64_t row = 0; row <= side; ++row) {
        for (std::uint64_t column = 0; column <= side; ++column) {
            const double x = static_cast<double>(column) / static_cast<double>(side) * 2.5;
            const double y = static_cast<double>(row) / static_cast<double>(side) * 1.75;
            vertices.push_back({x, y, 0.1 * std::sin(3.0 * x) * std::cos(2.0 * y)});
            // The normal is (-dz/dx, -dz/dy, 1) of the height above, scaled to length 1; a change
            // to the wave needs the same change here.
            vertexNormals.push_back(normalised(-0.3 * std::cos(3.0 * x) * std::cos(2.0 * y),
                                               0.2 * std::sin(3.0 * x) * std::sin(2.0 * y), 1.0));
        }
    }
    std::vector<rigo::geom::PolygonSet::Face> faces;
    std::vector<rigo::geom::Point3> faceNormals;
    for (std::uint64_t row = 0; row < side; ++row) {
        for (std::uint64_t column = 0; column < side; ++column) {
            // Rows hold side + 1 vertices. With side 70, the first cell gives the triangles 0, 1,
            // 71 and 1, 72, 71, both counter-clockwise seen from +z.
            const std::uint64_t corner = row * (side + 1) + column;
            faces.push_back({corner, corner + 1, corner + side + 1});
            faces.push_back({corner + 1, corner + side + 2, corner + side + 1});
            const rigo::geom::Point3& n = vertexNormals[corner];
            faceNormals.push_back(n);
            // The two normals follow the order of the two faces pushed above; the small tilt in x
            // gives the second triangle different numbers from the first.
            faceNormals.push_back(normalised(n[0] + 0.01, n[1], n[2]));
        }
    }
    return {std::move(vertices), std::move(vertexNormals), std::move(faces), std::move(faceNormals)};
}

} // namespace bench
