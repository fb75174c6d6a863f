// ConcurrentUseTest.cpp - the bridge used from the host's thread while the viewer keeps talking on
// the messaging thread. Under ThreadSanitizer (a CI build) an unguarded write is a reported race;
// every build checks that nothing is lost, torn or left subscribed.
#include "GeneratorFixture.hpp"

#include <kel/gui/app/HoopsRenderable.hpp>
#include <kel/gui/app/VirtualSceneGraph.hpp>

#include <rigo/SimpleVisualProperties.hpp>
#include <rigo/geom/MeshGeometry.hpp>
#include <zk/string/Utf.hpp>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <latch>
#include <map>
#include <thread>

namespace kel::gui::app::testing {
namespace {

using ::testing::Each;
using ::testing::Eq;

constexpr const char* treeName = "tree";

std::string responseChannel()
{
    return clearedSceneResponseChannel(treeName);
}

// One triangle: a model buffer cheap enough for a thousand pushes. The surface's name tells the
// buffers of renderables apart on the stream.
std::unique_ptr<rigo::geom::MeshGeometry> triangleGeometry(const std::u16string& surfaceName = u"top")
{
    using Vector = spat3d::Vector3_T<vd_math::comp_trace::Traced>;
    rigo::geom::PolygonSet triangle({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}}, {{0, 1, 2}},
                                    {{0, 0, 1}});
    std::vector<rigo::geom::MeshSurface> surfaces;
    surfaces.push_back({{surfaceName, Vector(0.25, 0.25, 0.0), u"centre", Vector(0.0, 0.0, 1.0), u"normal"}, triangle});
    return std::make_unique<rigo::geom::MeshGeometry>(std::move(surfaces));
}

using Json = nlohmann::json;

// The surface name of a model buffer on the stream.
std::string renderableOf(const Json& buffer)
{
    return buffer.at("roots").at(0).at("surfaces").at(0).at("name").get<std::string>();
}

// The viewer: threads that emit their channels' events in turn until stopped. Each emit returns
// once the event has been delivered, so `delivered` counts events whose callbacks have all run.
class Viewer {
public:
    Viewer(std::vector<std::string> channels, std::string payload, int threads)
    {
        for (int t = 0; t < threads; ++t) {
            mThreads.emplace_back([this, channels, payload, t] {
                for (std::size_t k = static_cast<std::size_t>(t); !mStop; ++k) {
                    tolvar::loopback::emit(channels[k % channels.size()], payload);
                    ++mDelivered;
                }
            });
        }
    }
    Viewer(const Viewer&) = delete;
    Viewer& operator=(const Viewer&) = delete;
    ~Viewer() { stop(); }

