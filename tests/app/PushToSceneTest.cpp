// PushToSceneTest.cpp - createRenderable, pushToScene, and the model buffers deferred until the
// viewer is initialised.
#include "FakeSceneGenerator.hpp"
#include "GeneratorFixture.hpp"

#include "DeferredModelBuffers.hpp"

#include <kel/gui/app/HoopsRenderable.hpp>

#include <rigo/geom/BoxGeometry.hpp>
#include <tolvar/binary/BinaryStream.hpp>

#include <gmock/gmock.h>

#include <atomic>
#include <stdexcept>
#include <thread>

namespace kel::gui::app::testing {
namespace {

using ::testing::ElementsAre;
using tolvar::common::DataBuffer;

class CreateAndPush : public LiveGeneratorFixture {
protected:
    static std::size_t initializedSubscribers()
    {
        return tolvar::loopback::subscriberCount(eventChannel("initialized"));
    }
};

TEST_F(CreateAndPush, CreateRenderableBorrowsTheGeometryAndCarriesTheGeneratorsId)
{
    auto box = std::make_unique<rigo::geom::BoxGeometry>(spat3d::Vector3_T<vd_math::comp_trace::Traced>(1.0, 2.0, 3.0));
    Renderable::RenderSettingsTag settings;
    settings.tessellationParameter = 2;
    const std::shared_ptr<Renderable> renderable = mGenerator->createRenderable(12345, box.get(), settings);
    box.reset(); // the caller keeps ownership: the renderable must not need the geometry any more

    ASSERT_NE(std::dynamic_pointer_cast<HoopsRenderable>(renderable), nullptr);
    EXPECT_EQ(renderable.use_count(), 1);
    const auto brep = renderable->getBRep();
    ASSERT_EQ(brep->numSurfaces(), 6u);
    EXPECT_EQ(brep->surface(0).triangulate({}, 2).numFaces(), 8u);

    renderable->showPointsAndCurves(true);
    EXPECT_THAT(tolvar::loopback::published(),
                ElementsAre(
                    tolvar::loopback::Message{"/HoopsRenderable/g/serverCommands/showPointsAndCurves", "\"on\""}));
    EXPECT_THAT(tolvar::loopback::createdServices(), ElementsAre("HoopsSceneGenerator", "HoopsRenderable"));
}

TEST_F(CreateAndPush, CreateRenderableWithoutAGeometryRaisesAndCreatesNothing)
{
    EXPECT_THROW((void)mGenerator->createRenderable(0, nullptr, {}), std::invalid_argument);
    EXPECT_THAT(tolvar::loopback::createdServices(), ElementsAre("HoopsSceneGenerator"));
}

TEST_F(CreateAndPush, PushingNothingOrAForeignRenderableRaisesAndChangesNothing)
{
    for (const bool initialised : {false, true}) {
        SCOPED_TRACE(initialised ? "initialised" : "waiting");
        if (initialised) {
            mGenerator->initializeScene();
            tolvar::loopback::emit(eventChannel("ready"), "");
            tolvar::loopback::reset();
        }
        EXPECT_THROW(mGenerator->pushToScene(0, nullptr, {}), std::invalid_argument);
        EXPECT_THROW(mGenerator->pushToScene(0, std::make_shared<FakeRenderable>(), {}), std::invalid_argument);
        EXPECT_EQ(initializedSubscribers(), 0u);
        EXPECT_TRUE(tolvar::loopback::published().empty());
        EXPECT_TRUE(streamed().empty());
    }
}

// Renderables of three sizes of box, so that their buffers differ.
class PushBuffers : public CreateAndPush {
protected:
    std::vector<std::shared_ptr<Renderable>> boxes(int count)
    {
        std::vector<std::shared_ptr<Renderable>> made;
        for (int i = 1; i <= count; ++i) {
            const rigo::geom::BoxGeometry box(spat3d::Vector3_T<vd_math::comp_trace::Traced>(i, 1.0, 1.0));
            made.push_back(mGenerator->createRenderable(0, &box, {}));
        }
        return made;
    }
    static std::string bufferOf(const std::shared_ptr<Renderable>& renderable)
    {
        return std::dynamic_pointer_cast<HoopsRenderable>(renderable)->getMeshDataBuffer();
    }
    void viewerIsReady() const
    {
        mGenerator->initializeScene();
        tolvar::loopback::emit(eventChannel("ready"), "{}");
    }
    static void viewerInitialises() { tolvar::loopback::emit(eventChannel("initialized"), "{}"); }
    static std::vector<tolvar::loopback::Message> setViews()
    {
        std::vector<tolvar::loopback::Message> views;
        for (const auto& message : tolvar::loopback::published()) {
            if (message.channel == commandChannel("setView")) {
                views.push_back(message);
            }
        }
        return views;
    }
};

TEST_F(PushBuffers, AfterInitialisationEachPushSendsItsBufferAtOnceWithoutChangingTheView)
{
    viewerIsReady();
    const auto made = boxes(2);
    mGenerator->pushToScene(0, made[0], {});
    mGenerator->pushToScene(7, made[1], {});
    const auto sent = streamed();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], framed("empty model bytes"));
    EXPECT_EQ(sent[1], bufferOf(made[0]));
    EXPECT_EQ(sent[2], bufferOf(made[1]));
    EXPECT_NE(sent[1], sent[2]);
    EXPECT_TRUE(setViews().empty());
    EXPECT_EQ(initializedSubscribers(), 0u);
}

