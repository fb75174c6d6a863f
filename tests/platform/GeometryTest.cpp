// GeometryTest.cpp - polygon sets, mesh geometries and the analytic shapes' triangulations.
#include <rigo/SimpleVisualProperties.hpp>
#include <rigo/Stopwatch.hpp>
#include <rigo/geom/BoxGeometry.hpp>
#include <rigo/geom/CylinderGeometry.hpp>
#include <rigo/geom/MeshGeometry.hpp>
#include <rigo/geom/SphereGeometry.hpp>

#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using rigo::geom::Point3;
using rigo::geom::PolygonSet;
using vd_math::comp_trace::BindingSet;
using vd_math::comp_trace::Traced;
using vd_math::comp_trace::Variable;
using TracedVector = spat3d::Vector3_T<Traced>;

// Tests polygon sets, mesh geometries, the box, sphere and cylinder, and two small helpers for
// colours and timing. A geometry gives a boundary representation, whose surfaces and curves are
// turned into polygons from a set of variable bindings and a tessellation density. The shape tests
// check counts, names and orientation, the last through expectOutwardTriangles, which relies on
// the shapes being convex and centred on the origin. Dimensions may be traced expressions, so bad
// or unbound values show up when polygons are requested, not when the shape is made.
double dot(const Point3& a, const Point3& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

double length(const Point3& a)
{
    return std::sqrt(dot(a, a));
}

std::vector<std::u16string> surfaceNames(const rigo::geom::BRep& brep)
{
    std::vector<std::u16string> names;
    for (std::size_t i = 0; i < brep.numSurfaces(); ++i) {
        names.push_back(brep.surface(i).name());
    }
    return names;
}

// Every triangle of a convex shape centred on the origin faces outwards: its face normal is a
// unit vector on the side away from the origin, and its corners run counter-clockwise about it.
// Every vertex normal is a unit vector pointing outwards as well.
void expectOutwardTriangles(const PolygonSet& set)
{
    // The sizes are asserted before the loops index by them. A failed assertion leaves this helper
    // but not the calling test, which goes on with its next surface.
    ASSERT_EQ(set.numVertexNormals(), set.numVertices());
    ASSERT_EQ(set.faceNormals().size(), set.numFaces());
    for (std::size_t j = 0; j < set.numFaces(); ++j) {
        const auto& face = set.faces()[j];
        ASSERT_EQ(face.size(), 3u);
        const Point3& a = set.vertex(face[0]);
        const Point3& b = set.vertex(face[1]);
        const Point3& c = set.vertex(face[2]);
        // Since the origin lies inside the shape, the centroid serves as a direction pointing out
        // of it. On the +X face of a 1 x 2 x 3 box the centroid has x = 0.5 and the normal is (1,
        // 0, 0), so their product is 0.5.
        const Point3 centroid{(a[0] + b[0] + c[0]) / 3, (a[1] + b[1] + c[1]) / 3, (a[2] + b[2] + c[2]) / 3};
        const Point3 u{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const Point3 v{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        // Points along the normal when a, b, c run counter-clockwise seen from outside; swapping
        // two corners flips its sign. It is left unnormalised, as only the sign is tested.
        const Point3 cross{u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
        const Point3& normal = set.faceNormal(j);
        EXPECT_NEAR(length(normal), 1.0, 1e-12) << "face " << j;
        EXPECT_GT(dot(normal, centroid), 0.0) << "face " << j;
        EXPECT_GT(dot(cross, normal), 0.0) << "face " << j;
    }
    for (std::size_t i = 0; i < set.numVertices(); ++i) {
        EXPECT_NEAR(length(set.vertexNormal(i)), 1.0, 1e-12) << "vertex " << i;
        // Zero is allowed here, so a vertex normal may be perpendicular to the vertex's position
        // but may not point inwards.
        EXPECT_GE(dot(set.vertexNormal(i), set.vertex(i)), 0.0) << "vertex " << i;
    }
}

TEST(PolygonSet, RefusesIndicesOutsideItsVerticesAndTestsBounds)
{
    const std::vector<Point3> vertices{{0, 0, 0}, {1, 0, 0}};
    // Two vertices allow the indices 0 and 1, so a face naming 2 is refused at construction.
    EXPECT_THROW(PolygonSet(vertices, {}, {{0, 1, 2}}, {}), std::invalid_argument);
    // The arguments are vertices, vertex normals, faces and face normals. The last list is empty,
    // so even faceNormal(0) is out of range although there are two faces.
    const PolygonSet twoIndexFace(vertices, {{0, 0, 1}}, {{0, 1}, {1, 0, 1, 0}}, {});
    EXPECT_EQ(twoIndexFace.numFaces(), 2u);       // any face length is kept
    EXPECT_EQ(twoIndexFace.numVertexNormals(), 1u); // and any normal count
    EXPECT_THROW((void)twoIndexFace.vertex(2), std::out_of_range);
    EXPECT_THROW((void)twoIndexFace.vertexNormal(1), std::out_of_range);
    EXPECT_THROW((void)twoIndexFace.faceNormal(0), std::out_of_range);
}

TEST(MeshGeometry, GivesItsArraysWhateverTheBindingsAndTheTessellation)
{
    const PolygonSet triangle({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}, {{0, 1, 2}}, {{0, 0, 1}});
    // One surface, one point and one curve, each with its feature description first. The flag
    // after the curve's vertices marks it as closed.
    const rigo::geom::MeshGeometry mesh({{{u"Tri", {}, u"P", TracedVector::K, u"D"}, triangle}},
                                        {rigo::geom::BRepPoint({u"Tip", {}, {}, {}, {}}, TracedVector(1.0, 2.0, 3.0))},
                                        {{{u"Line", {}, {}, {}, {}}, {{0, 0, 0}, {1, 1, 1}}, true}});
    const rigo::geom::BRep brep = mesh.brep();
    ASSERT_EQ(brep.numSurfaces(), 1u);
    // A mesh already has its polygons, so densities 0 and 7 must both give the stored arrays
    // unchanged.
    for (const std::uint32_t tessellation : {0u, 7u}) {
        const PolygonSet set = brep.surface(0).triangulate({}, tessellation);
        EXPECT_EQ(set.vertices(), triangle.vertices());
        EXPECT_EQ(set.faces(), triangle.faces());
        EXPECT_EQ(set.faceNormals(), triangle.faceNormals());
        EXPECT_THAT(brep.curve(0).polyline({}, tessellation).vertices(), ElementsAre(Point3{0, 0, 0}, Point3{1, 1, 1}));
    }
    EXPECT_TRUE(brep.curve(0).isClosed());
    EXPECT_EQ(brep.point(0).name(), u"Tip");
    EXPECT_EQ(brep.surface(0).salientPointName(), u"P");
    EXPECT_THROW((void)brep.surface(1), std::out_of_range);
    EXPECT_THROW((void)brep.point(1), std::out_of_range);
    EXPECT_THROW((void)brep.curve(1), std::out_of_range);
}

TEST(TriangulatedBrep, KeepsNothingOfTheGeometryItCameFrom)
{
    auto sphere = std::make_unique<rigo::geom::SphereGeometry>(2.0);
    // A non-owning pointer, as the scene generator passes it.
    const std::shared_ptr<const rigo::geom::BRep> brep = rigo::geom::getTriangulatedBrep(
        std::shared_ptr<const rigo::geom::Geometry>(std::shared_ptr<void>(), sphere.get()));
    // The pointer passed above shares no ownership, so this really destroys the sphere.
    // Triangulating afterwards works only if the result holds its own data; at density 1 a sphere
    // has 16 - 8 = 8 triangles.
    sphere.reset();
    EXPECT_EQ(brep->surface(0).triangulate({}, 1).numFaces(), 8u);
    EXPECT_THROW((void)rigo::geom::getTriangulatedBrep(nullptr), std::invalid_argument);
}

TEST(AnalyticShapes, FeaturesAndTriangleCountsFollowTheDensity)
{
    const rigo::geom::BoxGeometry box(TracedVector(1.0, 2.0, 3.0));
    const rigo::geom::SphereGeometry sphere(1.0);
    const rigo::geom::CylinderGeometry cylinder(1.0, 2.0);
    // For density d = 3 the row works out as 2 * 9 = 18 triangles per box face, 16 * 9 - 8 * 3 =
    // 120 for the sphere, 8 * 9 = 72 for the cylinder's side and 4 * 3 = 12 for a cap. A circle
    // has 4 * 3 = 12 vertices, and an edge has 3 + 1 = 4 because both ends count. At the upper
    // limit of 1024 this gives 4096 and 1025.
    const struct {
        std::uint32_t tessellation;
        std::size_t boxFace, sphere, cylinderSide, cylinderCap, circleVertices, edgeVertices;
    } cases[] = {
        {0, 2, 8, 8, 4, 4, 2},         // clamped up to density 1
        {1, 2, 8, 8, 4, 4, 2},
        {3, 18, 120, 72, 12, 12, 4},   // 2 d^2; 16 d^2 - 8 d; 8 d^2; 4 d
        {5000, 0, 0, 0, 0, 4096, 1025}, // clamped down to 1024 (only the polylines are built)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tessellation);
        const rigo::geom::BRep boxBrep = box.brep();
        EXPECT_EQ(boxBrep.curve(0).polyline({}, c.tessellation).vertices().size(), c.edgeVertices);
        EXPECT_EQ(cylinder.brep().curve(0).polyline({}, c.tessellation).vertices().size(), c.circleVertices);
        // A zero marks the row whose surfaces are not built: at density 1024 the sphere alone
        // would have 16 * 1024 * 1024 - 8 * 1024 = 16769024 triangles.
        if (c.sphere != 0) {
            EXPECT_EQ(boxBrep.surface(0).triangulate({}, c.tessellation).numFaces(), c.boxFace);
            EXPECT_EQ(sphere.brep().surface(0).triangulate({}, c.tessellation).numFaces(), c.sphere);
            EXPECT_EQ(cylinder.brep().surface(0).triangulate({}, c.tessellation).numFaces(), c.cylinderSide);
            EXPECT_EQ(cylinder.brep().surface(1).triangulate({}, c.tessellation).numFaces(), c.cylinderCap);
        }
    }
    const rigo::geom::BRep boxBrep = box.brep();
    // The order is part of the expectation, since surfaces are fetched by index; the same holds
    // for the curves and points below.
    EXPECT_THAT(surfaceNames(boxBrep),
                ElementsAre(u"Face +X", u"Face -X", u"Face +Y", u"Face -Y", u"Face +Z", u"Face -Z"));
    ASSERT_EQ(boxBrep.numCurves(), 12u);
    EXPECT_EQ(boxBrep.curve(0).name(), u"Edge +Y+Z");
    EXPECT_EQ(boxBrep.curve(11).name(), u"Edge -X-Y");
    ASSERT_EQ(boxBrep.numPoints(), 8u);
    EXPECT_EQ(boxBrep.point(7).name(), u"Corner -X-Y-Z");
    // The box is centred on the origin, so a corner lies at half of each dimension: 1, 2, 3 give
    // 0.5, 1.0, 1.5, all negative for this corner. The coordinates are traced values and are
    // evaluated with no bindings because the dimensions are constants.
    EXPECT_EQ(spat3d::Vector3_T<vd_math::comp_trace::Numeric>(boxBrep.point(7).coords(), {}),
              (spat3d::Vector3_T<vd_math::comp_trace::Numeric>(-0.5, -1.0, -1.5)));
    EXPECT_THAT(surfaceNames(cylinder.brep()), ElementsAre(u"Side", u"Top", u"Bottom"));
    EXPECT_TRUE(cylinder.brep().curve(1).isClosed());
    EXPECT_FALSE(boxBrep.curve(0).isClosed());
}

TEST(AnalyticShapes, TrianglesFaceOutwardsAtEveryDensity)
{
    const rigo::geom::BoxGeometry box(TracedVector(1.0, 2.0, 3.0));
    const rigo::geom::SphereGeometry sphere(1.5);
    const rigo::geom::CylinderGeometry cylinder(0.5, 4.0);
    // Density 1 gives the coarsest shapes, where a wrongly wound triangle or a degenerate one
    // would weigh most; 2 and 5 add interior vertices and an odd subdivision.
    for (const std::uint32_t tessellation : {1u, 2u, 5u}) {
        SCOPED_TRACE(tessellation);
        for (const rigo::geom::Geometry* shape :
             std::initializer_list<const rigo::geom::Geometry*>{&box, &sphere, &cylinder}) {
            const rigo::geom::BRep brep = shape->brep();
            for (std::size_t i = 0; i < brep.numSurfaces(); ++i) {
                SCOPED_TRACE(std::string(brep.surface(i).name().begin(), brep.surface(i).name().end()));
                expectOutwardTriangles(brep.surface(i).triangulate({}, tessellation));
            }
        }
    }
}

TEST(AnalyticShapes, DimensionsComeFromTheBindingsAndMustBePositive)
{
    const Traced radius(Variable{"r"});
    // The radius is an expression, not a number: with r = 1.5 the vertices must lie at distance
    // 1.5 * 2 = 3.
    const rigo::geom::SphereGeometry sphere(radius * 2.0);
    const rigo::geom::BRep brep = sphere.brep();
    const PolygonSet set = brep.surface(0).triangulate({{Variable{"r"}, 1.5}}, 2);
    for (const Point3& vertex : set.vertices()) {
        EXPECT_NEAR(length(vertex), 3.0, 1e-12);
    }
    // The shape and its surfaces were made without a value for r; it is first needed here, and its
    // absence is an error rather than a default.
    EXPECT_THROW((void)brep.surface(0).triangulate({}, 2), vd_math::comp_trace::UnboundVariable);

    // The same variable now serves as the cylinder's height and the box's y dimension, so one
    // binding spoils all three shapes below.
    const rigo::geom::CylinderGeometry cylinder(1.0, radius);
    const rigo::geom::BoxGeometry box(TracedVector(1.0, radius, 1.0));
    // Zero and a negative number fail on sign; NaN and infinity fail on being finite. NaN needs
    // care in such a check because any ordered comparison with it is false.
    for (const double bad : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        const BindingSet bindings{{Variable{"r"}, bad}};
        // Caught by hand because the message is examined too: it must name the class and the
        // offending dimension. Reaching the line after the call means nothing was thrown, which is
        // recorded as a failure.
        try {
            (void)cylinder.brep().curve(0).polyline(bindings, 1);
            ADD_FAILURE() << "triangulated";
        } catch (const std::invalid_argument& error) {
            EXPECT_THAT(error.what(),
                        HasSubstr("rigo::geom::CylinderGeometry: the height must be a positive finite number"));
        }
        EXPECT_THROW((void)box.brep().surface(0).triangulate(bindings, 1), std::invalid_argument);
        EXPECT_THROW((void)brep.surface(0).triangulate(bindings, 1), std::invalid_argument);
    }
    // The salient points follow the bindings as traced values.
    const auto top = spat3d::Vector3_T<vd_math::comp_trace::Numeric>(cylinder.brep().surface(1).salientPoint(),
                                                                     {{Variable{"r"}, 4.0}});
    // The top cap's salient point sits at half the height, so r = 4 gives z = 2.
    EXPECT_EQ(top.z.value(), 2.0);
}

TEST(VisualProperties, EvaluateGivesConstantColours)
{
    const rigo::SimpleVisualProperties grey;
    EXPECT_EQ(rigo::Color<vd_math::comp_trace::Numeric>(grey.color(), {}),
              rigo::Color<vd_math::comp_trace::Numeric>(0.7, 0.7, 0.7, 1.0));
    const Traced red(Variable{"red"});
    // Blue is derived from red, so binding red to 0.8 must give 0.8 * 0.5 = 0.4 for blue as well.
    const rigo::SimpleVisualProperties traced(rigo::Color<Traced>(red, 0.0, red * 0.5));
    const std::shared_ptr<rigo::VisualProperties> evaluated = traced.evaluate({{Variable{"red"}, 0.8}});
    const rigo::Color<Traced> colour = evaluated->color();
    // Evaluating replaces the expressions by constants, which is why the colour can be read below
    // with no bindings at all.
    EXPECT_TRUE(colour.r().isConstant());
    EXPECT_TRUE(colour.b().isConstant());
    EXPECT_EQ(rigo::Color<vd_math::comp_trace::Numeric>(colour, {}),
              rigo::Color<vd_math::comp_trace::Numeric>(0.8, 0.0, 0.4));
    EXPECT_THROW((void)traced.evaluate({}), vd_math::comp_trace::UnboundVariable);
}

TEST(Stopwatch, MeasuresFromItsStartAndKeepsTheStoppedValue)
{
    // Never started, so stopping it gives exactly 0.
    rigo::Stopwatch idle(false);
    EXPECT_EQ(idle.stop(), 0.0);
    rigo::Stopwatch running(true);
    const double elapsed = running.stop();
    EXPECT_GE(elapsed, 0.0);
    // Exact equality is intended: a second stop returns the stored value instead of measuring
    // again.
    EXPECT_EQ(running.stop(), elapsed);
}

} // namespace
