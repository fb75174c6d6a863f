// HandshakeTest.cpp - initializeScene, the ready handler and "sendMessage".
#include "GeneratorFixture.hpp"

#include <gmock/gmock.h>

#include <atomic>
#include <stdexcept>
#include <thread>

namespace kel::gui::app::testing {
namespace {

using ::testing::ElementsAre;

// Drives the start-up exchange between generator and viewer, with emit() playing the viewer. While
// waiting, initializeScene only subscribes to "ready"; the handler then sends the framed empty
// model on the stream and, if that succeeded, publishes "sendMessage". From then on
// initializeScene publishes "sendMessage" directly. The tests observe this through the stream, the
// published messages, the subscriber count and the errors collected from callbacks. SetUp writes
// the file before it makes the generator, since construction is when the file is read.
class Handshake : public GeneratorFixture {
protected:
    void SetUp() override
    {
        GeneratorFixture::SetUp();
        writeEmptyModel("scs");
        mGenerator = std::make_unique<HoopsSceneGenerator>(generatorId);
    }
    void TearDown() override
    {
        // The generator goes while the bus and its folder are still in place; the base then resets
        // the one and removes the other.
        mGenerator.reset();
        GeneratorFixture::TearDown();
    }

    static std::size_t readySubscribers() { return tolvar::loopback::subscriberCount(eventChannel("ready")); }

    std::unique_ptr<HoopsSceneGenerator> mGenerator;
};

TEST_F(Handshake, BeforeReadyOnlySubscribesThenReadySendsTheEmptyModelAndSendMessage)
{
    mGenerator->initializeScene();
    EXPECT_EQ(readySubscribers(), 1u);
    EXPECT_TRUE(tolvar::loopback::published().empty());
    EXPECT_TRUE(streamed().empty());

    tolvar::loopback::emit(eventChannel("ready"), "this payload is not read");
    EXPECT_THAT(streamed(), ElementsAre(framed("scs")));
    EXPECT_THAT(tolvar::loopback::published(), ElementsAre(sendMessage()));
    // An exception from the handler does not come out of emit(); it would be listed here.
    EXPECT_TRUE(tolvar::loopback::callbackErrors().empty());
}

TEST_F(Handshake, AfterReadyInitializeScenePublishesSendMessageAtOnceWithoutSubscribing)
{
    mGenerator->initializeScene();
    tolvar::loopback::emit(eventChannel("ready"), "");
    mGenerator->initializeScene();
    EXPECT_EQ(readySubscribers(), 1u);
    // One message comes from the ready handler, the other from the second initializeScene; the
    // model itself is not sent again.
    EXPECT_THAT(tolvar::loopback::published(), ElementsAre(sendMessage(), sendMessage()));
    EXPECT_THAT(streamed(), ElementsAre(framed("scs")));
}

TEST_F(Handshake, SecondInitializeSceneBeforeReadyReplacesTheSubscription)
{
    mGenerator->initializeScene();
    mGenerator->initializeScene();
    // Were both subscriptions alive, the single "ready" below would send the model and the message
    // twice.
    EXPECT_EQ(readySubscribers(), 1u);
    tolvar::loopback::emit(eventChannel("ready"), "");
    EXPECT_THAT(streamed(), ElementsAre(framed("scs")));
    EXPECT_THAT(tolvar::loopback::published(), ElementsAre(sendMessage()));
}

TEST_F(Handshake, EveryReadyEventRepeatsTheHandshake)
{
    mGenerator->initializeScene();
    tolvar::loopback::emit(eventChannel("ready"), "");
    // The subscription survives the first event, so a viewer that announces itself again gets the
    // model anew.
    tolvar::loopback::emit(eventChannel("ready"), "");
    EXPECT_THAT(streamed(), ElementsAre(framed("scs"), framed("scs")));
    EXPECT_THAT(tolvar::loopback::published(), ElementsAre(sendMessage(), sendMessage()));
}

// The viewer is not told to initialise without the empty model: a failed or cancelled send leaves
// the generator waiting, the failure reaches the messaging library, and the next "ready" sends the
// empty model again.
TEST_F(Handshake, AFailedSendOfTheEmptyModelLeavesTheGeneratorWaitingUntilTheNextReady)
{
    mGenerator->initializeScene();
    // Each fault hits one send: the first "ready" meets the failure, the second the cancellation,
    // and the third goes through.
    tolvar::loopback::failNext(tolvar::loopback::Operation::send,
                               std::make_exception_ptr(std::runtime_error("viewer gone")));
    tolvar::loopback::emit(eventChannel("ready"), "");
    tolvar::loopback::cancelNext(tolvar::loopback::Operation::send);
    tolvar::loopback::emit(eventChannel("ready"), "");
    EXPECT_TRUE(streamed().empty());
    EXPECT_TRUE(tolvar::loopback::published().empty());
    EXPECT_THAT(tolvar::loopback::callbackErrors(), ElementsAre("viewer gone", "Future has been cancelled."));
    mGenerator->initializeScene();
    EXPECT_TRUE(tolvar::loopback::published().empty()) << "still waiting: no \"sendMessage\"";

    tolvar::loopback::emit(eventChannel("ready"), "");
    EXPECT_THAT(streamed(), ElementsAre(framed("scs")));
    EXPECT_THAT(tolvar::loopback::published(), ElementsAre(sendMessage()));
}

TEST_F(Handshake, FailedSubscriptionPropagatesAndPublishesNothing)
{
    tolvar::loopback::failNext(tolvar::loopback::Operation::subscribe,
                               std::make_exception_ptr(std::runtime_error("no subscription")));
    // Here the caller gets the error itself, as the subscription is made inside the call and not
    // in a callback.
    EXPECT_THROW(mGenerator->initializeScene(), std::runtime_error);
    EXPECT_EQ(readySubscribers(), 0u);
    EXPECT_TRUE(tolvar::loopback::published().empty());
}

// The flag is written on the bus thread and read on the host's while both run.
TEST_F(Handshake, ReadyOnTheBusThreadWhileTheHostKeepsInitialising)
{
    // Subscribes before the thread starts, so the first events already have a handler.
    mGenerator->initializeScene();
    std::atomic<bool> viewerDone{false};
    std::thread viewer([&] {
        for (int i = 0; i < 50; ++i) {
            tolvar::loopback::emit(eventChannel("ready"), "");
        }
        viewerDone = true;
    });
    while (!viewerDone) {
        mGenerator->initializeScene();
    }
    viewer.join();
    // How many handshakes and direct calls took place depends on timing, so the last call is
    // checked against counts taken after the join, not against fixed numbers.
    const std::size_t before = tolvar::loopback::published().size();
    const std::size_t subscribers = readySubscribers();
    mGenerator->initializeScene();
    // Initialised by now: one more "sendMessage" and no new subscription.
    EXPECT_EQ(tolvar::loopback::published().size(), before + 1);
    EXPECT_EQ(tolvar::loopback::published().back(), sendMessage());
    EXPECT_EQ(readySubscribers(), subscribers);
    EXPECT_FALSE(streamed().empty());
}

} // namespace
} // namespace kel::gui::app::testing
