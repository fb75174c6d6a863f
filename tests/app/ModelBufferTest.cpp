// ModelBufferTest.cpp - the renderable's model buffer: its elements, their order, the report on
// standard output, and what a failure leaves behind.
#include "GeneratorFixture.hpp"
#include "ModelJson.hpp"

#include "FrameIdText.hpp"
#include "ModelBufferWriter.hpp"

#include <kel/gui/app/HoopsRenderable.hpp>

#include <rigo/SimpleVisualProperties.hpp>
#include <rigo/geom/MeshGeometry.hpp>

#include <gmock/gmock.h>

#include <charconv>
#include <new>
#include <numbers>
#include <stdexcept>

namespace kel::gui::app::testing {
namespace {

using ::testing::ElementsAre;
using rigo::geom::Point3;
using rigo::geom::PolygonSet;
using vd_math::comp_trace::Traced;
using vd_math::comp_trace::Variable;
using Vector = spat3d::Vector3_T<Traced>;

// Every described feature carries the same salient point, "centre" at (0.25, 0.5, 0), and the same
// direction, "normal" along +z. Only the name varies, so the tests below can check the salient
// entries of surfaces and curves against fixed values.
rigo::geom::FeatureDescription described(std::u16string name)
{
    return {std::move(name), Vector(0.25, 0.5, 0.0), u"centre", Vector(0.0, 0.0, 1.0), u"normal"};
}

// One triangle in the z = 0 plane, with one upward normal per vertex. The face normal points the
// other way, so a check on the "normals" list can tell a vertex normal from a face normal.
const std::vector<Point3> kTriangle = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
const std::vector<Point3> kUp3 = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
const Point3 kFaceNormal = {0, 0, -1};

// The vectors are taken by value and moved into a mesh geometry, whose triangulated form is
// returned. Points and curves default to none, and meshBrep({}) gives a geometry with nothing in
// it.
std::shared_ptr<const rigo::geom::BRep> meshBrep(std::vector<rigo::geom::MeshSurface> surfaces,
                                                 std::vector<rigo::geom::BRepPoint> points = {},
                                                 std::vector<rigo::geom::MeshCurve> curves = {})
{
    return rigo::geom::getTriangulatedBrep(
        std::make_shared<rigo::geom::MeshGeometry>(std::move(surfaces), std::move(points), std::move(curves)));
}

std::shared_ptr<const rigo::geom::BRep> oneSurface(PolygonSet polygons)
{
    return meshBrep({{described(u"top"), std::move(polygons)}});
}

// A surface whose triangulation raises `error`, between two that triangulate.
template <class Error = std::domain_error>
std::shared_ptr<const rigo::geom::BRep> failingSurfaceBetweenTwo(Error error = std::domain_error("cannot triangulate"))
{
    // The polygon set is complete, with three vertex normals for three vertices and one face
    // normal for one face, so the surfaces on either side of the broken one have nothing of their
    // own to fail on.
    const PolygonSet triangle(kTriangle, kUp3, {{0, 1, 2}}, {kFaceNormal});
    auto works = [triangle](const vd_math::comp_trace::BindingSet&, std::uint32_t) { return triangle; };
    // The error is captured by value and thrown with its static type Error, so a std::bad_alloc
    // passed in arrives as std::bad_alloc and not as the default std::domain_error.
    auto fails = [error](const vd_math::comp_trace::BindingSet&, std::uint32_t) -> PolygonSet { throw error; };
    // The BRep is put together directly because its surfaces take a triangulation function, which
    // lets the middle one throw at the moment the buffer is built rather than when the geometry is
    // made.
    return std::make_shared<const rigo::geom::BRep>(std::vector<rigo::geom::BRepSurface>{{described(u"before"), works},
                                                                                         {described(u"broken"), fails},
                                                                                         {described(u"after"), works}},
                                                    std::vector<rigo::geom::BRepPoint>{},
                                                    std::vector<rigo::geom::BRepCurve>{});
}

// The two lines of a model buffer of `size` bytes: the time taken (a number), then the size.
bool isReport(const std::string& report, std::size_t size)
{
    const std::string timePrefix = "------------------ Time to generate orv buffer : ";
    const std::string ending = " ---------------------\n";
    const std::string sizeLine = "------------------ Buffer size : " + std::to_string(size) + ending;
    // Both fixed ends are checked before the text between them is cut out. The size line holds the
    // exact byte count, so a report with another size fails here.
    if (!report.starts_with(timePrefix) || !report.ends_with(ending + sizeLine)) {
        return false;
    }
    const std::string time =
        report.substr(timePrefix.size(), report.size() - timePrefix.size() - ending.size() - sizeLine.size());
    // The start value of -1 cannot pass the last check, and std::from_chars leaves it alone when
    // it finds no number. Comparing the end pointer also rejects a number followed by other text,
    // such as "0.5s".
    double seconds = -1.0;
    const auto [end, error] = std::from_chars(time.data(), time.data() + time.size(), seconds);
    return error == std::errc() && end == time.data() + time.size() && seconds >= 0.0;
}

// The helpers pair each build with a capture of standard output. A successful build must print its
// two-line report, and a failed one must print nothing.
class ModelBuffer : public GeneratorFixture {
protected:
    std::unique_ptr<HoopsRenderable> renderable(std::shared_ptr<const rigo::geom::BRep> brep,
                                                Renderable::RenderSettingsTag tag = {})
    {
        return std::make_unique<HoopsRenderable>(generatorId, std::move(brep), tag);
    }

