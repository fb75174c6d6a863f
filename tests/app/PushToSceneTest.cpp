// PushToSceneTest.cpp - createRenderable, pushToScene, and the model buffers deferred until the
// viewer is initialised.
#include "FakeSceneGenerator.hpp"
#include "GeneratorFixture.hpp"

#include "ModelJson.hpp"

#include <kel/gui/app/HoopsRenderable.hpp>

#include <rigo/geom/BoxGeometry.hpp>
#include <tolvar/binary/BinaryStream.hpp>

#include <gmock/gmock.h>

#include <stdexcept>

namespace kel::gui::app::testing {
namespace {

using ::testing::ElementsAre;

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
    // A buffer that went out waits no more: a further "initialized" only sets the view.
    viewerInitialises();
    EXPECT_EQ(streamed().size(), 5u);
    EXPECT_EQ(setViews().size(), 2u);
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

// A renderable's buffers around the handshake: what waits, what goes out, and in which order.
class WaitingBuffers : public PushBuffers {
protected:
    [[nodiscard]] std::shared_ptr<HoopsRenderable> box()
    {
        return std::dynamic_pointer_cast<HoopsRenderable>(boxes(1)[0]);
    }
    static std::size_t framesIn(const std::string& buffer)
    {
        return Json::parse(buffer).at("roots")[0].at("frames").size();
    }
    static std::size_t streamedCount() { return streamed().size(); }
};

// Pushed again while waiting, a renderable keeps its place and only its newest buffer waits: the
// superseded text is let go at once, and "initialized" sends each renderable's buffer once.
TEST_F(WaitingBuffers, OnlyTheNewestBufferOfARenderableWaitsInTheOrderOfItsFirstPush)
{
    const auto made = boxes(2);
    const auto first = std::dynamic_pointer_cast<HoopsRenderable>(made[0]);
    mGenerator->pushToScene(0, first, {});
    const std::weak_ptr<const std::string> superseded = first->sharedMeshDataBuffer();
    mGenerator->pushToScene(0, made[1], {});
    (void)first->addFrame(rigo::FrameSpec(true), false);
    mGenerator->pushToScene(0, first, {});
    EXPECT_TRUE(superseded.expired()) << "a superseded buffer is still held";
    for (int i = 0; i < 50; ++i) {
        mGenerator->pushToScene(0, made[1], {});
    }
    EXPECT_EQ(initializedSubscribers(), 1u);

    viewerIsReady();
    viewerInitialises();
    const auto sent = streamed();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1], bufferOf(made[0]));
    EXPECT_EQ(framesIn(sent[1]), 2u);
    EXPECT_EQ(sent[2], bufferOf(made[1]));
    EXPECT_THAT(setViews(), ElementsAre(tolvar::loopback::Message{commandChannel("setView"), "\"Iso\""}));
}

// A push between "ready" and "initialized" goes out at once and takes the place of the
// renderable's waiting buffer; a later "initialized" (the generator asked again) sends nothing old.
TEST_F(WaitingBuffers, ABufferIsNeverSentAfterANewerOneOfTheSameRenderable)
{
    const auto renderable = box();
    mGenerator->pushToScene(0, renderable, {});
    viewerIsReady();
    (void)renderable->addFrame(rigo::FrameSpec(true), false);
    mGenerator->pushToScene(0, renderable, {});
    viewerInitialises();
    ASSERT_EQ(streamedCount(), 2u);
    EXPECT_EQ(framesIn(streamed().back()), 2u);

    (void)renderable->addFrame(rigo::FrameSpec(true), false);
    mGenerator->pushToScene(0, renderable, {});
    mGenerator->initializeScene();
    viewerInitialises();
    ASSERT_EQ(streamedCount(), 3u);
    EXPECT_EQ(framesIn(streamed().back()), 3u);
    EXPECT_EQ(streamed().back(), bufferOf(renderable));
    EXPECT_EQ(setViews().size(), 2u) << "each \"initialized\" sets the view";
}

// The viewer becomes ready and initialised while a push that found the generator waiting
// subscribes its handler: the push must still reach the viewer, at once.
TEST_F(WaitingBuffers, APushRacingTheHandshakeStillReachesTheViewer)
{
    const auto made = boxes(2);
    mGenerator->pushToScene(0, made[0], {});
    tolvar::loopback::beforeNext(tolvar::loopback::Operation::subscribe, [this] {
        viewerIsReady();
        viewerInitialises();
    });
    mGenerator->pushToScene(0, made[1], {});
    const auto sent = streamed();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1], bufferOf(made[0]));
    EXPECT_EQ(sent[2], bufferOf(made[1]));
    EXPECT_TRUE(tolvar::loopback::callbackErrors().empty());
}

// Once initialised, a push raises what its send raises, and leaves the renderable as it was.
TEST_F(WaitingBuffers, AFailedSendOfAPushIsRaisedAndChangesNothing)
{
    const auto renderable = box();
    viewerIsReady();
    viewerInitialises();
    const std::shared_ptr<const std::string> kept = renderable->sharedMeshDataBuffer();
    for (const bool cancelled : {false, true}) {
        SCOPED_TRACE(cancelled ? "cancelled" : "failed");
        if (cancelled) {
            tolvar::loopback::cancelNext(tolvar::loopback::Operation::send);
        } else {
            tolvar::loopback::failNext(tolvar::loopback::Operation::send,
                                       std::make_exception_ptr(std::runtime_error("stream down")));
        }
        try {
            mGenerator->pushToScene(0, renderable, {});
            ADD_FAILURE() << "the push returned normally";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), cancelled ? "Future has been cancelled." : "stream down");
        }
        EXPECT_EQ(streamedCount(), 1u);
        EXPECT_EQ(renderable->sharedMeshDataBuffer(), kept);
    }
    mGenerator->pushToScene(0, renderable, {});
    EXPECT_EQ(streamed().back(), bufferOf(renderable));
}

// Inside the "initialized" handler nobody can be told: a buffer whose send fails keeps waiting
// for the next "initialized", the others go out, the view is set, and the failure reaches the
// messaging library.
TEST_F(WaitingBuffers, AFailedSendOfAWaitingBufferWaitsForTheNextInitialized)
{
    const auto made = boxes(2);
    mGenerator->pushToScene(0, made[0], {});
    mGenerator->pushToScene(0, made[1], {});
    viewerIsReady();
    tolvar::loopback::failNext(tolvar::loopback::Operation::send,
                               std::make_exception_ptr(std::runtime_error("stream down")));
    viewerInitialises();
    auto sent = streamed();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1], bufferOf(made[1]));
    EXPECT_THAT(tolvar::loopback::callbackErrors(), ElementsAre("stream down"));
    EXPECT_EQ(setViews().size(), 1u);

    viewerInitialises();
    sent = streamed();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2], bufferOf(made[0]));
    viewerInitialises();
    EXPECT_EQ(streamedCount(), 3u) << "a buffer that went out waits no more";
}

} // namespace
} // namespace kel::gui::app::testing