    // Stops and joins the threads; returns how many events were delivered.
    long stop()
    {
        mStop = true;
        for (auto& thread : mThreads) {
            if (thread.joinable()) {
                thread.join();
            }
        }
        return mDelivered;
    }

private:
    std::atomic<bool> mStop{false};
    std::atomic<long> mDelivered{0};
    std::vector<std::thread> mThreads;
};

class ConcurrentUse : public GeneratorFixture {
protected:
    const std::unique_ptr<rigo::geom::MeshGeometry> mGeometry = triangleGeometry();
};

// The tree's "clearedScene" answers push on the messaging thread while the host pushes the same
// renderable through the same generator: every push's buffer reaches the stream whole, after
// initialisation at once; before it, the renderable's newest buffer waits for "initialized".
TEST_F(ConcurrentUse, TreeAnswersWhileTheHostPushesLoseAndTearNothing)
{
    constexpr int hostPushes = 300;
    for (const bool initialisedFirst : {false, true}) {
        SCOPED_TRACE(initialisedFirst ? "after initialisation" : "before initialisation");
        tolvar::loopback::reset();
        auto generator = std::make_shared<HoopsSceneGenerator>(generatorId);
        VirtualSceneGraph tree(treeName, generator);
        ASSERT_TRUE(tree.createRenderable(0, mGeometry.get(), {}));
        const std::string buffer =
            std::dynamic_pointer_cast<HoopsRenderable>(tree.getRenderable(0))->getMeshDataBuffer();
        generator->initializeScene();
        if (initialisedFirst) {
            tolvar::loopback::emit(eventChannel("ready"), "");
        }
        tree.pushToRealScene(true);

        Viewer viewer({responseChannel()}, "\"\"", 1);
        for (int i = 0; i < hostPushes; ++i) {
            tree.pushToRealScene_();
        }
        const long answers = viewer.stop();

        if (!initialisedFirst) {
            EXPECT_EQ(tolvar::loopback::subscriberCount(eventChannel("initialized")), 1u);
            tolvar::loopback::emit(eventChannel("ready"), "");
            tolvar::loopback::emit(eventChannel("initialized"), "");
        }
        std::vector<std::string> sent = streamed();
        ASSERT_EQ(sent.size(), initialisedFirst ? 1 + hostPushes + static_cast<std::size_t>(answers) : 2);
        EXPECT_EQ(sent.front(), framed("empty model bytes"));
        sent.erase(sent.begin());
        EXPECT_THAT(sent, Each(Eq(buffer)));
        EXPECT_TRUE(tolvar::loopback::callbackErrors().empty());
    }
}

// The host adds, changes and removes frames and colours of a renderable held by a scene tree
// while the viewer's "clearedScene" answers rebuild it on the messaging thread. Frames are added
// as "frameN" under the id "FN" the solid hands out, a handful at a time, and removed oldest
// first: every state the host leaves has consecutive ids, each with its name. Each streamed
// buffer must show such a state (a read in the middle of a change shows torn or missing ids, and
// is a use after free under AddressSanitizer and a race under ThreadSanitizer).
TEST_F(ConcurrentUse, AnswersRebuildingARenderableWhileTheHostEditsItSeeEachEditWhole)
{
    constexpr int rounds = 150;
    constexpr int framesPerRound = 8;
    auto generator = std::make_shared<HoopsSceneGenerator>(generatorId);
    generator->initializeScene();
    tolvar::loopback::emit(eventChannel("ready"), "");
    VirtualSceneGraph tree(treeName, generator);
    ASSERT_TRUE(tree.createRenderable(0, mGeometry.get(), {}));
    const std::shared_ptr<Renderable> renderable = tree.getRenderable(0);
    tree.pushToRealScene(true);

    Viewer viewer({responseChannel()}, "\"\"", 1);
    const auto frameSpec = [](int number) {
        return rigo::FrameSpec(true).setName(u"frame" + zk::string::utf8_to_utf16(std::to_string(number)));
    };
    std::vector<double> greys = {0.7};
    int nextNumber = 1;
    for (int round = 0; round < rounds; ++round) {
        std::vector<std::pair<dax::NqId, int>> added;
        for (int k = 0; k < framesPerRound; ++k, ++nextNumber) {
            added.emplace_back(renderable->addFrame(frameSpec(nextNumber), true), nextNumber);
        }
        greys.push_back(round / static_cast<double>(rounds));
        renderable->applyVisualProperties(rigo::SimpleVisualProperties({greys.back(), 0.0, 0.0, 1.0}), {});
        for (const auto& [id, number] : added) {
            renderable->updateFrame(id, frameSpec(number), true);
            renderable->removeFrame(id);
        }
    }
    const long answers = viewer.stop();

    const std::vector<std::string> sent = streamed();
    ASSERT_EQ(sent.size(), 1 + static_cast<std::size_t>(answers));
    for (std::size_t i = 1; i < sent.size(); ++i) {
        SCOPED_TRACE("buffer " + std::to_string(i));
        const Json root = Json::parse(sent[i]).at("roots").at(0);
        const Json& frames = root.at("frames");
        ASSERT_EQ(frames.at(0).at("id"), "Port");
        int previous = 0;
        for (std::size_t k = 1; k < frames.size(); ++k) {
            const std::string id = frames.at(k).at("id").get<std::string>();
            ASSERT_TRUE(id.size() > 1 && id[0] == 'F') << "torn frame id \"" << id << '"';
            const int number = std::stoi(id.substr(1));
            EXPECT_EQ(frames.at(k).at("name"), "frame" + std::to_string(number));
            ASSERT_TRUE(previous == 0 || number == previous + 1) << "frames out of step";
            previous = number;
        }
        EXPECT_THAT(greys, ::testing::Contains(root.at("color").at("r").get<double>()));
    }
    EXPECT_TRUE(tolvar::loopback::callbackErrors().empty());
}

// A live host against a live viewer: on the host's thread, frames and colours change, renderables
// are pushed through the generator and through two scene trees, the trees ask for cleared scenes
// again and the generator is asked to initialise again, while on another thread the viewer sends
// "ready", "initialized" and the trees' "clearedScene" answers, from before the handshake on.
// Each round ends with every renderable pushed after its last change. Once the viewer has settled
// (one more "initialized"), every payload is valid JSON and the viewer's last buffer of each
// renderable is that renderable's current buffer: none was lost, none arrived after a newer one.
TEST_F(ConcurrentUse, ALiveHostAgainstALiveViewerEndsWithEveryRenderablesCurrentBuffer)
{
    constexpr int rounds = 60;
    auto generator = std::make_shared<HoopsSceneGenerator>(generatorId);
    generator->initializeScene();
    const std::vector<std::string> trees = {"left", "right"};
    std::vector<std::unique_ptr<rigo::geom::MeshGeometry>> geometries;
    std::vector<std::unique_ptr<VirtualSceneGraph>> sceneTrees;
    std::vector<std::shared_ptr<Renderable>> renderables;
    std::vector<std::string> channels = {eventChannel("ready"), eventChannel("initialized")};
    for (const std::string& name : trees) {
        geometries.push_back(triangleGeometry(zk::string::utf8_to_utf16(name)));
        sceneTrees.push_back(std::make_unique<VirtualSceneGraph>(name, generator));
        ASSERT_TRUE(sceneTrees.back()->createRenderable(0, geometries.back().get(), {}));
        renderables.push_back(sceneTrees.back()->getRenderable(0));
        sceneTrees.back()->pushToRealScene(true);
        channels.push_back(clearedSceneResponseChannel(name));
    }
    for (const char16_t* name : {u"host0", u"host1"}) {
        geometries.push_back(triangleGeometry(name));
        renderables.push_back(generator->createRenderable(0, geometries.back().get(), {}));
    }

    Viewer viewer(channels, "{}", 1);
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t r = 0; r < renderables.size(); ++r) {
            const std::shared_ptr<Renderable>& renderable = renderables[r];
            const dax::NqId id = renderable->addFrame(rigo::FrameSpec(true), round % 2 == 0);
            if (round % 3 == 0) {
                renderable->removeFrame(id);
            }
            const double grey = (round % 10) / 10.0;
            renderable->applyVisualProperties(rigo::SimpleVisualProperties({grey, 0.5, 0.5, 1.0}), {});
            if (r < sceneTrees.size()) {
                if (round % 7 == 0) {
                    sceneTrees[r]->pushToRealScene(true);
                }
                sceneTrees[r]->pushToRealScene_();
            } else {
                generator->pushToScene(0, renderable, {});
            }
        }
        if (round % 11 == 0) {
            generator->initializeScene();
        }
    }
    viewer.stop();
    tolvar::loopback::emit(eventChannel("initialized"), "{}");
    tolvar::loopback::waitUntilDelivered();

    std::map<std::string, std::string> lastBuffers;
    const std::string emptyModel = framed("empty model bytes");
    for (const std::string& payload : streamed()) {
        if (payload != emptyModel) {
            ASSERT_TRUE(Json::accept(payload));
            lastBuffers[renderableOf(Json::parse(payload))] = payload;
        }
    }
    for (const auto& message : tolvar::loopback::published()) {
        EXPECT_TRUE(Json::accept(message.payload)) << message.channel;
    }
    ASSERT_EQ(lastBuffers.size(), renderables.size()) << "a renderable never reached the viewer";
    for (const std::shared_ptr<Renderable>& renderable : renderables) {
        const std::string& current = std::dynamic_pointer_cast<HoopsRenderable>(renderable)->getMeshDataBuffer();
        const std::string name = renderableOf(Json::parse(current));
        EXPECT_TRUE(lastBuffers.at(name) == current)
            << "the viewer's last buffer of " << name << " is not its current one";
    }
    EXPECT_TRUE(tolvar::loopback::callbackErrors().empty());
}

