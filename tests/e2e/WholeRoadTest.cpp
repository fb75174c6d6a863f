// WholeRoadTest.cpp - a session from the handshake to re-pushing a cleared scene, with every
// model buffer and command payload read back and checked against what it was made from.
//
// The viewer's answers (and so the scene tree's pushes and the deferred sends) run on the
// messaging thread while the host goes on: the test also runs under ThreadSanitizer.
#include "GeneratorFixture.hpp"
#include "ModelJson.hpp"

#include <kel/gui/app/HoopsRenderable.hpp>
#include <kel/gui/app/VirtualSceneGraph.hpp>
#include <kel/tools/ScriptedViewer.hpp>

#include <dax/ustring.hpp>
#include <rigo/SimpleVisualProperties.hpp>
#include <rigo/geom/BoxGeometry.hpp>
#include <rigo/geom/SphereGeometry.hpp>

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace kel::gui::app::testing {
namespace {

using ::testing::ElementsAre;
using vd_math::comp_trace::Numeric;
using vd_math::comp_trace::Traced;
using vd_math::comp_trace::Variable;
using Color = rigo::Color<Numeric>;

// Checks one model buffer against the renderable, settings and colour it was written from.
void expectBufferOf(const std::string& text, const Renderable& renderable,
                    const Renderable::RenderSettingsTag& settings, const Color& color)
{
    // Where this function stops at an ASSERT, it returns to its caller, and the calling test goes
    // on with its next statement.
    const Json root = onlyRoot(text);
    EXPECT_EQ(root.at("@type"), "kel_gui_scenegraph.Renderable");
    EXPECT_EQ(root.at("name"), "XYZ");
    const auto brep = renderable.getBRep();

    const Json surfaces = entries(root, "surfaces");
    // The counts are asserted, not just expected, because the loop indexes the buffer and the
    // geometry with the same i.
    ASSERT_EQ(surfaces.size(), brep->numSurfaces());
    for (std::size_t i = 0; i < surfaces.size(); ++i) {
        SCOPED_TRACE("surface " + std::to_string(i));
        const Json& surface = surfaces.at(i);
        // The expected polygons are computed afresh with the bindings and tessellation parameter
        // of the push, so a buffer written with other settings shows up as a different vertex or
        // face count.
        const rigo::geom::PolygonSet polygons =
            brep->surface(i).triangulate(settings.bindings, settings.tessellationParameter);
        EXPECT_EQ(surface.at("name"), dax::ustring_to_utf8_string(brep->surface(i).name()));
        EXPECT_EQ(surface.at("vertices").size(), polygons.numVertices());
        // Normals are counted per vertex and once more per face: a surface of 4 vertices and 2
        // triangles must carry 6 of them. The flag checked next tells a reader that the face
        // normals are included.
        EXPECT_EQ(surface.at("normals").size(), polygons.numVertices() + polygons.numFaces());
        EXPECT_EQ(surface.at("hasFaceNormals"), true);
        ASSERT_EQ(surface.at("faces").size(), polygons.numFaces());
        for (std::size_t j = 0; j < polygons.numFaces(); ++j) {
            EXPECT_EQ(surface.at("faces").at(j).at("indices").get<std::vector<std::uint64_t>>(), polygons.faces()[j]);
        }
        // A surface without vertices has no back() to read. Otherwise the last vertex stands for
        // the list, compared exactly, without a tolerance, since a double must survive the way
        // through the text unchanged.
        if (polygons.numVertices() > 0) {
            const rigo::geom::Point3& last = polygons.vertices().back();
            EXPECT_EQ(xyz(surface.at("vertices").back()), (std::array<double, 3>{last[0], last[1], last[2]}));
        }
    }
    const Json points = entries(root, "points");
    ASSERT_EQ(points.size(), brep->numPoints());
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(points.at(i).at("name"), dax::ustring_to_utf8_string(brep->point(i).name()));
    }
    const Json curves = entries(root, "curves");
    ASSERT_EQ(curves.size(), brep->numCurves());
    for (std::size_t i = 0; i < curves.size(); ++i) {
        // Curves are compared by the length of their polyline, not by coordinates.
        EXPECT_EQ(curves.at(i).at("vertices").size(),
                  brep->curve(i).polyline(settings.bindings, settings.tessellationParameter).vertices().size());
    }
    EXPECT_EQ(
        root.at("color"),
        (Json{{"r", color.r().value()}, {"g", color.g().value()}, {"b", color.b().value()}, {"a", color.a().value()}}));

    const Json& frames = root.at("frames");
    const auto& ids = renderable.getFrameIds();
    const auto& specs = renderable.getFrames();
    // The buffer holds one frame more than the renderable lists: "Port" comes first, so the
    // renderable's frame k is entry k + 1. With two frames there are three entries, and ids[1] is
    // found at index 2.
    ASSERT_EQ(frames.size(), ids.size() + 1);
    EXPECT_EQ(frames.at(0).at("id"), "Port");
    for (std::size_t k = 0; k < ids.size(); ++k) {
        SCOPED_TRACE("frame " + std::to_string(k));
        const Json& frame = frames.at(k + 1);
        // The id is built from pointer and length, so the comparison does not rely on a
        // terminating null.
        EXPECT_EQ(frame.at("id"), std::string(ids[k].data(), ids[k].size()));
        EXPECT_EQ(frame.at("name"), dax::ustring_to_utf8_string(specs[k].name()));
        // The spec holds a traced transform; evaluating it with the settings' bindings gives plain
        // numbers. For tip() and lift = 0.5 the z translation becomes 0.5 * 2 = 1.
        const spat3d::Transform3_T<Numeric> transform(specs[k].frameToRefTransform(), settings.bindings);
        const Json& written = frame.at("toRefTransform");
        EXPECT_EQ(xyz(written.at("translation")),
                  (std::array<double, 3>{transform.translation.x.value(), transform.translation.y.value(),
                                         transform.translation.z.value()}));
        // The angle is the one number here that is allowed a difference, of 1e-15; the translation
        // and scale must match exactly.
        EXPECT_NEAR(written.at("rotation").at("angle").get<double>(), transform.rotation.angle().value(), 1e-15);
        EXPECT_EQ(written.at("scale"), 1.0);
    }
}

class WholeRoad : public GeneratorFixture {
protected:
    // The tree is built with this name and the expected clearScene payload is derived from it, so
    // both must use the same constant.
    static constexpr const char* treeName = "scene";

    // The frames of a part: one turned a quarter about z and moved by the variable "lift".
    static rigo::FrameSpec tip()
    {
        // Cosine and sine of 45 degrees, half of the quarter turn. As first and last component,
        // with the scalar part first, they make a unit quaternion about z.
        const double half = std::numbers::sqrt2 / 2;
        return rigo::FrameSpec(true).setName(u"tip").setFrameToRefTransform(
            {{half, 0.0, 0.0, half}, spat3d::Vector3_T<Traced>(0.0, 0.0, Traced(Variable{"lift"}) * 2.0)});
    }

    // Gives the streamed buffers without the handshake's empty model, which must come first, so it
    // can be called only after the handshake. The stream is cumulative: a later call returns the
    // earlier buffers again, with new ones behind them.
    std::vector<std::string> modelBuffers() const
    {
        std::vector<std::string> buffers = streamed();
        EXPECT_FALSE(buffers.empty());
        EXPECT_EQ(buffers.front(), framed("empty model bytes"));
        buffers.erase(buffers.begin());
        return buffers;
    }

    // Picks the payloads of one channel in the order in which they were recorded. Nothing is
    // consumed, so a second call still includes what an earlier one returned.
    static std::vector<std::string> publishedOn(const std::string& channel)
    {
        std::vector<std::string> payloads;
        for (const auto& message : tolvar::loopback::published()) {
            if (message.channel == channel) {
                payloads.push_back(message.payload);
            }
        }
        return payloads;
    }
};

TEST_F(WholeRoad, HandshakePushesFrameCommandsAndARepushedSceneCarryTheRenderablesAsWritten)
{
    // Generator, viewer and the channel names checked below share one id; with a different id the
    // viewer's answers would not belong to this generator.
    const auto generator = std::make_shared<HoopsSceneGenerator>(generatorId);
    const kel::tools::ScriptedViewer viewer(generatorId);
    VirtualSceneGraph tree(treeName, generator);

    Renderable::RenderSettingsTag boxSettings;
    boxSettings.tessellationParameter = 2;
    // Binds the variable that tip() leaves open. The frame translations expected below, z = 1,
    // follow from this value.
    boxSettings.bindings = {{Variable{"lift"}, 0.5}};
    const rigo::geom::BoxGeometry box(spat3d::Vector3_T<Traced>(1.0, 2.0, 3.0));
    ASSERT_TRUE(tree.createRenderable(0, &box, boxSettings));
    // The renderable is taken back from the tree, so frames and colour set through this pointer
    // are part of what the tree pushes later.
    const std::shared_ptr<Renderable> boxPart = tree.getRenderable(0);
    (void)boxPart->addFrame(tip(), false);
    // The same four numbers as in the visual properties on the next line; change them together.
    const Color red(0.8, 0.1, 0.1, 1.0);
    boxPart->applyVisualProperties(rigo::SimpleVisualProperties({0.8, 0.1, 0.1, 1.0}), {});

    Renderable::RenderSettingsTag sphereSettings;
    sphereSettings.tessellationParameter = 3;
    const rigo::geom::SphereGeometry sphere(0.5);
    // Created through the generator and not through the tree, so the tree does not push it: it
    // appears in the first round and is absent when the tree pushes its scene again.
    const std::shared_ptr<Renderable> spherePart = generator->createRenderable(1, &sphere, sphereSettings);
    // The sphere gets no visual properties, so this is the colour its buffer must carry by
    // default.
    const Color grey(0.7, 0.7, 0.7, 1.0);

    // Before the viewer is up: one push from the host and one from the tree's cleared scene wait.
    generator->pushToScene(0, spherePart, {});
    tree.pushToRealScene(true);
    // Waiting here gives the check its meaning: once the queued messages are delivered, an empty
    // stream shows that the pushes are held back and not merely late.
    tolvar::loopback::waitUntilDelivered();
    EXPECT_TRUE(streamed().empty());

    // The handshake: "ready", the empty model, "sendMessage", "initialized", the waiting buffers, "Iso".
    generator->initializeScene();
    viewer.becomeReady();
    tolvar::loopback::waitUntilDelivered();
    std::vector<std::string> buffers = modelBuffers();
    ASSERT_EQ(buffers.size(), 2u);
    // The waiting buffers leave in the order of their pushes: the host's sphere before the tree's
    // box.
    expectBufferOf(buffers[0], *spherePart, sphereSettings, grey);
    expectBufferOf(buffers[1], *boxPart, boxSettings, red);
    EXPECT_THAT(publishedOn(serverCommandChannel(generatorId, "setView")), ElementsAre("\"Iso\""));

    // Frame commands carry one-frame models and the id.
    const dax::NqId added = boxPart->addFrame(tip().setName(u"second"), true);
    // Takes the id that addFrame returned. With "second" gone, "tip" is the one added frame left
    // on the box.
    boxPart->removeFrame(added);
    const std::vector<std::string> addFrames = publishedOn(renderableCommandChannel(generatorId, "addFrames"));
    ASSERT_EQ(addFrames.size(), 1u);
    const Json frame = onlyRoot(addFrames[0]);
    EXPECT_EQ(frame.at("@type"), "kel_gui_scenegraph.Frame");
    // "tip" was the first frame added to this box, so the second one gets F2.
    EXPECT_EQ(frame.at("id"), "F2");
    EXPECT_EQ(frame.at("name"), "second");
    EXPECT_EQ(xyz(frame.at("toRefTransform").at("translation")), (std::array<double, 3>{0, 0, 1}));
    EXPECT_THAT(publishedOn(renderableCommandChannel(generatorId, "removeFrame")), ElementsAre("\"F2\""));

    // Clearing and pushing again: the viewer clears and answers, the tree pushes its scene anew.
    (void)boxPart->addFrame(tip().setName(u"third"), false);
    tree.pushToRealScene(true);
    // The viewer's answer and the tree's push run on the messaging thread; reading the stream
    // before they are through would miss the new buffer.
    tolvar::loopback::waitUntilDelivered();
    buffers = modelBuffers();
    // Two buffers from the first round and one new one, the box. A fourth would mean that the
    // sphere had been pushed again.
    ASSERT_EQ(buffers.size(), 3u);
    expectBufferOf(buffers[2], *boxPart, boxSettings, red);
    // "Port", "tip" and "third"; the removed "second" must not come back with the new push.
    EXPECT_EQ(onlyRoot(buffers[2]).at("frames").size(), 3u);
    // The payload is a JSON string, hence the quotes, and names the channel for the viewer's
    // answer. It is expected twice, once for each pushToRealScene(true).
    const std::string clearScene = "\"" + clearedSceneResponseChannel(treeName) + "\"";
    EXPECT_THAT(publishedOn(serverCommandChannel(generatorId, "clearScene")), ElementsAre(clearScene, clearScene));

    // Every payload on the channels is JSON, and no callback failed.
    for (const auto& message : tolvar::loopback::published()) {
        EXPECT_TRUE(Json::accept(message.payload)) << message.channel;
    }
    // Callbacks run on another thread, where an exception cannot reach the test; the transport
    // collects the errors and they are checked here.
    EXPECT_TRUE(tolvar::loopback::callbackErrors().empty());
}

} // namespace
} // namespace kel::gui::app::testing
