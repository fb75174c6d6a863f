// TriangleRecordTest.cpp - the triangle record's bytes, written out here in full.
#include "TriangleRecord.hpp"

#include <rigo/SimpleVisualProperties.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <new>
#include <stdexcept>

namespace kel::gui::app::testing {
namespace {

using rigo::geom::PolygonSet;
using Color = rigo::Color<vd_math::comp_trace::Numeric>;

// Little-endian IEEE 754 single-precision floats.
const std::string f0("\x00\x00\x00\x00", 4);
// The length is given because these byte strings contain zeros, at which the one-argument
// constructor would stop.
const std::string f1("\x00\x00\x80\x3f", 4);
const std::string fMinus1("\x00\x00\x80\xbf", 4);
const std::string f2("\x00\x00\x00\x40", 4);
const std::string f3("\x00\x00\x40\x40", 4);
const std::string fHalf("\x00\x00\x00\x3f", 4);
const std::string fQuarter("\x00\x00\x80\x3e", 4);
const std::string fTenth("\xcd\xcc\xcc\x3d", 4); // 0.1 rounded to the nearest float
const std::string fLargest("\xff\xff\x7f\x7f", 4);
const std::string fInfinity("\x00\x00\x80\x7f", 4);
const std::string fMinusInfinity("\x00\x00\x80\xff", 4);
// NaN is unequal to itself, so it can be checked only as bytes, as the tests here do.
const std::string fNaN("\x00\x00\xc0\x7f", 4);

// The tag and the little-endian face count.
const std::string noFaces("S\x00\x00\x00\x00", 5);
const std::string oneFace("S\x01\x00\x00\x00", 5);
const std::string twoFaces("S\x02\x00\x00\x00", 5);

// Built from the constants above at start-up. Within one source file these are initialised in
// order of definition, so this line must stay below f0 and f1.
const std::string red = f1 + f0 + f0 + f1;
const std::string unitZ = f0 + f0 + f1;

// Makes a mismatch readable in the test output, one two-digit group per byte.
std::string hex(const std::string& bytes)
{
    std::string text;
    char digits[4];
    for (const char byte : bytes) {
        // Without the cast a negative char would be widened with its sign, and cd would become
        // ffffffcd. The buffer of four holds two digits, the space and the terminating zero.
        std::snprintf(digits, sizeof digits, "%02x ", static_cast<unsigned char>(byte));
        text += digits;
    }
    return text;
}

std::string encoded(const PolygonSet& polygons, const Color& color)
{
    std::string output;
    encodeTriangleRecord(polygons, color, output);
    return output;
}

const std::vector<rigo::geom::Point3> threeVertices{{0, 0, 0}, {1, 0, 0}, {0, 2, 0}};
// One normal per vertex, each along a different axis, so a normal read through the wrong index
// shows in the bytes.
const std::vector<rigo::geom::Point3> threeNormals{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

TEST(TriangleRecord, LayoutsByteForByte)
{
    // PolygonSet takes vertices, vertex normals, faces and face normals, in that order. In the
    // second case the face {2, 0, 1} gives vertices 2, 0, 1 and then normals 2, 0, 1. In the last,
    // 0x1.ffffffp127 lies halfway between the largest float and 2^128 and rounds to infinity,
    // while the slightly smaller 0x1.fffffe8p127 rounds down to the largest float.
    const struct {
        const char* name;
        PolygonSet polygons;
        Color color;
        std::string expected;
    } cases[] = {
        {"no faces", PolygonSet(), Color(1, 0, 0, 1), noFaces + red},
        {"vertex normals, read through the face's indices", PolygonSet(threeVertices, threeNormals, {{2, 0, 1}}, {}),
         Color(0.5, 0.25, 1, 1),
         oneFace + (f0 + f2 + f0) + (f0 + f0 + f0) + (f1 + f0 + f0) + unitZ + (f1 + f0 + f0) + (f0 + f1 + f0) + fHalf +
             fQuarter + f1 + f1},
        {"face normals, when the vertex normals do not match the vertices",
         PolygonSet(threeVertices, {{1, 0, 0}}, {{0, 1, 2}}, {{0, 0, -1}}), Color(1, 0, 0, 1),
         oneFace + (f0 + f0 + f0) + (f1 + f0 + f0) + (f0 + f2 + f0) + (f0 + f0 + fMinus1) + (f0 + f0 + fMinus1) +
             (f0 + f0 + fMinus1) + red},
        {"neither: the unit z vector", PolygonSet(threeVertices, {}, {{0, 1, 2}}, {}), Color(1, 0, 0, 1),
         oneFace + (f0 + f0 + f0) + (f1 + f0 + f0) + (f0 + f2 + f0) + unitZ + unitZ + unitZ + red},
        {"both: vertex normals only", PolygonSet(threeVertices, threeNormals, {{0, 1, 2}}, {{0, 0, -1}}),
         Color(1, 0, 0, 1),
         oneFace + (f0 + f0 + f0) + (f1 + f0 + f0) + (f0 + f2 + f0) + (f1 + f0 + f0) + (f0 + f1 + f0) + unitZ + red},
        {"a face of four indices gives its first three",
         PolygonSet({{0, 0, 0}, {1, 0, 0}, {0, 2, 0}, {3, 3, 3}}, {}, {{3, 2, 1, 0}}, {}), Color(1, 0, 0, 1),
         oneFace + (f3 + f3 + f3) + (f0 + f2 + f0) + (f1 + f0 + f0) + unitZ + unitZ + unitZ + red},
        {"two faces: all vertices, then all normals",
         PolygonSet(threeVertices, {}, {{0, 1, 2}, {2, 1, 0}}, {{0, 0, 1}, {0, 0, -1}}), Color(1, 0, 0, 1),
         twoFaces + (f0 + f0 + f0) + (f1 + f0 + f0) + (f0 + f2 + f0) + (f0 + f2 + f0) + (f1 + f0 + f0) +
             (f0 + f0 + f0) + unitZ + unitZ + unitZ + (f0 + f0 + fMinus1) + (f0 + f0 + fMinus1) + (f0 + f0 + fMinus1) +
             red},
        {"nearest floats, out-of-range values and NaN",
         PolygonSet({{0.1, 1e300, -1e300},
                     {0x1.fffffe8p127, 0x1.ffffffp127, std::numeric_limits<double>::quiet_NaN()},
                     {0, 0, 0}},
                    {}, {{0, 1, 2}}, {}),
         Color(1, 0, 0, 1),
         oneFace + (fTenth + fInfinity + fMinusInfinity) + (fLargest + fInfinity + fNaN) + (f0 + f0 + f0) + unitZ +
             unitZ + unitZ + red},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string record = encoded(c.polygons, c.color);
        // Five bytes of tag and count plus 16 of colour make 21. Each face adds three vertices and
        // three normals of three floats, 18 * 4 = 72, so two faces take 165.
        EXPECT_EQ(record.size(), 21 + 72 * c.polygons.numFaces());
        EXPECT_EQ(hex(record), hex(c.expected));
    }
}

TEST(TriangleRecord, TheOutputHoldsTheRecordAndNothingElse)
{
    // Longer than the 21-byte record and filled with other bytes, so appending to the output or
    // failing to shrink it would show.
    std::string output(500, 'x');
    encodeTriangleRecord(PolygonSet(), Color(1, 0, 0, 1), output);
    EXPECT_EQ(hex(output), hex(noFaces + red));

    // A face of two indices raises; the output has been resized and partly written by then.
    output.assign(3, 'x');
    EXPECT_THROW(encodeTriangleRecord(PolygonSet(threeVertices, {}, {{0, 1}}, {}), Color(), output), std::out_of_range);
    // 21 + 72 * 1 = 93: the length follows from the number of faces, before the face's missing
    // third index is found. After this exception the output must not be used as a record.
    EXPECT_EQ(output.size(), 93u);
}

TEST(TriangleRecord, MoreFacesThanThe32BitRecordHoldsAreRefused)
{
    // The largest n with 21 + 72 * n below 2^32: (4294967295 - 21) / 72 is 59652323.25. One face
    // more would need 4294967349 bytes.
    EXPECT_EQ(maxTriangleRecordFaces, 59'652'323u);
    EXPECT_EQ(triangleRecordLength(0), 21u);
    EXPECT_EQ(triangleRecordLength(maxTriangleRecordFaces), 0xFFFF'FFEDu); // still a 32-bit length
    // The first value over the limit, then two that arithmetic could hide: 2^32 cut to 32 bits is
    // 0, and 72 times the largest 64-bit value wraps around.
    for (const std::uint64_t faces :
         {maxTriangleRecordFaces + 1, std::uint64_t{1} << 32, std::numeric_limits<std::uint64_t>::max()}) {
        EXPECT_THROW((void)triangleRecordLength(faces), std::length_error) << faces;
    }
}

TEST(SurfaceTriangles, TriangulateWithTheSettingsThenEncode)
{
    using vd_math::comp_trace::Variable;
    const vd_math::comp_trace::BindingSet bindings{{Variable{"scale"}, 2.0}};
    std::uint32_t seenTessellation = 0;
    // The callback stands in for a real triangulation: it notes the tessellation it is given and
    // scales the triangle by the binding, so both arguments can be checked from outside.
    const rigo::geom::BRepSurface surface({u"S", {}, {}, {}, {}}, [&](const auto& given, std::uint32_t tessellation) {
        seenTessellation = tessellation;
        const double scale = given.at(Variable{"scale"}).value();
        return PolygonSet({{0, 0, 0}, {scale, 0, 0}, {0, scale, 0}}, {}, {{0, 1, 2}}, {});
    });
    // With scale bound to 2 this is 2 / 4 = 0.5, the fHalf expected twice in the colour; the
    // vertices use the same binding undivided and give f2.
    const vd_math::comp_trace::Traced half = vd_math::comp_trace::Traced(Variable{"scale"}) / 4.0;
    const rigo::SimpleVisualProperties properties(rigo::Color<vd_math::comp_trace::Traced>(half, half, 1.0, 1.0));

    std::string output;
    encodeSurfaceTriangles(surface, properties, bindings, 7, true, output);
    EXPECT_EQ(seenTessellation, 7u);
    EXPECT_EQ(hex(output), hex(oneFace + (f0 + f0 + f0) + (f2 + f0 + f0) + (f0 + f2 + f0) + unitZ + unitZ + unitZ +
                               fHalf + fHalf + f1 + f1));

    // Without the bindings the triangulation fails (dropped: the flag is false), then the colour
    // fails, and nothing is written.
    output = "kept";
    // The flag governs the triangulation only; an error from the colour propagates although it is
    // false.
    EXPECT_THROW(encodeSurfaceTriangles(surface, properties, {}, 7, false, output),
                 vd_math::comp_trace::UnboundVariable);
    // The colour is evaluated before the output is touched, so the caller's old content survives.
    EXPECT_EQ(output, "kept");
}

TEST(SurfaceTriangles, AFailingTriangulationFollowsTheRethrowFlag)
{
    // The return type is written out because a body that only throws would be deduced as returning
    // void.
    const rigo::geom::BRepSurface failing({u"S", {}, {}, {}, {}}, [](const auto&, std::uint32_t) -> PolygonSet {
        throw std::runtime_error("cannot triangulate");
    });
    // Constant colours need no bindings, so the empty set passed below can't be what fails.
    const rigo::SimpleVisualProperties redProperties(rigo::Color<vd_math::comp_trace::Traced>(1.0, 0.0, 0.0, 1.0));
    std::string output = "kept";
    EXPECT_THROW(encodeSurfaceTriangles(failing, redProperties, {}, 1, true, output), std::runtime_error);
    EXPECT_EQ(output, "kept");
    // With the flag false the failure becomes a valid record of no faces that still carries the
    // colour; the caller gets no other sign of it.
    encodeSurfaceTriangles(failing, redProperties, {}, 1, false, output);
    EXPECT_EQ(hex(output), hex(noFaces + red));

    // Running out of memory propagates either way.
    const rigo::geom::BRepSurface outOfMemory({u"S", {}, {}, {}, {}},
                                              [](const auto&, std::uint32_t) -> PolygonSet { throw std::bad_alloc(); });
    output = "kept";
    // The flag is false here as well: bad_alloc is the exception to the dropping of triangulation
    // errors, and the output stays as it was.
    EXPECT_THROW(encodeSurfaceTriangles(outOfMemory, redProperties, {}, 1, false, output), std::bad_alloc);
    EXPECT_EQ(output, "kept");
}

} // namespace
} // namespace kel::gui::app::testing