// Generators with deferred pushes and a selection callback are destroyed while the viewer keeps
// sending "ready", "initialized" and "selectedFeature": no handler runs on a destroyed generator
// (a use after free under AddressSanitizer, a race under ThreadSanitizer) and none stays subscribed.
TEST_F(ConcurrentUse, GeneratorsDestroyedWhileEventsArriveLeaveNoHandlerBehind)
{
    Viewer viewer({eventChannel("ready"), eventChannel("initialized"), eventChannel("selectedFeature")},
                  R"({"feature":"Face1"})", 3);
    for (int i = 0; i < 300; ++i) {
        HoopsSceneGenerator generator(generatorId);
        generator.initializeScene();
        generator.invokeOnSelectedFeature([](std::u16string) {});
        const std::shared_ptr<Renderable> renderable = generator.createRenderable(0, mGeometry.get(), {});
        generator.pushToScene(0, renderable, {});
        generator.pushToScene(0, renderable, {});
        generator.invokeOnSelectedFeature([](std::u16string) {});
    }
    viewer.stop();
    EXPECT_TRUE(tolvar::loopback::callbackErrors().empty());
    for (const char* event : {"ready", "initialized", "selectedFeature"}) {
        EXPECT_EQ(tolvar::loopback::subscriberCount(eventChannel(event)), 0u) << event;
    }
}

