// main.cpp - the main job: a host pushes a scene to a scripted viewer and keeps what it received.
//
// The host builds three parts (a box, a sphere and a cylinder, each with its colour and frames),
// each in a scene tree of its own on one HoopsSceneGenerator: a scene tree holds one renderable
// per node, and a new tree has its root node only. It pushes every tree with
// pushToRealScene(true) before the viewer is up: the viewer clears its (still empty) scene and
// answers on each tree's response channel, each tree pushes its part, and the generator keeps
// the buffers until the viewer reports "initialized" after the handshake. Then a frame is added
// with its command. Every message and stream payload is printed as it goes; at the end every
// model buffer the viewer received is written to the output folder, one JSON file each, with a
// summary of the traffic, counted from the files as they are read back. Exits non-zero when the
// session goes wrong, and at once, before the session, when the output folder cannot be written.
#include "BufferSummary.hpp"
#include "Options.hpp"
#include "OutputFolder.hpp"

#include <kel/gui/app/HoopsRenderable.hpp>
#include <kel/gui/app/HoopsSceneGenerator.hpp>
#include <kel/gui/app/ViewerChannels.hpp>
#include <kel/gui/app/VirtualSceneGraph.hpp>
#include <kel/tools/ScriptedViewer.hpp>
#include <kel/tools/TrafficLog.hpp>

#include <rigo/SimpleVisualProperties.hpp>
#include <rigo/geom/BoxGeometry.hpp>
#include <rigo/geom/CylinderGeometry.hpp>
#include <rigo/geom/SphereGeometry.hpp>
#include <tolvar/loopback.hpp>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace scene_session {
namespace {

using kel::gui::app::HoopsSceneGenerator;
using kel::gui::app::Renderable;
using kel::gui::app::VirtualSceneGraph;
using vd_math::comp_trace::Traced;
using Vector = spat3d::Vector3_T<Traced>;

constexpr const char* generatorId = "demo";

struct Part {
    const char* name;
    std::shared_ptr<const rigo::geom::Geometry> geometry;
    rigo::Color<Traced> color;
    std::vector<rigo::FrameSpec> frames;
};

// A frame placed at `origin`, turned by `angle` about z.
rigo::FrameSpec frameAt(const char16_t* name, double x, double y, double z, double angle = 0.0)
{
    return rigo::FrameSpec(true).setName(name).setFrameToRefTransform(
        {{std::cos(angle / 2), 0.0, 0.0, std::sin(angle / 2)}, Vector(x, y, z)});
}

std::vector<Part> sceneParts()
{
    std::vector<Part> parts;
    parts.push_back({"box",
                     std::make_shared<rigo::geom::BoxGeometry>(Vector(2.0, 1.0, 0.5)),
                     {0.8, 0.2, 0.2, 1.0},
                     {frameAt(u"lid", 0.0, 0.0, 0.25)}});
    parts.push_back({"sphere",
                     std::make_shared<rigo::geom::SphereGeometry>(0.75),
                     {0.2, 0.4, 0.9, 1.0},
                     {frameAt(u"pole", 0.0, 0.0, 0.75, std::numbers::pi / 2)}});
    parts.push_back({"cylinder",
                     std::make_shared<rigo::geom::CylinderGeometry>(0.3, 1.5),
                     {0.2, 0.7, 0.3, 0.8},
                     {frameAt(u"top", 0.0, 0.0, 0.75), frameAt(u"bottom", 0.0, 0.0, -0.75, std::numbers::pi)}});
    return parts;
}

class Session {
public:
    explicit Session(Options options)
        : mOptions(std::move(options))
        , mTraffic(std::string("SceneGraphStream") + generatorId)
    {
    }

    int run()
    {
        step("host", "construct HoopsSceneGenerator(\"demo\"); the scripted viewer listens for its commands", [&] {
            mGenerator = std::make_shared<HoopsSceneGenerator>(generatorId);
            mViewer = std::make_unique<kel::tools::ScriptedViewer>(generatorId);
        });
        const std::string building =
            "build the parts, each in its scene tree, density " + std::to_string(mOptions.density);
        step("host", building.c_str(), [&] { buildScene(); });
        step("host", "pushToRealScene(true) on every tree: the viewer clears its scene and answers, the buffers wait",
             [&] {
                 for (const auto& tree : mTrees) {
                     tree->pushToRealScene(true);
                 }
             });
        step("host", "initializeScene(): waits for the viewer", [&] { mGenerator->initializeScene(); });
        step("viewer", "is ready: the empty model, \"sendMessage\", \"initialized\", the waiting buffers, \"Iso\"",
             [&] { mViewer->becomeReady(); });
        step("host", "addFrame(\"handle\", publish) on the box",
             [&] { (void)mTrees.front()->getRenderable(0)->addFrame(frameAt(u"handle", 1.0, 0.0, 0.0), true); });
        return finish();
    }

private:
    void buildScene()
    {
        for (const Part& part : sceneParts()) {
            Renderable::RenderSettingsTag settings;
            settings.tessellationParameter = mOptions.density;
            auto tree = std::make_unique<VirtualSceneGraph>(part.name, mGenerator);
            if (!tree->createRenderable(0, part.geometry.get(), settings)) {
                throw std::runtime_error(std::string("the scene tree refused the ") + part.name);
            }
            const std::shared_ptr<Renderable> renderable = tree->getRenderable(0);
            renderable->applyVisualProperties(rigo::SimpleVisualProperties(part.color), settings.bindings);
            for (const rigo::FrameSpec& frame : part.frames) {
                (void)renderable->addFrame(frame, false);
            }
            std::printf("  %-8s surfaces %zu, curves %zu, points %zu, frames %zu and the port frame\n", part.name,
                        renderable->getBRep()->numSurfaces(), renderable->getBRep()->numCurves(),
                        renderable->getBRep()->numPoints(), renderable->getFrames().size());
            mTrees.push_back(std::move(tree));
        }
    }

