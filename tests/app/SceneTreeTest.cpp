// SceneTreeTest.cpp - VirtualSceneGraph on a generator of the tests' own and the loopback bus.
#include "FakeSceneGenerator.hpp"
#include "GeneratorFixture.hpp"

#include <kel/gui/app/HoopsRenderable.hpp>
#include <kel/gui/app/HoopsSceneGenerator.hpp>
#include <kel/gui/app/VirtualSceneGraph.hpp>

#include <rigo/geom/SphereGeometry.hpp>

#include <gmock/gmock.h>

#include <atomic>
#include <climits>
#include <stdexcept>
#include <thread>

namespace kel::gui::app::testing {
namespace {

using ::testing::ElementsAre;
using Color = VirtualSceneGraph::Color;

// The second segment is the name SetUp gives the tree, so the two must change together; otherwise
// the emitted answers reach no subscriber.
constexpr const char* responseChannel = "/VirtualSceneGraph/tree/sceneGraphResponses/clearedScene";

// Puts the tree on a generator that records its calls. A test reads what the tree asked for from
// calls() and pushes(), and plays the viewer by emitting on the response channel.
class SceneTree : public GeneratorFixture {
protected:
    void SetUp() override
    {
        // The base set-up runs first because constructing the tree already creates a message
        // service.
        GeneratorFixture::SetUp();
        mTree = std::make_unique<VirtualSceneGraph>("tree", mGenerator);
    }
    void TearDown() override
    {
        // Released here and not left to the destructor: mSphere is declared after mTree, so it
        // would be destroyed while the tree still existed. It also takes the tree's service away
        // before the base fixture is torn down.
        mTree.reset();
        GeneratorFixture::TearDown();
    }

    // Plays one answer from the viewer. The tests read pushes() straight after this returns,
    // without a further wait.
    static void viewerClearedTheScene() { tolvar::loopback::emit(responseChannel, "{}"); }

