// TriangleRecord.cpp
#include "TriangleRecord.hpp"

#include "Triangulation.hpp"

#include <spat3d/Vector3.hpp>

#include <bit>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace kel::gui::app {

namespace {

// Turns a triangulated surface and its colour into one contiguous byte string. The surface is
// triangulated and the colour evaluated first; then the output is sized from the face count and
// filled through raw pointers. The write helpers check no bounds, so the sizing must come before
// them and agree with the offsets used.
constexpr char recordTag = 'S';
constexpr std::size_t headerBytes = 5;
constexpr std::size_t colourBytes = 16;
constexpr std::size_t bytesPerCorner = 12;
// Counted twice per face, once for the corner positions and once for their normals.
constexpr std::size_t bytesPerFaceArea = 3 * bytesPerCorner;

// The float nearest to `value`, rounding half to even, without the undefined behaviour of
// converting a finite double beyond the float range: from halfway between the largest float and
// 2^128 on, the nearest is an infinity.
float nearestFloat(double value)
{
    constexpr double largest = std::numeric_limits<float>::max();
    // This is 2^128 - 2^103, midway between the largest float, 2^128 - 2^104, and 2^128. The tie
    // itself goes to infinity, hence the >= below.
    constexpr double overflowFrom = 0x1.ffffffp127;
    if (std::isnan(value)) {
        // Only the sign of a NaN is kept; its payload is replaced by that of the quiet NaN.
        return std::copysign(std::numeric_limits<float>::quiet_NaN(), std::signbit(value) ? -1.0F : 1.0F);
    }
    const double magnitude = std::fabs(value);
    if (magnitude >= overflowFrom) {
        return value < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    }
    // Above the largest float but below the midpoint, the nearest float is still the largest one.
    // Casting that value instead of the original keeps the conversion in range.
    if (magnitude > largest) {
        return static_cast<float>(value < 0 ? -largest : largest);
    }
    return static_cast<float>(value);
}

// Shifting fixes the byte order whatever the host's: 0x01020304 is written as 04 03 02 01.
void writeUint32(char* at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        at[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

void writeFloat(char* at, double value)
{
    writeUint32(at, std::bit_cast<std::uint32_t>(nearestFloat(value)));
}

void writeTriple(char* at, double x, double y, double z)
{
    writeFloat(at, x);
    writeFloat(at + 4, y);
    writeFloat(at + 8, z);
}

void writeTriple(char* at, const rigo::geom::Point3& point)
{
    writeTriple(at, point[0], point[1], point[2]);
}

} // namespace

std::size_t triangleRecordLength(std::uint64_t faceCount)
{
    // Also what makes the narrowing of the face count to 32 bits in encodeTriangleRecord lossless.
    // Zero faces give 21 bytes, two give 5 + 144 + 16 = 165.
    if (faceCount > maxTriangleRecordFaces) {
        throw std::length_error("triangle record: " + std::to_string(faceCount) +
                                " faces exceed the 32-bit record (at most " + std::to_string(maxTriangleRecordFaces) +
                                ")");
    }
    return headerBytes + 2 * bytesPerFaceArea * faceCount + colourBytes;
}

void encodeTriangleRecord(const rigo::geom::PolygonSet& polygons,
                          const rigo::Color<vd_math::comp_trace::Numeric>& color, std::string& output)
{
    const std::uint64_t faceCount = polygons.numFaces();
    output.resize(triangleRecordLength(faceCount));
    // Taken after the resize, which may move the string's storage.
    char* const record = output.data();
    record[0] = recordTag;
    writeUint32(record + 1, static_cast<std::uint32_t>(faceCount));

    // Decided once for the whole set; when both kinds of normals are present, the vertex normals
    // win.
    const bool useVertexNormals = polygons.numVertexNormals() == polygons.numVertices();
    const bool useFaceNormals = polygons.faceNormals().size() == polygons.faces().size();
    const auto& unitZ = spat3d::Vector3_T<vd_math::comp_trace::Numeric>::K;
    char* vertexAt = record + headerBytes;
    // Positions and normals are filled in step through two cursors. With two faces, positions
    // start at byte 5, normals at 77 and the colour at 149.
    char* normalAt = vertexAt + bytesPerFaceArea * faceCount;
    for (std::size_t j = 0; j < faceCount; ++j) {
        const rigo::geom::PolygonSet::Face& face = polygons.faces()[j];
        for (std::size_t k = 0; k < 3; ++k) {
            // Vertices are written out per corner, not shared: two triangles with a common edge
            // still take six positions.
            const std::uint64_t index = face.at(k);
            writeTriple(vertexAt, polygons.vertex(index));
            if (useVertexNormals) {
                writeTriple(normalAt, polygons.vertexNormal(index));
            } else if (useFaceNormals) {
                writeTriple(normalAt, polygons.faceNormal(j));
            } else {
                writeTriple(normalAt, unitZ.x.value(), unitZ.y.value(), unitZ.z.value());
            }
            vertexAt += bytesPerCorner;
            normalAt += bytesPerCorner;
        }
    }
    char* const colourAt = record + headerBytes + 2 * bytesPerFaceArea * faceCount;
    writeFloat(colourAt, color.r().value());
    writeFloat(colourAt + 4, color.g().value());
    writeFloat(colourAt + 8, color.b().value());
    writeFloat(colourAt + 12, color.a().value());
}

void encodeSurfaceTriangles(const rigo::geom::BRepSurface& surface, const rigo::VisualProperties& properties,
                            const vd_math::comp_trace::BindingSet& bindings, std::uint32_t tessellationParameter,
                            bool rethrowTriangulationErrors, std::string& output)
{
    const rigo::geom::PolygonSet polygons =
        triangulateSurface(surface, bindings, tessellationParameter, rethrowTriangulationErrors);
    const rigo::Color<vd_math::comp_trace::Numeric> color(properties.color(), bindings);
    // An empty polygon set still gives a valid record of 21 bytes, with a count of 0 followed by
    // the colour.
    encodeTriangleRecord(polygons, color, output);
}

} // namespace kel::gui::app