    // The buffer's root element; the report on standard output is checked on the way.
    static Json build(HoopsRenderable& renderable)
    {
        ::testing::internal::CaptureStdout();
        // A pointer is kept instead of a copy, because the check below compares the address of the
        // string and not only its characters.
        const std::string* text = nullptr;
        try {
            text = &renderable.getMeshDataBuffer();
        } catch (...) {
            (void)::testing::internal::GetCapturedStdout();
            // The capture has been ended before the exception goes on. GoogleTest allows one
            // capture of standard output at a time, so one left open would abort the next test
            // that starts its own.
            throw;
        }
        const std::string report = ::testing::internal::GetCapturedStdout();
        // This compares addresses: a second call must return the same string object. It runs after
        // the capture has ended, so whatever it prints stays out of the report checked below.
        EXPECT_EQ(text, &renderable.getMeshDataBuffer()) << "the text is kept in the renderable";
        EXPECT_TRUE(isReport(report, text->size())) << report;
        return onlyRoot(*text);
    }

    // Builds the buffer, which must fail with E; nothing is printed.
    template <class E>
    static void buildFails(HoopsRenderable& renderable)
    {
        ::testing::internal::CaptureStdout();
        // EXPECT_THROW also accepts types derived from E. It does not leave the function when it
        // fails, so the capture is always ended by the next line.
        EXPECT_THROW((void)renderable.getMeshDataBuffer(), E);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    }
};

// Checks a frame that coincides with its reference: no name, default axes, zero translation, scale
// 1, and a zero rotation written as angle 0 about x. Only the id differs between callers. A
// missing key makes at() throw, which fails the test as well.
void expectReferenceFrame(const Json& frame, const std::string& id)
{
    EXPECT_EQ(frame.at("id"), id);
    EXPECT_EQ(frame.at("name"), "");
    EXPECT_EQ(frame.at("originSource"), "ReferenceFrame");
    EXPECT_EQ(frame.at("primaryAxis"), "PLUS_X");
    EXPECT_EQ(frame.at("secondaryAxis"), "PLUS_Y");
    const Json& transform = frame.at("toRefTransform");
    EXPECT_EQ(xyz(transform.at("rotation").at("axis")), (std::array<double, 3>{1, 0, 0}));
    EXPECT_EQ(transform.at("rotation").at("angle"), 0.0);
    EXPECT_EQ(xyz(transform.at("translation")), (std::array<double, 3>{0, 0, 0}));
    EXPECT_EQ(transform.at("scale"), 1.0);
}

// With nothing to list, the three geometry keys are left out instead of being written as empty
// arrays. The colour is the one used when applyVisualProperties was not called, and the "Port"
// frame appears although no frame was added.
TEST_F(ModelBuffer, AnEmptyGeometryGivesTheNameTheColourAndThePortFrameOnly)
{
    const auto empty = renderable(meshBrep({}));
    const Json root = build(*empty);
    EXPECT_EQ(root.at("@type"), "kel_gui_scenegraph.Renderable");
    EXPECT_EQ(root.at("name"), "XYZ");
    EXPECT_FALSE(root.contains("surfaces") || root.contains("points") || root.contains("curves"));
    EXPECT_EQ(root.at("color"), Json::parse(R"({"r":0.7,"g":0.7,"b":0.7,"a":1})"));
    ASSERT_EQ(root.at("frames").size(), 1u);
    expectReferenceFrame(root.at("frames").at(0), "Port");
}

TEST_F(ModelBuffer, SurfacesPointsAndCurvesInIndexOrderWithTracedValuesEvaluated)
{
    // With h bound to 1.5 below, the z coordinate height * 2.0 must come out as 3, which is what
    // the check on the point "tip" expects.
    const Traced height(Variable{"h"});
    // The second surface has no polygons at all. It must still keep its place in the list, so that
    // positions in the output match the surface indices of the geometry.
    auto brep = meshBrep({{described(u"first"), PolygonSet(kTriangle, {}, {{0, 1, 2}}, {})},
                          {described(u"second"), PolygonSet()}},
                         {rigo::geom::BRepPoint(described(u"tip"), Vector(1.0, 2.0, height * 2.0))},
                         {{described(u"edge"), {{0.1, 0.2, 0.3}, {1, 2, 3}}, true}});
    Renderable::RenderSettingsTag tag;
    tag.bindings = {{Variable{"h"}, 1.5}, {Variable{"red"}, 0.25}};
    const auto mesh = renderable(std::move(brep), tag);
    // The colour is evaluated with the render settings' bindings, not those given here.
    mesh->applyVisualProperties(rigo::SimpleVisualProperties({Traced(Variable{"red"}), 0.5, 1.0, 0.5}),
                                {{Variable{"red"}, 0.25}});
    const Json root = build(*mesh);

    ASSERT_EQ(root.at("surfaces").size(), 2u);
    EXPECT_EQ(root.at("surfaces").at(0).at("name"), "first");
    EXPECT_EQ(root.at("surfaces").at(1).at("name"), "second");
    const Json& point = root.at("points").at(0);
    EXPECT_EQ(point.at("name"), "tip");
    EXPECT_EQ(xyz(point.at("coords")), (std::array<double, 3>{1, 2, 3}));
    const Json& curve = root.at("curves").at(0);
    EXPECT_EQ(curve.at("name"), "edge");
    EXPECT_EQ(curve.at("isClosed"), true);
    // The comparison is exact, so 0.1, 0.2 and 0.3 must be written with enough digits to read back
    // as the same doubles.
    EXPECT_EQ(xyzList(curve.at("vertices")), (std::vector<std::array<double, 3>>{{0.1, 0.2, 0.3}, {1, 2, 3}}));
    ASSERT_EQ(curve.at("salientPts").size(), 1u);
    EXPECT_EQ(curve.at("salientPts").at(0).at("name"), "centre");
    EXPECT_EQ(xyz(curve.at("salientPts").at(0).at("coords")), (std::array<double, 3>{0.25, 0.5, 0}));
    ASSERT_EQ(curve.at("salientDirs").size(), 1u);
    EXPECT_EQ(curve.at("salientDirs").at(0).at("name"), "normal");
    EXPECT_EQ(xyz(curve.at("salientDirs").at(0).at("dir")), (std::array<double, 3>{0, 0, 1}));
    // The red part comes from the variable bound to 0.25; the other three are plain numbers, with
    // 0.5 as the opacity.
    EXPECT_EQ(root.at("color"), Json::parse(R"({"r":0.25,"g":0.5,"b":1,"a":0.5})"));
}

// Normals are written only when their count fits: one per vertex for vertex normals, one per face
// for face normals. Vertex normals come first in the shared list, so with three vertices and one
// face the face normal is the fourth entry. hasFaceNormals tells a reader whether that tail is
// there.
TEST_F(ModelBuffer, NormalsFollowTheirCountsAndFaceNormalsAreMarked)
{
    const struct {
        const char* name;
        std::vector<Point3> vertexNormals;
        std::vector<Point3> faceNormals;
        std::vector<Point3> expectedNormals;
        bool hasFaceNormals;
    } cases[] = {
        {"vertex and face normals", kUp3, {kFaceNormal}, {kUp3[0], kUp3[1], kUp3[2], kFaceNormal}, true},
        {"vertex normals only", kUp3, {}, kUp3, false},
        {"face normals only", {}, {kFaceNormal}, {kFaceNormal}, true},
        {"neither", {}, {}, {}, false},
        {"counts that do not match are left out", {kUp3[0]}, {kFaceNormal, kFaceNormal}, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The mesh has three vertices and one face in every case. In the last case one vertex
        // normal and two face normals therefore both miss their counts, and each group is dropped
        // without failing the build.
        const auto mesh = renderable(oneSurface(PolygonSet(kTriangle, c.vertexNormals, {{0, 1, 2}}, c.faceNormals)));
        const Json surface = build(*mesh).at("surfaces").at(0);
        std::vector<std::array<double, 3>> expected(c.expectedNormals.begin(), c.expectedNormals.end());
        EXPECT_EQ(xyzList(entries(surface, "normals")), expected);
        EXPECT_EQ(surface.at("hasFaceNormals"), c.hasFaceNormals);
        EXPECT_EQ(xyzList(surface.at("vertices")),
                  (std::vector<std::array<double, 3>>(kTriangle.begin(), kTriangle.end())));
        EXPECT_EQ(surface.at("faces"), Json::parse(R"([{"indices":[0,1,2]}])"));
        EXPECT_EQ(surface.at("salientPts").size(), 1u);
        EXPECT_EQ(surface.at("salientDirs").size(), 1u);
    }
    // No faces: zero face normals match zero faces, but none are written.
    const auto vertices = renderable(oneSurface(PolygonSet(kTriangle, {}, {}, {})));
    // The counts agree here as 0 and 0, so equal counts alone must not set the flag.
    EXPECT_EQ(build(*vertices).at("surfaces").at(0).at("hasFaceNormals"), false);
}

// Longer faces are cut, not split: {3, 2, 1, 0} is written as [3, 2, 1] and index 0 is lost.
// Repeated indices such as {1, 1, 1} pass through unchanged.
TEST_F(ModelBuffer, AFaceGivesItsFirstThreeIndicesAndAFaceOfTwoFails)
{
    const std::vector<Point3> square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    const auto quad = renderable(oneSurface(PolygonSet(square, {}, {{3, 2, 1, 0}, {1, 1, 1}}, {})));
    EXPECT_EQ(build(*quad).at("surfaces").at(0).at("faces"),
              Json::parse(R"([{"indices":[3,2,1]},{"indices":[1,1,1]}])"));

    // The short face follows a good one, so the error arises after part of the surface has been
    // handled. It fails the whole build even with default settings, unlike an error thrown by a
    // triangulation.
    const auto segment = renderable(oneSurface(PolygonSet(square, {}, {{0, 1, 2}, {0, 1}}, {})));
    buildFails<std::out_of_range>(*segment);
}

// With default settings a std::domain_error from one surface is absorbed: that surface loses its
// vertices, normals and faces but keeps its name, place and salient entries, and the next surface
// is built as usual. With rethrowTriangulationErrors set, the same error ends the build.
TEST_F(ModelBuffer, AFailingTriangulationEmptiesItsSurfaceOrPropagates)
{
    Renderable::RenderSettingsTag tag;
    const auto lenient = renderable(failingSurfaceBetweenTwo(), tag);
    const Json surfaces = build(*lenient).at("surfaces");
    ASSERT_EQ(surfaces.size(), 3u);
    const Json& broken = surfaces.at(1);
    EXPECT_EQ(broken.at("name"), "broken");
    EXPECT_FALSE(broken.contains("vertices") || broken.contains("normals") || broken.contains("faces"));
    EXPECT_EQ(broken.at("hasFaceNormals"), false);
    EXPECT_EQ(broken.at("salientPts"), Json::parse(R"([{"name":"centre","coords":{"x":0.25,"y":0.5,"z":0}}])"));
    EXPECT_EQ(broken.at("salientDirs"), Json::parse(R"([{"name":"normal","dir":{"x":0,"y":0,"z":1}}])"));
    EXPECT_EQ(surfaces.at(2).at("faces").size(), 1u);

    // Running out of memory is no failure of the surface: it propagates either way.
    buildFails<std::bad_alloc>(*renderable(failingSurfaceBetweenTwo(std::bad_alloc()), tag));

    tag.rethrowTriangulationErrors = true;
    const auto strict = renderable(failingSurfaceBetweenTwo(), tag);
    buildFails<std::domain_error>(*strict);
}

TEST_F(ModelBuffer, AFailedBuildKeepsThePreviousText)
{
    Renderable::RenderSettingsTag tag;
    tag.bindings = {{Variable{"x"}, 1.0}};
    const auto moving = renderable(meshBrep({}), tag);
    const Json first = build(*moving);
    // This is a reference to the string inside the renderable, so it shows later changes to it.
    // The copy on the next line preserves the text to compare with.
    const std::string& kept = moving->getMeshDataBuffer();
    const std::string firstText = kept;
    rigo::FrameSpec unbound(true);
    unbound.setFrameToRefTransform({{}, Vector(Traced(Variable{"unbound"}), 0.0, 0.0)});
    (void)moving->addFrame(unbound, false);
    // Only "x" is bound, so the frame's translation cannot be evaluated. The error comes from
    // building the buffer; adding the frame was accepted.
    buildFails<vd_math::comp_trace::UnboundVariable>(*moving);
    // A build that wrote straight into the kept string would leave it cut short or empty here.
    EXPECT_EQ(kept, firstText);

    // Each successful build starts again from the renderable's current state.
    moving->removeFrame(moving->getFrameIds().at(0));
    (void)moving->addFrame(rigo::FrameSpec(true).setName(u"second"), false);
    const Json second = build(*moving);
    EXPECT_EQ(first.at("frames").size(), 1u);
    ASSERT_EQ(second.at("frames").size(), 2u);
    EXPECT_EQ(second.at("frames").at(1).at("name"), "second");
    // The removed frame had taken "F1", and its number is not given out again, so the second frame
    // is "F2" although it is the only one added that remains.
    EXPECT_EQ(second.at("frames").at(1).at("id"), "F2");
    EXPECT_NE(kept, firstText);
}

// Added frames are numbered from F1 in the order of the calls. The port frame stands before them
// with its own id and an empty name, so position 0 of the list is never an added frame.
TEST_F(ModelBuffer, ThePortFrameComesFirstThenTheSolidsFramesInOrder)
{
    const auto framed = renderable(meshBrep({}));
    for (const char16_t* name : {u"one", u"two", u"three"}) {
        (void)framed->addFrame(rigo::FrameSpec(true).setName(name), false);
    }
    const Json frames = build(*framed).at("frames");
    std::vector<std::string> ids;
    std::vector<std::string> names;
    for (const Json& frame : frames) {
        ids.push_back(frame.at("id"));
        names.push_back(frame.at("name"));
    }
    EXPECT_THAT(ids, ElementsAre("Port", "F1", "F2", "F3"));
    EXPECT_THAT(names, ElementsAre("", "one", "two", "three"));
}

// One frame written straight into a model, read back through the model's text.
Json frameOf(const rigo::FrameSpec& spec, const dax::NqId& id, const vd_math::comp_trace::BindingSet& bindings = {})
{
    const orv::Model model = model_buffer::newModel();
    std::string text;
    {
        // The frame stays in scope while the model is serialized and is released at the end of the
        // block, before the text is parsed.
        const auto frame = model_buffer::frameSpecToFrame(spec, id, model, bindings);
        model_buffer::serializeModel(model, text);
    }
    const Json root = onlyRoot(text);
    EXPECT_EQ(root.at("@type"), "kel_gui_scenegraph.Frame");
    return root;
}

// Origin and axis sources are valid from 0 to 2, directions from 0 to 5. A code outside its range
// is ignored, so the field keeps the value it was created with, which is the same text as code 0
// gives. For example, direction 5 gives "MINUS_Z" while 6 gives "PLUS_X".
TEST(FrameSpecToFrame, CodesOutsideTheirEnumerationsLeaveTheCreatedValues)
{
    using Axis = rigo::FrameSpec::Axis;
    const struct {
        const char* name;
        std::int32_t origin, primaryDirection, primarySource, primarySourceDirection;
        const char *originText, *primaryText, *primarySourceText, *primarySourceDirectionText;
    } cases[] = {
        {"largest codes", 2, 5, 2, 5, "GeometricFeature", "MINUS_Z", "GeometricFeature", "MINUS_Z"},
        {"smallest codes", 0, 0, 0, 0, "ReferenceFrame", "PLUS_X", "ReferenceFrame", "PLUS_X"},
        {"one above", 3, 6, 3, 6, "ReferenceFrame", "PLUS_X", "ReferenceFrame", "PLUS_X"},
        {"undefined", -1, -1, -1, -1, "ReferenceFrame", "PLUS_X", "ReferenceFrame", "PLUS_X"},
        {"far off", 1 << 30, -7, 1 << 30, -7, "ReferenceFrame", "PLUS_X", "ReferenceFrame", "PLUS_X"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rigo::FrameSpec spec(false);
        spec.setOriginSource(c.origin).setOriginFeatureName(u"Face +X");
        spec.setAxis(Axis::Primary, {c.primaryDirection, c.primarySource, c.primarySourceDirection, u"Edge"});
        // The secondary axis has valid codes in every case, so a bad primary code must not disturb
        // it: 3 gives "MINUS_Y", 1 "CenterOfMassFrame" and 4 "PLUS_Z".
        spec.setAxis(Axis::Secondary, {3, 1, 4, u"Side"});
        const Json frame = frameOf(spec, dax::NqId("F1"));
        EXPECT_EQ(frame.at("name"), "");
        EXPECT_EQ(frame.at("originSource"), c.originText);
        // The feature names are written in every case, including those where the source falls back
        // to "ReferenceFrame".
        EXPECT_EQ(frame.at("originFeatureName"), "Face +X");
        EXPECT_EQ(frame.at("primaryAxis"), c.primaryText);
        EXPECT_EQ(frame.at("primaryAxisSource"), c.primarySourceText);
        EXPECT_EQ(frame.at("primaryAxisSourceDir"), c.primarySourceDirectionText);
        EXPECT_EQ(frame.at("primaryAxisFeatureName"), "Edge");
        EXPECT_EQ(frame.at("secondaryAxis"), "MINUS_Y");
        EXPECT_EQ(frame.at("secondaryAxisSource"), "CenterOfMassFrame");
        EXPECT_EQ(frame.at("secondaryAxisSourceDir"), "PLUS_Z");
        EXPECT_EQ(frame.at("secondaryAxisFeatureName"), "Side");
    }
}

// The quaternion (half, 0, 0, half) has the cosine of half the angle first, so it is a quarter
// turn about z. The translation's y is along * 2.0, that is 0.125 * 2 = 0.25.
TEST(FrameSpecToFrame, TheTransformIsEvaluatedAndARotationWithoutAxisIsAboutX)
{
    const Traced along(Variable{"along"});
    const double half = std::numbers::sqrt2 / 2;
    rigo::FrameSpec turned(true);
    turned.setName(u"tip").setFrameToRefTransform({{half, 0.0, 0.0, half}, Vector(1.0, along * 2.0, -3.0)});
    const Json frame = frameOf(turned, dax::NqId("F7"), {{Variable{"along"}, 0.125}});
    EXPECT_EQ(frame.at("name"), "tip");
    const Json& transform = frame.at("toRefTransform");
    EXPECT_EQ(xyz(transform.at("rotation").at("axis")), (std::array<double, 3>{0, 0, 1}));
    // The angle is computed from the quaternion and may differ in the last bits, so it is compared
    // with a small tolerance. The translation values are exact in binary and are compared as they
    // are.
    EXPECT_DOUBLE_EQ(transform.at("rotation").at("angle").get<double>(), std::numbers::pi / 2);
    EXPECT_EQ(xyz(transform.at("translation")), (std::array<double, 3>{1, 0.25, -3}));
    EXPECT_EQ(transform.at("scale"), 1.0);

    // No rotation (and a quaternion scaled away from unit length): the axis is zero.
    rigo::FrameSpec still(true);
    // The vector part is zero, so no axis can be derived from it; the result must be angle 0 about
    // x, although the scalar part is -2 and not 1.
    still.setFrameToRefTransform({{-2.0, 0.0, 0.0, 0.0}, Vector(0.0, 0.0, 0.0)});
    expectReferenceFrame(frameOf(still, dax::NqId("F8")), "F8");
}

// Malformed input never fails: each byte that is not part of a valid sequence becomes one U+FFFD,
// and its valid neighbours are kept. The truncated pair E2 82 gives two, the encoded surrogate ED
// A0 80 gives three, and "a", 80, "z" keeps both letters.
TEST(FrameSpecToFrame, IdsAreDecodedAsUtf8)
{
    const struct {
        const char* name;
        std::string bytes;
        std::u16string text;
    } cases[] = {
        {"ASCII", "F12", u"F12"},
        {"two-byte letters", "Rahmen \xc3\xa4\xc3\x9f", u"Rahmen \u00e4\u00df"},
        {"three bytes", "\xe2\x82\xac", u"\u20ac"},
        {"four bytes", "\xf0\x9f\x99\x82", u"\U0001F642"},
        {"a lone continuation byte", "a\x80z", u"a\ufffdz"},
        {"a byte that begins nothing", "\xff", u"\ufffd"},
        {"a truncated sequence", "\xe2\x82", u"\ufffd\ufffd"},
        {"an overlong form", "\xc0\xaf", u"\ufffd\ufffd"},
        {"an encoded surrogate", "\xed\xa0\x80", u"\ufffd\ufffd\ufffd"},
        {"empty", "", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(frameIdText(c.bytes), c.text);
    }
    // In the text the decoded id is the id's own UTF-8, the bytes that "removeFrame" carries.
    EXPECT_EQ(frameOf(rigo::FrameSpec(true), dax::NqId("Rahmen \xc3\xa4")).at("id"), "Rahmen \xc3\xa4");
}

} // namespace
} // namespace kel::gui::app::testing