    std::shared_ptr<FakeSceneGenerator> mGenerator = std::make_shared<FakeSceneGenerator>();
    std::unique_ptr<VirtualSceneGraph> mTree;
    const rigo::geom::SphereGeometry mSphere{1.0};
};

TEST_F(SceneTree, ConstructionCreatesTheTreesOwnServiceAndSubscribesNothing)
{
    EXPECT_THAT(tolvar::loopback::createdServices(), ElementsAre("VirtualSceneGraph"));
    // The subscription belongs to pushToRealScene(true); a tree that is never pushed that way
    // listens to nothing.
    EXPECT_EQ(tolvar::loopback::subscriberCount(responseChannel), 0u);
    EXPECT_EQ(mTree->getSceneBackgroundColor(), Color(0.5, 0.5, 0.5, 1.0));
    // Arms only the next createService call. The constructor lets the error out, so a tree without
    // its service is never handed to the caller.
    tolvar::loopback::failNext(tolvar::loopback::Operation::createService,
                               std::make_exception_ptr(std::runtime_error("no service")));
    EXPECT_THROW(VirtualSceneGraph("other", mGenerator), std::runtime_error);
}

TEST_F(SceneTree, NodesAndTransformsAreNotStored)
{
    // The existing root, an index outside the tree and the largest index all get the same
    // ULONG_MAX, so the result can't be used as a node.
    for (const unsigned long parent : {0ul, 1ul, ULONG_MAX}) {
        EXPECT_EQ(mTree->createNode(parent), ULONG_MAX);
    }
    EXPECT_EQ(mTree->updateTransform(0, {}), 0);
    const double values[] = {1.0, 2.0};
    mTree->updateRenderables(values, values + 1);
    // Still one node: node 1 is outside the tree.
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(mTree->createRenderable(1, &mSphere, {}));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Invalid parent index 1.\n");
    // None of the calls above reaches the generator, the refused createRenderable included: the
    // parent index is checked first.
    EXPECT_TRUE(mGenerator->calls().empty());
}

TEST_F(SceneTree, RenderablesAreAttachedByNodeInsideTheTreeOnly)
{
    Renderable::RenderSettingsTag settings;
    settings.tessellationParameter = 3;
    EXPECT_TRUE(mTree->createRenderable(0, &mSphere, settings));
    EXPECT_EQ(mGenerator->lastGeometry(), &mSphere);
    // Held weakly, because a shared_ptr here would itself keep the first renderable alive and
    // expired() below could never be true.
    const std::weak_ptr<Renderable> first = mTree->getRenderable(0);
    EXPECT_TRUE(mTree->createRenderable(0, &mSphere, settings));
    EXPECT_TRUE(first.expired()); // replaced and released
    EXPECT_NE(mTree->getRenderable(0), nullptr);
    // Asking for a node outside the tree gives null, not an exception, and unlike createRenderable
    // it isn't a way to test an index for validity.
    EXPECT_EQ(mTree->getRenderable(5), nullptr);

    ::testing::internal::CaptureStdout();
    // The message prints the index as a signed number, so ULONG_MAX shows as -1.
    EXPECT_FALSE(mTree->createRenderable(ULONG_MAX, &mSphere, settings));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Invalid parent index -1.\n");
    // Two entries for three calls: the refused index did not get as far as the generator.
    EXPECT_THAT(mGenerator->calls(), ElementsAre("createRenderable 0 3", "createRenderable 0 3"));

    // The generator fails before the tree has replaced anything, so node 0 keeps its renderable.
    // The comparison below is by address, which a newly made replacement would not pass.
    mGenerator->failWith = [](const std::string&) { throw std::runtime_error("generator failed"); };
    const Renderable* attached = mTree->getRenderable(0).get();
    EXPECT_THROW(mTree->createRenderable(0, &mSphere, settings), std::runtime_error);
    EXPECT_EQ(mTree->getRenderable(0).get(), attached);
}

TEST_F(SceneTree, ViewFrameSelectionAndErrorOperationsGoToTheGenerator)
{
    std::u16string selected;
    // Each case pairs one call on the tree with the text the generator records for it. The colour
    // case shows only the first and last components, 0.25 and 0.75.
    const struct {
        std::function<void(VirtualSceneGraph&)> call;
        const char* expected;
    } cases[] = {
        {[](VirtualSceneGraph& t) { t.fitView(); }, "fitView"},
        {[](VirtualSceneGraph& t) { t.setView(u"Top"); }, "setView Top"},
        {[](VirtualSceneGraph& t) { t.zoomToRegion(true); }, "zoomToRegion on"},
        {[](VirtualSceneGraph& t) { t.createEditFrames(); }, "createEditFrames"},
        {[](VirtualSceneGraph& t) { t.displayFrames(false); }, "displayFrames off"},
        {[](VirtualSceneGraph& t) { t.activateSalientFeatureSelectionMode(true); },
         "activateSalientFeatureSelectionMode on"},
        {[&](VirtualSceneGraph& t) {
             // Writes to the test's local variable; the name checked after the loop arrives
             // through the tree's forwarding of this callback.
             t.invokeOnSelectedFeature([&](std::u16string name) { selected = std::move(name); });
         },
         "invokeOnSelectedFeature"},
        {[](VirtualSceneGraph& t) {
             t.showErrors({dax::Message("a"), dax::Message("b")});
         },
         "showErrors 2"},
        {[](VirtualSceneGraph& t) { t.clearErrors(); }, "clearErrors"},
        {[](VirtualSceneGraph& t) { t.setSceneBackgroundColor(Color(0.25, 0.0, 0.0, 0.75)); },
         "setSceneBackgroundColor 0.250000 0.750000"},
    };
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        c.call(*mTree);
        expected.emplace_back(c.expected);
    }
    // Comparing the whole list checks the order as well, and that no operation caused a second
    // call.
    EXPECT_EQ(mGenerator->calls(), expected);
    EXPECT_EQ(selected, u"Face +X");
    // The tree itself publishes nothing for these operations; any message to a viewer is the
    // generator's business.
    EXPECT_TRUE(tolvar::loopback::published().empty());
}

TEST_F(SceneTree, TheBackgroundIsStoredFirstAndSurvivesClearing)
{
    // The colour is stored before the generator is told, so the getter returns the new value
    // although the call threw.
    mGenerator->failWith = [](const std::string&) { throw std::runtime_error("viewer gone"); };
    EXPECT_THROW(mTree->setSceneBackgroundColor(Color(0.1, 0.2, 0.3, 1.0)), std::runtime_error);
    EXPECT_EQ(mTree->getSceneBackgroundColor(), Color(0.1, 0.2, 0.3, 1.0));
    // Must be cleared before createRenderable, which goes through the same generator and would
    // throw too.
    mGenerator->failWith = nullptr;

    ASSERT_TRUE(mTree->createRenderable(0, &mSphere, {}));
    const std::weak_ptr<Renderable> attached = mTree->getRenderable(0);
    mTree->clearSceneGraph();
    // Clearing releases the renderable at once: neither the tree nor the generator still holds it.
    EXPECT_TRUE(attached.expired());
    EXPECT_EQ(mTree->getSceneBackgroundColor(), Color(0.1, 0.2, 0.3, 1.0));
    EXPECT_TRUE(mTree->createRenderable(0, &mSphere, {})); // the new tree has its root again
}

TEST_F(SceneTree, PushWithoutClearingInitialisesThenPushesAtOnce)
{
    // With nothing attached the scene is still initialised, but there is no renderable to push.
    mTree->pushToRealScene(false);
    EXPECT_THAT(mGenerator->calls(), ElementsAre("initializeScene"));

    ASSERT_TRUE(mTree->createRenderable(0, &mSphere, {}));
    mTree->pushToRealScene(false);
    // The scene is initialised on every push, not just the first. The number after "pushToScene"
    // is the parent node, and the root has none, so it is ULONG_MAX.
    EXPECT_THAT(mGenerator->calls(), ElementsAre("initializeScene", "createRenderable 0 0", "initializeScene",
                                                 "pushToScene " + std::to_string(ULONG_MAX)));
    const auto pushes = mGenerator->pushes();
    // Fatal on purpose: pushes[0] is read below and must exist.
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(pushes[0].node, rigo::IndexTree::noNode); // the root's parent
    EXPECT_EQ(pushes[0].renderable, mTree->getRenderable(0));
    EXPECT_EQ(pushes[0].transform, Renderable::Transform()); // no stored transform: the identity
    // Pushing at once needs no answer from the viewer, so this path leaves no subscription behind.
    EXPECT_EQ(tolvar::loopback::subscriberCount(responseChannel), 0u);
}

TEST_F(SceneTree, PushAfterClearingWaitsForEveryAnswerOnTheResponseChannel)
{
    ASSERT_TRUE(mTree->createRenderable(0, &mSphere, {}));
    mTree->pushToRealScene(true);
    // This path asks for clearScene and does not call initializeScene. The request carries the
    // channel on which the viewer is to answer.
    EXPECT_THAT(mGenerator->calls(), ElementsAre("createRenderable 0 0", std::string("clearScene ") + responseChannel));
    EXPECT_TRUE(mGenerator->pushes().empty());
    EXPECT_EQ(tolvar::loopback::subscriberCount(responseChannel), 1u);

    // Two answers to one request give two pushes, because the subscription stays in place after it
    // has been used.
    viewerClearedTheScene();
    viewerClearedTheScene();
    ASSERT_EQ(mGenerator->pushes().size(), 2u);
    EXPECT_EQ(mGenerator->pushes()[1].renderable, mTree->getRenderable(0));

    // A second push replaces the subscription: one answer still pushes once.
    mTree->pushToRealScene(true);
    EXPECT_EQ(tolvar::loopback::subscriberCount(responseChannel), 1u);
    viewerClearedTheScene();
    // Two earlier pushes plus one. Had the old subscription survived beside the new one, this
    // answer would have pushed twice and made it four.
    EXPECT_EQ(mGenerator->pushes().size(), 3u);
    EXPECT_TRUE(tolvar::loopback::callbackErrors().empty());
}

TEST_F(SceneTree, AFailedSubscriptionKeepsTheEarlierOneAndClearsNothing)
{
    mTree->pushToRealScene(true);
    // Fails only the next subscribe, so the first pushToRealScene above is unaffected and its
    // subscription is the one counted below.
    tolvar::loopback::failNext(tolvar::loopback::Operation::subscribe,
                               std::make_exception_ptr(std::runtime_error("no subscription")));
    EXPECT_THROW(mTree->pushToRealScene(true), std::runtime_error);
    // The tree subscribes before it asks for clearScene, so a failed subscription ends the call
    // before the viewer is told to clear anything.
    EXPECT_EQ(mGenerator->calls().size(), 1u); // the first "clearScene" only
    EXPECT_EQ(tolvar::loopback::subscriberCount(responseChannel), 1u);
}

// A "clearScene" that fails leaves nothing of the call: its subscription goes, and the earlier one
// answers as before, pushing the scene once per answer.
TEST_F(SceneTree, AFailedClearSceneKeepsTheEarlierSubscriptionAnswering)
{
    ASSERT_TRUE(mTree->createRenderable(0, &mSphere, {}));
    mTree->pushToRealScene(true);
    // Fails clearScene alone; the push made by the later answer must still succeed for the count
    // below to mean anything.
    mGenerator->failWith = [](const std::string& operation) {
        if (operation.starts_with("clearScene")) {
            throw std::runtime_error("clearScene failed");
        }
    };
    EXPECT_THROW(mTree->pushToRealScene(true), std::runtime_error);
    EXPECT_EQ(tolvar::loopback::subscriberCount(responseChannel), 1u);
    viewerClearedTheScene();
    // Exactly one: two would mean that the failed call's subscription was still there, none that
    // the earlier one had been lost.
    EXPECT_EQ(mGenerator->pushes().size(), 1u);
    EXPECT_TRUE(tolvar::loopback::callbackErrors().empty());
}

TEST_F(SceneTree, AFailingPushInTheAnswerReachesTheMessagingLibrary)
{
    ASSERT_TRUE(mTree->createRenderable(0, &mSphere, {}));
    mTree->pushToRealScene(true);
    // Set after pushToRealScene, and for the push only, so the error arises inside the
    // subscription's callback and not in the host's own call.
    mGenerator->failWith = [](const std::string& operation) {
        if (operation == "pushToScene") {
            throw std::runtime_error("push failed");
        }
    };
    // The error doesn't come back through emit; the loopback bus keeps its text in
    // callbackErrors().
    viewerClearedTheScene();
    EXPECT_THAT(tolvar::loopback::callbackErrors(), ElementsAre("push failed"));
}

// The answer walks the tree on the messaging thread while the host keeps changing it: under
// ThreadSanitizer an unguarded read of the tree's maps is a reported race. Every push carries a
// live renderable, and no answer runs after the tree is gone.
TEST_F(SceneTree, AnswersWhileTheHostChangesTheTreeSeeAConsistentTree)
{
    mTree->pushToRealScene(true);
    // Atomic because the host thread writes it while the viewer thread reads it.
    std::atomic<bool> stop{false};
    std::thread viewer([&] {
        while (!stop) {
            viewerClearedTheScene();
        }
    });
    // Rounds 0, 3, 6 and so on up to 198 clear the tree, 67 of the 200, so answers can meet an
    // empty tree, a freshly filled one and one whose renderable is being replaced.
    for (int i = 0; i < 200; ++i) {
        mTree->createRenderable(0, &mSphere, {});
        if (i % 3 == 0) {
            mTree->clearSceneGraph();
        }
    }
    mTree.reset(); // releases the subscription while answers keep arriving
    // Set only after the reset, so that the tree is destroyed while the viewer thread is still
    // emitting.
    stop = true;
    viewer.join();
    // Read after the join, when no answer can add a push any more. The number of pushes depends on
    // scheduling and so isn't checked.
    for (const auto& push : mGenerator->pushes()) {
        EXPECT_NE(push.renderable, nullptr);
    }
    EXPECT_TRUE(tolvar::loopback::callbackErrors().empty());
    EXPECT_EQ(tolvar::loopback::subscriberCount(responseChannel), 0u);
}

// The tree on a real generator: every answer on the response channel sends the model buffers again.
class SceneTreeOnAViewer : public GeneratorFixture {
protected:
    void SetUp() override
    {
        GeneratorFixture::SetUp();
        mGenerator = std::make_shared<HoopsSceneGenerator>(generatorId);
        mTree = std::make_unique<VirtualSceneGraph>("tree", mGenerator);
        Renderable::RenderSettingsTag settings;
        settings.tessellationParameter = 2;
        // A fatal failure in SetUp makes GoogleTest skip the test body, which relies on node 0
        // having a renderable.
        ASSERT_TRUE(mTree->createRenderable(0, &mSphere, settings));
        (void)mTree->getRenderable(0)->addFrame(rigo::FrameSpec(true).setName(u"pole"), false);
    }
    void TearDown() override
    {
        // Tree first, since its subscription pushes into the generator; no answer can then arrive
        // while the generator is being let go. mSphere, declared last, also has to outlive the
        // tree.
        mTree.reset();
        mGenerator.reset();
        GeneratorFixture::TearDown();
    }

