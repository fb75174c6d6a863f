// AllocationFailureTest.cpp - the library's main operations with each of their allocations failing
// in turn (FailureSweep.hpp): each failure raises cleanly, leaves nothing behind and leaves the
// library working. The package's first use has a test program of its own (FirstUseFailureTest.cpp).
#include "FailureSweep.hpp"
#include "SilencedStandardOutput.hpp"

#include <kel/gui/app/HoopsRenderable.hpp>
#include <kel/gui/app/HoopsSceneGenerator.hpp>
#include <kel/gui/app/ViewerChannels.hpp>

#include <kel_gui_scenegraph/Frame.hpp>
#include <kel_gui_scenegraph/Renderable.hpp>
#include <kel_gui_scenegraph/Surface.hpp>
#include <kel_gui_scenegraph/Vector3.hpp>

#include <orv/ElementSequence.hpp>
#include <orv/Model.hpp>
#include <orv/ModelImpl.hpp>
#include <orv/Transaction.hpp>
#include <orv/io/JSONSerializer.hpp>
#include <orv/io/SerializationOutput.hpp>

#include <rigo/geom/MeshGeometry.hpp>
#include <tolvar/loopback.hpp>
#include <tolvar/message_service/MessageService.hpp>
#include <zk/filesystem/InstallPath.hpp>
#include <zk/string/Utf.hpp>

#include <boost/uuid/nil_generator.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace kel::gui::app::testing {
namespace {

using kel::testing::alloc::Attempt;
using kel::testing::alloc::SilencedStandardOutput;
using kel::testing::alloc::sweepAllocationFailures;
using vd_math::comp_trace::Traced;
using Vector = spat3d::Vector3_T<Traced>;

// Used both to construct the generators and to build the channel names, so that the tests listen
// where the generators publish: streamed() reads "SceneGraphStreamg".
constexpr const char* kId = "g";

// Two surfaces, a point and a curve: every kind of element of a model buffer.
std::unique_ptr<rigo::geom::MeshGeometry> makeGeometry()
{
    // One triangle in the plane z = 0, with an upward normal for each of its three vertices. Both
    // surfaces carry it and differ only in their name and in the second vector of their
    // description.
    const rigo::geom::PolygonSet triangle({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}},
                                          {{0, 1, 2}}, {{0, 0, 1}});
    std::vector<rigo::geom::MeshSurface> surfaces;
    surfaces.push_back({{u"top", Vector(0.25, 0.25, 0.0), u"c", Vector(0.0, 0.0, 1.0), u"n"}, triangle});
    surfaces.push_back({{u"bottom", Vector(0.25, 0.25, 0.0), u"c", Vector(0.0, 0.0, -1.0), u"n"}, triangle});
    std::vector<rigo::geom::BRepPoint> points;
    points.emplace_back(rigo::geom::FeatureDescription{u"corner", Vector(0.0, 0.0, 0.0), u"c", Vector(1.0, 0.0, 0.0),
                                                       u"d"},
                        Vector(0.0, 0.0, 0.0));
    std::vector<rigo::geom::MeshCurve> curves;
    // A line of two points from (0,0,0) to (1,0,0); the first vector of the description,
    // (0.5,0,0), is its midpoint.
    curves.push_back(
        {{u"edge", Vector(0.5, 0.0, 0.0), u"c", Vector(1.0, 0.0, 0.0), u"d"}, {{0, 0, 0}, {1, 0, 0}}, false});
    return std::make_unique<rigo::geom::MeshGeometry>(std::move(surfaces), std::move(points), std::move(curves));
}

// Copies the bytes of a cache shared by all generators. The copy stays valid as a reference value
// whatever happens to the cache later.
std::string framedEmptyModel()
{
    const auto& cache = HoopsSceneGenerator::mEmptyStreamCacheData;
    return {cache.begin(), cache.end()};
}

std::vector<std::string> streamed()
{
    return tolvar::loopback::streamed("SceneGraphStream" + std::string(kId));
}