// Eight threads make and destroy generators at once, half of them under one shared id, the first
// of them reading the empty model, while the viewer keeps sending events to those ids.
TEST_F(ConcurrentUse, ManyGeneratorsOnSeveralThreadsWhileEventsArrive)
{
    constexpr int threads = 8;
    constexpr int generatorsPerThread = 100;
    HoopsSceneGenerator::mEmptyStreamCacheData.clear();
    Viewer viewer({eventChannel("ready"), eventChannel("ready", "g0"), eventChannel("selectedFeature")},
                  R"({"feature":"F"})", 2);
    std::latch start(threads);
    std::vector<std::thread> hosts;
    for (int t = 0; t < threads; ++t) {
        hosts.emplace_back([&start, t] {
            const std::string id = t % 2 ? std::string(generatorId) : std::string("g").append(std::to_string(t));
            start.arrive_and_wait();
            for (int i = 0; i < generatorsPerThread; ++i) {
                HoopsSceneGenerator generator(id);
                generator.initializeScene();
                generator.invokeOnSelectedFeature([](std::u16string) {});
                generator.fitView();
            }
        });
    }
    for (auto& host : hosts) {
        host.join();
    }
    viewer.stop();
    EXPECT_EQ(cachedEmptyModel(), framed("empty model bytes"));
    EXPECT_TRUE(tolvar::loopback::callbackErrors().empty());
    EXPECT_EQ(tolvar::loopback::subscriberCount(eventChannel("ready")), 0u);
    EXPECT_EQ(tolvar::loopback::subscriberCount(eventChannel("ready", "g0")), 0u);
}

// Scene trees on real generators are torn down while their "clearedScene" answers, and the
// generators' "initialized" events, keep arriving: the tree releases its subscription, waiting for
// a running answer, before anything the answer reads goes.
TEST_F(ConcurrentUse, TreesTornDownWhileAnswersRun)
{
    Viewer viewer({responseChannel(), eventChannel("initialized")}, "\"\"", 2);
    for (int i = 0; i < 300; ++i) {
        auto generator = std::make_shared<HoopsSceneGenerator>(generatorId);
        auto tree = std::make_unique<VirtualSceneGraph>(treeName, generator);
        ASSERT_TRUE(tree->createRenderable(0, mGeometry.get(), {}));
        tree->pushToRealScene(true);
        tree.reset();
        generator.reset();
    }
    viewer.stop();
    EXPECT_TRUE(tolvar::loopback::callbackErrors().empty());
    EXPECT_EQ(tolvar::loopback::subscriberCount(responseChannel()), 0u);
    EXPECT_EQ(tolvar::loopback::subscriberCount(eventChannel("initialized")), 0u);
}

} // namespace
} // namespace kel::gui::app::testing