TEST_F(PushBuffers, PushesBeforeInitialisationWaitForTheViewerThenGoInPushOrderFollowedByIso)
{
    const auto made = boxes(3);
    for (const auto& renderable : made) {
        mGenerator->pushToScene(0, renderable, {});
    }
    EXPECT_TRUE(streamed().empty());
    EXPECT_EQ(initializedSubscribers(), 1u);

    viewerIsReady();
    ASSERT_EQ(streamed().size(), 1u) << "only the empty model until the viewer reports \"initialized\"";
    viewerInitialises();
    const auto sent = streamed();
    ASSERT_EQ(sent.size(), 4u);
    for (std::size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(sent[i + 1], bufferOf(made[i])) << "push " << i;
    }
    EXPECT_THAT(setViews(), ElementsAre(tolvar::loopback::Message{commandChannel("setView"), "\"Iso\""}));
    // Once initialised, a push goes out at once.
    mGenerator->pushToScene(0, made[0], {});
    EXPECT_EQ(streamed().size(), 5u);
    EXPECT_TRUE(tolvar::loopback::callbackErrors().empty());
}

// A model buffer is large: the stream gets the renderable's kept text itself, and a deferred push
// keeps the text it was given even when the renderable rebuilds its buffer meanwhile.
TEST_F(PushBuffers, APushSendsTheKeptTextItselfNotACopy)
{
    const auto box = std::dynamic_pointer_cast<HoopsRenderable>(boxes(1).front());
    mGenerator->pushToScene(0, box, {});
    const std::shared_ptr<const std::string> deferred = box->sharedMeshDataBuffer();
    (void)box->getMeshDataBuffer();
    ASSERT_NE(box->sharedMeshDataBuffer(), deferred);

    viewerIsReady();
    viewerInitialises();
    mGenerator->pushToScene(0, box, {});
    const auto records = tolvar::loopback::streamedTexts("SceneGraphStream" + std::string(generatorId));
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1], deferred);
    EXPECT_EQ(records[2], box->sharedMeshDataBuffer());
    EXPECT_EQ(*records[2], *deferred);
}

TEST_F(PushBuffers, AFailingModelBufferSendsAndSubscribesNothing)
{
    Renderable::RenderSettingsTag strict;
    strict.rethrowTriangulationErrors = true;
    const rigo::geom::BoxGeometry unbound(spat3d::Vector3_T<vd_math::comp_trace::Traced>(
        vd_math::comp_trace::Traced(vd_math::comp_trace::Variable{"width"}), 1.0, 1.0));
    const auto renderable = mGenerator->createRenderable(0, &unbound, strict);
    EXPECT_THROW(mGenerator->pushToScene(0, renderable, {}), std::exception);
    EXPECT_EQ(initializedSubscribers(), 0u);
    EXPECT_TRUE(streamed().empty());
}

