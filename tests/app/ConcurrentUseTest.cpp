// ConcurrentUseTest.cpp - the bridge used from the host's thread while the viewer keeps talking on
// the messaging thread. Under ThreadSanitizer (a CI build) an unguarded write is a reported race;
// every build checks that nothing is lost, torn or left subscribed.
#include "GeneratorFixture.hpp"

#include <kel/gui/app/HoopsRenderable.hpp>
#include <kel/gui/app/VirtualSceneGraph.hpp>

#include <rigo/geom/MeshGeometry.hpp>

#include <gmock/gmock.h>

#include <atomic>
#include <latch>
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

// One triangle: a model buffer cheap enough for a thousand pushes.
std::unique_ptr<rigo::geom::MeshGeometry> triangleGeometry()
{
    using Vector = spat3d::Vector3_T<vd_math::comp_trace::Traced>;
    rigo::geom::PolygonSet triangle({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}}, {{0, 1, 2}},
                                    {{0, 0, 1}});
    std::vector<rigo::geom::MeshSurface> surfaces;
    surfaces.push_back({{u"top", Vector(0.25, 0.25, 0.0), u"centre", Vector(0.0, 0.0, 1.0), u"normal"}, triangle});
    return std::make_unique<rigo::geom::MeshGeometry>(std::move(surfaces));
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
// renderable through the same generator: every push's buffer reaches the stream whole, before
// initialisation as deferred buffers held by the one "initialized" handler, after it at once.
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
        ASSERT_EQ(sent.size(), 1 + hostPushes + static_cast<std::size_t>(answers));
        EXPECT_EQ(sent.front(), framed("empty model bytes"));
        sent.erase(sent.begin());
        EXPECT_THAT(sent, Each(Eq(buffer)));
        EXPECT_TRUE(tolvar::loopback::callbackErrors().empty());
    }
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