// The tests share process-wide state, the install path and the loopback bus, so each one starts
// and ends by putting both into a known condition. GoogleTest makes a new fixture for each test,
// hence a new geometry too.
class AllocationFailure : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::unsetenv("KEL_INSTALL_PATH");
        zk::filesystem::set_install_path(zk::string::utf8_to_utf16(KEL_SOURCE_ROOT));
        // The tests compare exact lists of messages, so anything left on the bus by an earlier
        // test would make them fail.
        tolvar::loopback::reset();
        // The package's first use is swept on its own, one process per failure point.
        (void)kel_gui_scenegraph::Frame::metaClass();
    }
    void TearDown() override
    {
        // A test's local generators and renderables are destroyed before TearDown runs, so the bus
        // is cleared after their last use of it.
        tolvar::loopback::reset();
        zk::filesystem::set_install_path(u"");
    }

    // The geometry is passed as a raw pointer and remains the fixture's, which outlives the
    // generators and renderables local to a test. The cast gives access to the members that only
    // HoopsRenderable has, such as the frame commands.
    [[nodiscard]] std::shared_ptr<HoopsRenderable> renderableOf(HoopsSceneGenerator& generator) const
    {
        const Renderable::RenderSettingsTag settings;
        return std::dynamic_pointer_cast<HoopsRenderable>(generator.createRenderable(0, mGeometry.get(), settings));
    }

    // Declared first, so it is constructed before the geometry is made and destroyed after it, and
    // it covers SetUp, the test and TearDown.
    const SilencedStandardOutput mSilence;
    const std::unique_ptr<rigo::geom::MeshGeometry> mGeometry = makeGeometry();
};

// Sweeps one renderable that already has a text, so every failure strikes while there is something
// to lose.
TEST_F(AllocationFailure, AModelBufferKeepsThePreviousTextAndTheRetryGivesTheSameBuffer)
{
    HoopsSceneGenerator generator(kId);
    const auto renderable = renderableOf(generator);
    (void)renderable->addFrame(rigo::FrameSpec(true).setName(u"tip"), false);
    const std::string reference = renderable->getMeshDataBuffer();
    // reference is a copy, while kept is bound to what the call returns. Comparing the two after a
    // failure shows whether the text behind kept was touched.
    const std::string& kept = renderable->getMeshDataBuffer();
    std::string result;
    sweepAllocationFailures(
        "model buffer", [&] { result = renderable->getMeshDataBuffer(); },
        [&](const Attempt& attempt) {
            // After a failure result is not looked at: the assignment may not have happened, or
            // the copy into it may be what failed, and it can still hold the text of an earlier
            // attempt.
            if (attempt.failed()) {
                EXPECT_EQ(kept, reference) << "the kept text after a failure";
            } else {
                EXPECT_EQ(result, reference) << "the text of a run that raised nothing";
            }
            // The same renderable serves all attempts, so damage done by one failure would show
            // here or in a later attempt.
            EXPECT_EQ(renderable->getMeshDataBuffer(), reference) << "the retry";
        });
}

TEST_F(AllocationFailure, FrameCommandsPublishWholePayloadsAndKeepTheFramesConsistent)
{
    HoopsSceneGenerator generator(kId);
    const auto renderable = renderableOf(generator);
    const rigo::FrameSpec spec = rigo::FrameSpec(true).setName(u"frame");
    // Adds, updates and removes the same frame, so a run that succeeds ends with the frames it
    // started with.
    const auto commands = [&] {
        const dax::NqId id = renderable->addFrame(spec, true);
        renderable->updateFrame(id, spec, true);
        renderable->removeFrame(id);
    };
    const auto channels = [] {
        std::vector<std::string> names;
        for (const tolvar::loopback::Message& message : tolvar::loopback::published()) {
            names.push_back(message.channel);
        }
        return names;
    };
    commands();
    const std::vector<std::string> reference = channels();
    // One message for each of the three commands. The sweep compares against this list, so a wrong
    // count ends the test here.
    ASSERT_EQ(reference.size(), 3u);
    tolvar::loopback::reset();

    // Each attempt may stop after any command. If updateFrame fails before it publishes, sent has
    // one name and must match the first of the three in reference.
    sweepAllocationFailures("frame commands", commands, [&](const Attempt& attempt) {
        // A failed command has changed the solid, not published half a payload.
        EXPECT_EQ(renderable->getFrameIds().size(), renderable->getFrames().size());
        const std::vector<std::string> sent = channels();
        // Must come before std::equal, which is given no end for reference and would read past it
        // if sent were longer. A failed ASSERT leaves only this lambda, not the whole test.
        ASSERT_LE(sent.size(), reference.size());
        EXPECT_TRUE(std::equal(sent.begin(), sent.end(), reference.begin()));
        if (!attempt.failed()) {
            EXPECT_EQ(sent, reference);
        }
        for (const tolvar::loopback::Message& message : tolvar::loopback::published()) {
            EXPECT_TRUE(nlohmann::json::accept(message.payload)) << message.channel << ": " << message.payload;
        }
        // Iterates over a copy, because removeFrame changes the list of ids. A failure after
        // addFrame leaves its frame behind, and the retry and the next attempt need to start
        // without it.
        for (const dax::NqId& id : std::vector<dax::NqId>(renderable->getFrameIds())) {
            renderable->removeFrame(id);
        }
        // Drops the attempt's messages and those of the clean-up above, so that the retry is
        // compared with reference on its own.
        tolvar::loopback::reset();
        commands();
        EXPECT_EQ(channels(), reference) << "the retry";
        tolvar::loopback::reset();
    });
}