// The deferral itself, on the loopback transport: handlers are subscribed as pushToScene does it.
class DeferredBuffers : public GeneratorFixture {
protected:
    void SetUp() override
    {
        GeneratorFixture::SetUp();
        mStream = tolvar::binary::experimental::createBinaryStream("SceneGraphStreamg", {}).get();
        mService = tolvar::message_service::createMessageService("HoopsSceneGenerator", {}).get();
    }
    void TearDown() override
    {
        mSubscriptions.clear();
        GeneratorFixture::TearDown();
    }

    // A push before initialisation: a new handler subscribed, then its buffer appended. The
    // previous handler is kept too when `keepPrevious`, as during the moment before the generator
    // releases it.
    void push(const std::string& text, bool keepPrevious = false)
    {
        const auto ticket = mBuffers->nextTicket();
        auto subscription =
            mService
                ->subscribe(eventChannel("initialized"),
                            makeInitializedHandler(mBuffers, ticket, mStream, [this] { ++mAfterSending; }))
                .get();
        mBuffers->append(std::make_shared<const DataBuffer>(text), ticket);
        if (!keepPrevious) {
            mSubscriptions.clear();
        }
        mSubscriptions.push_back(std::move(subscription));
    }

    static void viewerInitialises() { tolvar::loopback::emit(eventChannel("initialized"), "{}"); }

    std::shared_ptr<tolvar::binary::experimental::BinaryStream> mStream;
    std::shared_ptr<tolvar::message_service::MessageService> mService;
    std::shared_ptr<DeferredModelBuffers> mBuffers = std::make_shared<DeferredModelBuffers>();
    std::vector<std::shared_ptr<tolvar::message_service::Subscription>> mSubscriptions;
    std::atomic<int> mAfterSending{0};
};

TEST_F(DeferredBuffers, EveryBufferIsSentInPushOrderThenTheViewIsSetOnce)
{
    push("first");
    push("second");
    push("third");
    EXPECT_TRUE(streamed().empty());
    EXPECT_EQ(tolvar::loopback::subscriberCount(eventChannel("initialized")), 1u);

    viewerInitialises();
    EXPECT_THAT(streamed(), ElementsAre("first", "second", "third"));
    EXPECT_EQ(mAfterSending, 1);
    // Each further "initialized" sends them all again, as the viewer has been set up anew.
    viewerInitialises();
    EXPECT_EQ(streamed().size(), 6u);
    EXPECT_EQ(mAfterSending, 2);
}

TEST_F(DeferredBuffers, OnlyTheLatestHandlerSendsWhileAnEarlierOneIsStillSubscribed)
{
    push("first");
    push("second", true);
    EXPECT_EQ(tolvar::loopback::subscriberCount(eventChannel("initialized")), 2u);
    viewerInitialises();
    EXPECT_THAT(streamed(), ElementsAre("first", "second"));
    EXPECT_EQ(mAfterSending, 1);

    // A handler whose push has not appended yet is not current: the previous one still sends.
    const auto pending = mBuffers->nextTicket();
    tolvar::loopback::reset();
    const auto handler = makeInitializedHandler(mBuffers, pending, mStream, [this] { ++mAfterSending; });
    handler(tolvar::message_service::JsonMessage(DataBuffer("{}")));
    EXPECT_TRUE(streamed().empty());
}

TEST_F(DeferredBuffers, PushesWhileInitializedEventsArriveLoseNothing)
{
    push("0");
    std::atomic<bool> stop{false};
    std::thread viewer([&] {
        while (!stop) {
            viewerInitialises();
        }
    });
    constexpr int pushes = 50;
    for (int i = 1; i < pushes; ++i) {
        push(std::to_string(i));
    }
    stop = true;
    viewer.join();
    const std::size_t before = streamed().size();
    viewerInitialises();
    const std::vector<std::string> all = streamed();
    std::vector<std::string> expected;
    for (int i = 0; i < pushes; ++i) {
        expected.push_back(std::to_string(i));
    }
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), expected);
}

} // namespace
} // namespace kel::gui::app::testing