    // The bytes expected on the stream, taken from the renderable itself. Node 0 must hold a
    // HoopsRenderable: the cast's result is used without a null check.
    [[nodiscard]] std::string buffer() const
    {
        return std::dynamic_pointer_cast<HoopsRenderable>(mTree->getRenderable(0))->getMeshDataBuffer();
    }
    // Brings the generator to the state in which it streams: initializeScene first, then the
    // viewer's "ready" event. One stream, the empty model, has gone out when this returns.
    void viewerIsReady() const
    {
        mGenerator->initializeScene();
        tolvar::loopback::emit(eventChannel("ready"), "{}");
    }
    static void viewerClearedTheScene() { tolvar::loopback::emit(responseChannel, "{}"); }

    std::shared_ptr<HoopsSceneGenerator> mGenerator;
    std::unique_ptr<VirtualSceneGraph> mTree;
    const rigo::geom::SphereGeometry mSphere{1.0};
};

TEST_F(SceneTreeOnAViewer, EachClearedSceneAnswerSendsTheSceneAgain)
{
    viewerIsReady();
    mTree->pushToRealScene(true);
    // The payload is JSON, so the channel name is sent as a string with its quotes.
    EXPECT_EQ(tolvar::loopback::published().back(),
              (tolvar::loopback::Message{commandChannel("clearScene"), std::string("\"") + responseChannel + "\""}));
    ASSERT_EQ(streamed().size(), 1u) << "the empty model only, until the viewer has cleared its scene";

    viewerClearedTheScene();
    viewerClearedTheScene();
    const auto sent = streamed();
    // The empty model plus one buffer per answer, so the scene's own buffers start at index 1.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1], buffer());
    EXPECT_EQ(sent[2], sent[1]);
    EXPECT_TRUE(tolvar::loopback::callbackErrors().empty());
}

TEST_F(SceneTreeOnAViewer, AnAnswerBeforeInitialisationDefersTheBufferUntilInitialized)
{
    mTree->pushToRealScene(true);
    // The viewer has not been initialised yet, so nothing can be streamed; the buffer is held
    // back, not lost, as the later events show.
    viewerClearedTheScene();
    EXPECT_TRUE(streamed().empty());
    viewerIsReady();
    tolvar::loopback::emit(eventChannel("initialized"), "{}");
    const auto sent = streamed();
    // One answer, so one deferred buffer, after the model that "ready" brought.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1], buffer());
    // The "Iso" view is the last message published, after everything else the initialisation
    // sends.
    EXPECT_EQ(tolvar::loopback::published().back(), (tolvar::loopback::Message{commandChannel("setView"), "\"Iso\""}));
    EXPECT_TRUE(tolvar::loopback::callbackErrors().empty());
}

// The response channel is named inside the JSON of "clearScene": a tree whose name is not UTF-8
// cannot ask for a cleared scene, says that its name is what was refused, and leaves nothing
// behind: no subscription, so a message on that channel pushes nothing.
TEST_F(SceneTreeOnAViewer, ATreeWhoseNameIsNotUtf8CannotAskForAClearedScene)
{
    viewerIsReady();
    // Forgets the messages and the model that viewerIsReady caused, so the checks for emptiness
    // below concern this tree alone.
    tolvar::loopback::reset();
    // The byte 0xff occurs in no UTF-8 text. Construction and createRenderable accept such a name;
    // only the push that has to send it in JSON refuses.
    const std::string name = "tree\xff";
    VirtualSceneGraph tree(name, mGenerator);
    ASSERT_TRUE(tree.createRenderable(0, &mSphere, {}));
    try {
        tree.pushToRealScene(true);
        ADD_FAILURE() << "the push was made";
    } catch (const std::invalid_argument& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("the tree's name is not UTF-8"));
    }
    EXPECT_TRUE(tolvar::loopback::published().empty());
    EXPECT_EQ(tolvar::loopback::subscriberCount(clearedSceneResponseChannel(name)), 0u);
    tolvar::loopback::emit(clearedSceneResponseChannel(name), "{}");
    EXPECT_TRUE(streamed().empty());
    tree.pushToRealScene(false); // pushing without clearing needs no channel
    // The refused push did no harm to the generator: the same tree now streams its buffer once.
    EXPECT_EQ(streamed().size(), 1u);
}

} // namespace
} // namespace kel::gui::app::testing