TEST_F(AllocationFailure, AGeneratorThatFailsToStartLeavesNoSubscriptionAndTheNextOneStarts)
{
    const std::string ready = clientCommandChannel(kId, "ready");
    // The generator lives only inside this lambda and is destroyed on success and by unwinding
    // alike, so a subscription found afterwards has outlived it. The emit plays the viewer's part
    // in the handshake.
    const auto start = [&] {
        HoopsSceneGenerator generator(kId);
        generator.initializeScene();
        tolvar::loopback::emit(ready, "");
    };
    // One undisturbed start comes first, so that the cached empty model is read after a generator
    // has been through its start.
    start();
    const std::string emptyModel = framedEmptyModel();
    ASSERT_FALSE(emptyModel.empty());
    tolvar::loopback::reset();

    sweepAllocationFailures("generator start", start, [&](const Attempt& attempt) {
        // Whatever failed, the bus's count of queued events matches what it queued.
        tolvar::loopback::waitUntilDelivered();
        // Counted before the late "ready" is sent, and after failed and successful attempts alike.
        EXPECT_EQ(tolvar::loopback::subscriberCount(ready), 0u) << "a ready subscription outlived its generator";
        if (!attempt.failed()) {
            EXPECT_EQ(streamed(), std::vector<std::string>{emptyModel});
        }
        // A late "ready" finds nobody listening.
        tolvar::loopback::emit(ready, "");
        EXPECT_TRUE(tolvar::loopback::callbackErrors().empty());
        // Removes what the attempt streamed; otherwise the retry below would find two models where
        // exactly one is expected.
        tolvar::loopback::reset();
        start();
        EXPECT_EQ(streamed(), std::vector<std::string>{emptyModel}) << "the next generator's handshake";
        tolvar::loopback::reset();
    });
}

// One generator takes all the pushes of the sweep and the bus is not reset in between, so the
// final list would also show a buffer that was sent too early.
TEST_F(AllocationFailure, APushBeforeInitializedIsKeptWholeOrNotAtAll)
{
    HoopsSceneGenerator generator(kId);
    const auto renderable = renderableOf(generator);
    const auto other = renderableOf(generator);
    const std::string reference = renderable->getMeshDataBuffer();
    // Pushed outside the sweep, so it has the first place in the order and the subscription to
    // "initialized" exists before any failure.
    generator.pushToScene(0, other, {});
    std::size_t pushed = 0;
    sweepAllocationFailures(
        "push before initialized", [&] { generator.pushToScene(0, renderable, {}); },
        [&](const Attempt& attempt) {
            if (!attempt.failed()) {
                ++pushed;
            }
            // Holds after failures and successes: a push neither adds a second subscription nor
            // loses the one that is there.
            EXPECT_EQ(tolvar::loopback::subscriberCount(clientCommandChannel(kId, "initialized")), 1u);
        });
    // Without a single successful push the renderable would not be waiting, and the list expected
    // below would be wrong.
    ASSERT_GT(pushed, 0u);
    tolvar::loopback::emit(clientCommandChannel(kId, "initialized"), "");
    // Repeated pushes of the same renderable do not add up: after five successful ones there are
    // still two messages, the other renderable's and this one's.
    EXPECT_EQ(streamed(), (std::vector<std::string>{other->getMeshDataBuffer(), reference}))
        << "each renderable's newest buffer, once, in the order of their first push";
    EXPECT_TRUE(tolvar::loopback::callbackErrors().empty());
}

