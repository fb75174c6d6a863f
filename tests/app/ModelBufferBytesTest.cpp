// ModelBufferBytesTest.cpp - the exact bytes of model buffers, held as digests.
//
// The writer and the element storage below it are tuned for speed; none of that may change a
// byte of what the viewer reads. Each case builds a model buffer the way the benchmark, the main
// job or the whole-road test does, or with values and texts at the edges of the JSON layout
// (-0.0, non-finite reals, escapes, surrogates), and compares its length and FNV-1a digest with
// those of the text written before the tuning. A difference means the text changed: when a
// change of the layout is meant, the new digests are what the failure prints.
#include "GeneratorFixture.hpp"

#include "GridMesh.hpp"

#include <kel/gui/app/HoopsRenderable.hpp>

#include <rigo/SimpleVisualProperties.hpp>
#include <rigo/geom/BoxGeometry.hpp>
#include <rigo/geom/CylinderGeometry.hpp>
#include <rigo/geom/MeshGeometry.hpp>
#include <rigo/geom/SphereGeometry.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace kel::gui::app::testing {
namespace {

using rigo::geom::Point3;
using rigo::geom::PolygonSet;
using vd_math::comp_trace::Traced;
using vd_math::comp_trace::Variable;
using Vector = spat3d::Vector3_T<Traced>;

struct Digest {
    std::size_t length;
    std::uint64_t fnv1a;
    friend bool operator==(const Digest&, const Digest&) = default;
};

Digest digestOf(const std::string& text)
{
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return {text.size(), hash};
}

std::string shown(const Digest& digest)
{
    char text[64];
    std::snprintf(text, sizeof text, "{%zu, 0x%016llxULL}", digest.length,
                  static_cast<unsigned long long>(digest.fnv1a));
    return text;
}

// The frame of the main job: placed at (x, y, z), turned by `angle` about z.
rigo::FrameSpec frameAt(const char16_t* name, double x, double y, double z, double angle = 0.0)
{
    return rigo::FrameSpec(true).setName(name).setFrameToRefTransform(
        {{std::cos(angle / 2), 0.0, 0.0, std::sin(angle / 2)}, Vector(x, y, z)});
}

// The frame of the whole-road test: a quarter turn about z, lifted by the variable "lift".
rigo::FrameSpec tip(const char16_t* name)
{
    const double half = std::numbers::sqrt2 / 2;
    return rigo::FrameSpec(true).setName(name).setFrameToRefTransform(
        {{half, 0.0, 0.0, half}, Vector(0.0, 0.0, Traced(Variable{"lift"}) * 2.0)});
}

std::shared_ptr<const rigo::geom::BRep> meshBrep(std::vector<rigo::geom::MeshSurface> surfaces,
                                                 std::vector<rigo::geom::BRepPoint> points = {},
                                                 std::vector<rigo::geom::MeshCurve> curves = {})
{
    return rigo::geom::getTriangulatedBrep(
        std::make_shared<rigo::geom::MeshGeometry>(std::move(surfaces), std::move(points), std::move(curves)));
}

// A renderable made as HoopsSceneGenerator::createRenderable makes it.
std::unique_ptr<HoopsRenderable> shapeRenderable(const rigo::geom::Geometry& geometry,
                                                 const Renderable::RenderSettingsTag& settings)
{
    const std::shared_ptr<const rigo::geom::Geometry> borrowed(std::shared_ptr<void>(), &geometry);
    return std::make_unique<HoopsRenderable>("g", rigo::geom::getTriangulatedBrep(borrowed), settings);
}

// The model buffer of the benchmark's surface of about `triangles` triangles.
std::string gridBuffer(std::size_t triangles)
{
    std::vector<rigo::geom::MeshSurface> surfaces;
    surfaces.push_back({{u"mesh", {}, u"", {}, u""}, bench::gridMesh(triangles)});
    HoopsRenderable renderable("bench", meshBrep(std::move(surfaces)), {});
    return renderable.getMeshDataBuffer();
}

// The main job's three parts at `density`: box, sphere and cylinder with their colours and frames.
std::string mainJobBuffer(int part, std::uint32_t density)
{
    Renderable::RenderSettingsTag settings;
    settings.tessellationParameter = density;
    const rigo::geom::BoxGeometry box(Vector(2.0, 1.0, 0.5));
    const rigo::geom::SphereGeometry sphere(0.75);
    const rigo::geom::CylinderGeometry cylinder(0.3, 1.5);
    std::unique_ptr<HoopsRenderable> renderable;
    switch (part) {
    case 0:
        renderable = shapeRenderable(box, settings);
        renderable->applyVisualProperties(rigo::SimpleVisualProperties({0.8, 0.2, 0.2, 1.0}), settings.bindings);
        (void)renderable->addFrame(frameAt(u"lid", 0.0, 0.0, 0.25), false);
        break;
    case 1:
        renderable = shapeRenderable(sphere, settings);
        renderable->applyVisualProperties(rigo::SimpleVisualProperties({0.2, 0.4, 0.9, 1.0}), settings.bindings);
        (void)renderable->addFrame(frameAt(u"pole", 0.0, 0.0, 0.75, std::numbers::pi / 2), false);
        break;
    default:
        renderable = shapeRenderable(cylinder, settings);
        renderable->applyVisualProperties(rigo::SimpleVisualProperties({0.2, 0.7, 0.3, 0.8}), settings.bindings);
        (void)renderable->addFrame(frameAt(u"top", 0.0, 0.0, 0.75), false);
        (void)renderable->addFrame(frameAt(u"bottom", 0.0, 0.0, -0.75, std::numbers::pi), false);
        break;
    }
    return renderable->getMeshDataBuffer();
}

// The whole-road test's box (density 2, "lift" bound, red, one or two tip frames) and sphere.
std::string wholeRoadBox(bool withThirdFrame)
{
    Renderable::RenderSettingsTag settings;
    settings.tessellationParameter = 2;
    settings.bindings = {{Variable{"lift"}, 0.5}};
    const rigo::geom::BoxGeometry box(Vector(1.0, 2.0, 3.0));
    const auto renderable = shapeRenderable(box, settings);
    (void)renderable->addFrame(tip(u"tip"), false);
    renderable->applyVisualProperties(rigo::SimpleVisualProperties({0.8, 0.1, 0.1, 1.0}), {});
    if (withThirdFrame) {
        const dax::NqId second = renderable->addFrame(tip(u"second"), false);
        renderable->removeFrame(second);
        (void)renderable->addFrame(tip(u"third"), false);
    }
    return renderable->getMeshDataBuffer();
}

std::string wholeRoadSphere()
{
    Renderable::RenderSettingsTag settings;
    settings.tessellationParameter = 3;
    const rigo::geom::SphereGeometry sphere(0.5);
    return shapeRenderable(sphere, settings)->getMeshDataBuffer();
}

// Reals at the edges of the layout: signed zeros, non-finite values, the extremes of a double.
std::string edgeValuesBuffer()
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<Point3> vertices = {{-0.0, 0.0, -0.0},
                                          {nan, inf, -inf},
                                          {std::numeric_limits<double>::denorm_min(),
                                           std::numeric_limits<double>::max(), -std::numeric_limits<double>::min()},
                                          {0.1, 1e21, 1e-7},
                                          {-nan, 123456789012345680.0, 2.5}};
    const std::vector<Point3> normals = {{-0.0, -0.0, 1.0}, {0, 0, -1}, {nan, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    PolygonSet polygons(vertices, normals, {{0, 1, 2}, {2, 3, 4, 0}, {4, 4, 4}},
                        {{-0.0, 0.0, -1.0}, {inf, 0, 0}, {0, 0, 1}});
    rigo::geom::FeatureDescription edge{u"edge", Vector(-0.0, nan, inf), u"zero", Vector(0.0, -0.0, -inf), u"dir"};
    const Traced negativeZero(Variable{"z"});
    auto brep =
        meshBrep({{edge, std::move(polygons)}}, {rigo::geom::BRepPoint(edge, Vector(-0.0, negativeZero * 1.0, -inf))},
                 {{edge, {{-0.0, -0.0, -0.0}, {nan, inf, 1e300}}, false}});
    Renderable::RenderSettingsTag settings;
    settings.bindings = {{Variable{"z"}, -0.0}};
    HoopsRenderable renderable("g", std::move(brep), settings);
    renderable.applyVisualProperties(rigo::SimpleVisualProperties({-0.0, 0.0, 1.0, 0.5}), {});
    (void)renderable.addFrame(rigo::FrameSpec(true).setName(u"turned").setFrameToRefTransform(
                                  {{-1.0, 0.0, -0.0, 0.0}, Vector(-0.0, 0.0, -0.0)}),
                              false);
    return renderable.getMeshDataBuffer();
}

// Names that need escapes: quotes, backslashes, control characters, non-ASCII text, a character
// beyond the basic plane, and unpaired surrogates on either side.
std::string oddTextsBuffer()
{
    const std::u16string odd = u"q\"b\\s/\b\f\n\r\t\x01\x1f\x7f \u00e9\u20ac\U0001F600 \xD800x\xDC00 end\xD83D";
    const std::u16string empty;
    const std::vector<Point3> triangle = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    auto brep = meshBrep({{{odd, Vector(0.0, 0.0, 0.0), empty, Vector(0.0, 0.0, 1.0), std::u16string(u"\0nul", 4)},
                           PolygonSet(triangle, {}, {{0, 1, 2}}, {})},
                          {{empty, Vector(0.0, 0.0, 0.0), odd, Vector(0.0, 0.0, 1.0), odd}, PolygonSet()}},
                         {rigo::geom::BRepPoint({u"\xDBFF\xDFFF", Vector(1.0, 2.0, 3.0), u"\xDBFF",
                                                 Vector(0.0, 0.0, 1.0), u"p"},
                                                Vector(1.0, 2.0, 3.0))},
                         {{{u"\"", Vector(0.0, 0.0, 0.0), u"\\", Vector(0.0, 0.0, 1.0), u"\n"}, triangle, true}});
    HoopsRenderable renderable("g", std::move(brep), {});
    (void)renderable.addFrame(rigo::FrameSpec(true).setName(odd), false);
    (void)renderable.addFrame(dax::NqId("id \"with\" \\ quotes"), rigo::FrameSpec(true).setName(empty), true);
    return renderable.getMeshDataBuffer();
}

class ModelBufferBytes : public GeneratorFixture {};

TEST_F(ModelBufferBytes, TheTextOfEveryKnownBufferIsUnchanged)
{
    const struct {
        const char* name;
        std::function<std::string()> build;
        Digest expected;
    } cases[] = {
        {"grid of 2 triangles", [] { return gridBuffer(2); }, {1270, 0x4c1f79b75a6063bbULL}},
        {"grid of 200 triangles", [] { return gridBuffer(200); }, {33983, 0x613c7094ef6fa2e1ULL}},
        {"grid of 10,000 triangles", [] { return gridBuffer(10'000); }, {1677231, 0x746aadb2a866d63aULL}},
        {"main job box, density 8", [] { return mainJobBuffer(0, 8); }, {65042, 0x124153fc19469a4aULL}},
        {"main job sphere, density 8", [] { return mainJobBuffer(1, 8); }, {165996, 0xe1f8bd0e269f7f0cULL}},
        {"main job cylinder, density 8", [] { return mainJobBuffer(2, 8); }, {86853, 0xc568b82d18e4388fULL}},
        {"main job box, density 1", [] { return mainJobBuffer(0, 1); }, {7162, 0x225687750395feb2ULL}},
        {"main job sphere, density 21", [] { return mainJobBuffer(1, 21); }, {1205984, 0x02e8f7481de1e5eeULL}},
        {"main job cylinder, density 21", [] { return mainJobBuffer(2, 21); }, {556667, 0x22edbf9457bdb8c8ULL}},
        {"whole-road box", [] { return wholeRoadBox(false); }, {10166, 0xa0cad2ded811a053ULL}},
        {"whole-road box pushed again", [] { return wholeRoadBox(true); }, {10626, 0xaa697b96f76440a6ULL}},
        {"whole-road sphere", wholeRoadSphere, {20792, 0x75fea48a2f859761ULL}},
        {"signed zeros, non-finite and extreme reals", edgeValuesBuffer, {1986, 0xa92e63b61b81d1edULL}},
        {"texts with escapes and surrogates", oddTextsBuffer, {2375, 0x4819ec420d499087ULL}},
    };
    for (const auto& c : cases) {
        ::testing::internal::CaptureStdout(); // each build reports its time and size
        std::string text;
        try {
            text = c.build();
        } catch (...) {
            (void)::testing::internal::GetCapturedStdout();
            throw;
        }
        (void)::testing::internal::GetCapturedStdout();
        const Digest digest = digestOf(text);
        EXPECT_EQ(digest, c.expected) << c.name << ": the text is now " << shown(digest);
    }
}

} // namespace
} // namespace kel::gui::app::testing