    void step(const char* who, const char* what, const std::function<void()>& action)
    {
        std::printf("== %-6s %s\n", who, what);
        std::fflush(stdout);
        action();
        // The viewer's answers run on the messaging thread; let them finish before looking.
        tolvar::loopback::waitUntilDelivered();
        std::fflush(stdout);
        mTraffic.printNew();
    }

    // The model buffers the viewer received: every stream payload after the framed empty model.
    // The transport's own records, not copies: each is the renderable's kept text.
    [[nodiscard]] static std::vector<std::shared_ptr<const std::string>> receivedModelBuffers()
    {
        std::vector<std::shared_ptr<const std::string>> buffers;
        for (auto& payload : tolvar::loopback::streamedTexts(std::string("SceneGraphStream") + generatorId)) {
            if (!payload->empty() && payload->front() == '{') {
                buffers.push_back(std::move(payload));
            }
        }
        return buffers;
    }

    // Counts each written file's figures, a line as each is read: the dense scenes take a while.
    [[nodiscard]] static std::vector<BufferSummary> readBack(const std::vector<std::filesystem::path>& files)
    {
        std::printf("== host   reads the model buffers back from the files\n");
        std::vector<BufferSummary> summaries;
        for (const auto& file : files) {
            summaries.push_back(summarizeFile(file));
            std::printf("  read %s\n", file.string().c_str());
            std::fflush(stdout);
        }
        return summaries;
    }

    int finish()
    {
        const std::vector<std::filesystem::path> files =
            writeModelBuffers(mOptions.outputFolder, receivedModelBuffers());
        const std::vector<BufferSummary> summaries = readBack(files);

        std::printf("\n== summary\n");
        std::map<std::string, std::size_t> commands;
        for (const auto& message : tolvar::loopback::published()) {
            ++commands[message.channel];
        }
        for (const auto& [channel, count] : commands) {
            std::printf("  %3zu x %s\n", count, channel.c_str());
        }
        std::size_t bytes = 0;
        for (std::size_t i = 0; i < files.size(); ++i) {
            bytes += summaries[i].bytes;
            std::printf("  model buffer %zu: %s\n           -> %s\n", i + 1, describe(summaries[i]).c_str(),
                        files[i].string().c_str());
        }
        const auto errors = tolvar::loopback::callbackErrors();
        for (const auto& error : errors) {
            std::printf("callback error: %s\n", error.c_str());
        }
        const std::size_t isoViews = commands[kel::gui::app::serverCommandChannel(generatorId, "setView")];
        const bool ok = errors.empty() && files.size() == mTrees.size() && isoViews == 1;
        std::printf("\n%s published, %s (%s) received and written to %s: %s\n",
                    counted(tolvar::loopback::published().size(), "message", "messages").c_str(),
                    counted(files.size(), "model buffer", "model buffers").c_str(),
                    counted(bytes, "byte", "bytes").c_str(), mOptions.outputFolder.string().c_str(),
                    ok ? "session complete" : "SESSION FAILED");
        return ok ? EXIT_SUCCESS : EXIT_FAILURE;
    }

    Options mOptions;
    kel::tools::TrafficLog mTraffic;
    std::shared_ptr<HoopsSceneGenerator> mGenerator;
    std::unique_ptr<kel::tools::ScriptedViewer> mViewer;
    std::vector<std::unique_ptr<VirtualSceneGraph>> mTrees;
};

} // namespace
} // namespace scene_session

int main(int argc, char** argv)
{
    // Every error line names the program as it was typed (scripts/run-example.sh passes its own name).
    const std::string program = argc > 0 ? argv[0] : "scene_session";
    scene_session::Options options;
    try {
        options = scene_session::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& error) {
        std::fprintf(stderr, "%s: %s\nTry '%s --help' for the options.\n", program.c_str(), error.what(),
                     program.c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s", scene_session::usage(program).c_str());
        return EXIT_SUCCESS;
    }
    try {
        scene_session::prepareOutputFolder(options.outputFolder);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), error.what());
        return 2;
    }
    try {
        return scene_session::Session(std::move(options)).run();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: session failed: %s\n", program.c_str(), error.what());
        return EXIT_FAILURE;
    }
}