TEST_F(AllocationFailure, ASelectedFeatureCallbackIsSubscribedWholeOrTheEarlierOneStays)
{
    HoopsSceneGenerator generator(kId);
    std::vector<std::u16string> delivered;
    // The viewer's side of the request: what the bus lists as published must have reached it.
    const std::string request = serverCommandChannel(kId, "getSelectedFeature");
    // Atomic because the callback may run on another thread. It is read only after
    // waitUntilDelivered, and it counts over the whole sweep, as requestsPublished does on a bus
    // that is never reset here.
    std::atomic<std::size_t> requestsReceived{0};
    const auto viewer = tolvar::message_service::createMessageService("viewer", {}).get();
    // The result is held in a local, so the subscription's handle lasts for the entire sweep.
    const auto listening =
        viewer->subscribe(request, [&](const tolvar::message_service::JsonMessage&) { ++requestsReceived; }).get();
    const auto requestsPublished = [&] {
        const std::vector<tolvar::loopback::Message> published = tolvar::loopback::published();
        // count_if returns a signed number; the cast makes it comparable with the unsigned
        // counter.
        return static_cast<std::size_t>(std::count_if(published.begin(), published.end(),
                                                      [&](const auto& message) { return message.channel == request; }));
    };
    // The generator is kept between attempts, so from the first success on, a failure happens
    // while an earlier callback is subscribed.
    sweepAllocationFailures(
        "selected feature",
        [&] { generator.invokeOnSelectedFeature([&](std::u16string name) { delivered.push_back(std::move(name)); }); },
        [&](const Attempt& attempt) {
            tolvar::loopback::waitUntilDelivered();
            EXPECT_EQ(requestsPublished(), requestsReceived.load());
            delivered.clear();
            // Taken before the emit, as it says how many deliveries that emit should cause.
            const std::size_t subscribers =
                tolvar::loopback::subscriberCount(clientCommandChannel(kId, "selectedFeature"));
            tolvar::loopback::emit(clientCommandChannel(kId, "selectedFeature"), R"({"feature":"F"})");
            // The vector holds subscribers copies of u"F": empty for 0, one entry for 1. So a
            // listed subscription has to be a working one, and the comparison relies on delivery
            // being finished when emit returns.
            EXPECT_EQ(delivered, std::vector<std::u16string>(subscribers, u"F"));
            EXPECT_LE(subscribers, 1u);
            if (!attempt.failed()) {
                EXPECT_EQ(subscribers, 1u);
            }
            EXPECT_TRUE(tolvar::loopback::callbackErrors().empty());
            delivered.clear();
        });
}

// The framework underneath: a transaction that changes an element and creates others is
// abandoned whole when any of its allocations fails. Each run starts with a fresh model, so that
// the change log grows inside the transaction, as it does in every new model buffer.
TEST_F(AllocationFailure, ATransactionIsAbandonedWholeWhenAnAllocationFails)
{
    namespace sg = kel_gui_scenegraph;
    // The whole model as JSON, used as a snapshot: two states count as equal when their texts are
    // equal.
    const auto text = [](const orv::Model& model) {
        std::string json;
        orv::io::SerializationOutput output = orv::io::SerializationOutput::forUTF8String(json);
        orv::io::JSONSerializer().serialize(model, output);
        return json;
    };
    // Declared outside the swept lambda, so that the check can still examine the model after an
    // exception has unwound the lambda.
    orv::Model model;
    sg::Renderable renderable;
    bool opened = false;
    const auto start = [&] {
        // Cleared before anything can fail. If creating the model or the renderable raises, opened
        // is false and the check does not compare a half-built state.
        opened = false;
        model = orv::Model::create(boost::uuids::nil_uuid(), orv::ModelConstellation(),
                                   orv::WorkQueueFactory(orv::DefaultWorkQueueFactory()));
        renderable = sg::Renderable::create(model, boost::uuids::nil_uuid());
        renderable->setName(u"before");
    };
    const auto release = [&] {
        renderable = sg::Renderable();
        model = orv::Model();
    };
    start();
    // Taken from a model that is then released, and later compared with other models, which works
    // because each is built by the same start().
    const std::string before = text(model);
    const std::size_t elementsBefore = model->getElementCount();
    release();

    sweepAllocationFailures(
        "transaction",
        [&] {
            start();
            // Set after start() and before beginTransaction, so a failure of beginTransaction
            // itself is judged as well.
            opened = true;
            // An exception destroys this object without a commit, and that has to undo everything
            // below. Being declared first, it is destroyed after the surface and vertex handles.
            orv::Transaction transaction = model->beginTransaction(false);
            renderable->setName(u"after");
            const sg::Surface surface = sg::Surface::create(model, boost::uuids::nil_uuid());
            surface->setName(u"new");
            const sg::Vector3 vertex = sg::Vector3::create(model, boost::uuids::nil_uuid());
            vertex->setX(1.0);
            // The vertex is attached to the surface before the surface is attached to the
            // renderable, so changes to both a new element and an existing one are in the log.
            surface->getVerticesMutable()->push_back(vertex);
            renderable->getSurfacesMutable()->push_back(surface);
            transaction.commit();
        },
        [&](const Attempt& attempt) {
            // There are three outcomes: a failure before the transaction has nothing to compare, a
            // failure after opened was set must leave the old text, element count and depth 0, and
            // a success must show the new state.
            if (attempt.failed() && opened) {
                EXPECT_EQ(text(model), before);
                EXPECT_EQ(model->getElementCount(), elementsBefore);
                EXPECT_EQ(model->getTransactionDepth(), 0u);
            } else if (!attempt.failed()) {
                EXPECT_EQ(renderable->getName(), u"after");
                EXPECT_EQ(renderable->getSurfaces()->size(), 1u);
            }
            // Runs for all outcomes, so no attempt's model is still alive when the next one
            // begins.
            release();
        });
}

} // namespace
} // namespace kel::gui::app::testing
