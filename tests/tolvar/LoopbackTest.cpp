// LoopbackTest.cpp - the in-process transport: records, delivery, release and faults.
#include <tolvar/binary/BinaryStream.hpp>
#include <tolvar/loopback.hpp>
#include <tolvar/message_service/MessageService.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace loopback = tolvar::loopback;
using tolvar::common::DataBuffer;
using tolvar::message_service::JsonMessage;
using tolvar::message_service::MessageService;
using tolvar::message_service::Subscription;
using ::testing::ElementsAre;

// A one-shot flag a thread can wait on.
class Signal {
public:
    // The flag is set under the mutex, so a waiter cannot miss it between testing the flag and
    // going to sleep. It is not lowered again, so a later await returns at once.
    void raise()
    {
        const std::lock_guard lock(mMutex);
        mRaised = true;
        mCondition.notify_all();
    }
    void await()
    {
        std::unique_lock lock(mMutex);
        // The predicate covers both a spurious wake-up and a raise that came before the await.
        mCondition.wait(lock, [this] { return mRaised; });
    }

private:
    std::mutex mMutex;
    std::condition_variable mCondition;
    bool mRaised = false;
};

class Loopback : public ::testing::Test {
protected:
    // The transport's records, subscriptions and pending faults are reached through free functions
    // and shared by all tests of the process, so each test starts from a reset and leaves nothing
    // to the next.
    void SetUp() override { loopback::reset(); }
    void TearDown() override { loopback::reset(); }

    static std::shared_ptr<MessageService> service(const std::string& name = "TestService")
    {
        // get waits for the creation and lets an injected failure or cancellation of it out as an
        // exception.
        return tolvar::message_service::createMessageService(name, {}).get();
    }
};

TEST_F(Loopback, RecordsCreatedServicesStreamsAndSends)
{
    auto first = service("First");
    auto second = service("Second");
    auto stream = tolvar::binary::experimental::createBinaryStream("Stream1", {}).get();
    // The length is given because the bytes contain zeros; the record below must hold all five of
    // them.
    DataBuffer bytes(std::string("Z\0\0\0\0", 5));
    auto sent = stream->send(bytes);
    EXPECT_EQ(sent.get().status, 0);
    stream->send(DataBuffer("second")).wait();

    EXPECT_THAT(loopback::createdServices(), ElementsAre("First", "Second"));
    EXPECT_THAT(loopback::createdStreams(), ElementsAre("Stream1"));
    EXPECT_THAT(loopback::streamed("Stream1"), ElementsAre(std::string("Z\0\0\0\0", 5), "second"));
    // Asking for a stream that was not created gives an empty list and raises nothing.
    EXPECT_TRUE(loopback::streamed("Other").empty());
}

// A buffer's own bytes may change after the send, a shared text never does: only the former is
// copied into the record.
TEST_F(Loopback, ASendRecordsACopyOfOwnBytesAndTheSharedTextItself)
{
    auto stream = tolvar::binary::experimental::createBinaryStream("Stream1", {}).get();
    DataBuffer owned("owned");
    stream->send(owned).wait();
    // Changes the sender's byte after the send; a record that still referred to this storage would
    // read "Owned" below.
    owned.data()[0] = 'O';
    const auto text = std::make_shared<const std::string>("shared");
    stream->send(DataBuffer(text)).wait();

    const auto records = loopback::streamedTexts("Stream1");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(*records[0], "owned");
    // Compares the pointers, not the texts: the record must hold the very string that was sent.
    EXPECT_EQ(records[1], text);
    EXPECT_THAT(loopback::streamed("Stream1"), ElementsAre("owned", "shared"));
    EXPECT_TRUE(loopback::streamedTexts("Other").empty());
}

TEST_F(Loopback, PublishCopiesThePayloadAndKeepsCallOrder)
{
    auto bus = service();
    {
        // The payload is destroyed at the end of this scope, before the records are read, so the
        // record has to own its bytes.
        DataBuffer payload("\"on\"");
        bus->publish("/a", payload);
    }
    bus->publish("/b", DataBuffer("\"off\""));
    EXPECT_THAT(loopback::published(),
                ElementsAre(loopback::Message{"/a", "\"on\""}, loopback::Message{"/b", "\"off\""}));
}

TEST_F(Loopback, EmitRunsCallbacksOnTheBusThreadInOrderBeforeReturning)
{
    auto bus = service();
    // Both vectors are written on the bus thread and read here without a lock, which works because
    // emit returns after the callbacks have run.
    std::vector<std::string> received;
    std::vector<std::thread::id> threads;
    auto subscription = bus->subscribe("/events",
                                       [&](const JsonMessage& message) {
                                           received.emplace_back(message.payload().view());
                                           threads.push_back(std::this_thread::get_id());
                                       })
                            .get();
    loopback::emit("/events", "1");
    ASSERT_EQ(received.size(), 1u); // emit returned after the callback
    loopback::emit("/events", "2");
    // An event on a channel without subscribers is no error, and emit still returns.
    loopback::emit("/elsewhere", "3");
    EXPECT_THAT(received, ElementsAre("1", "2"));
    EXPECT_NE(threads.at(0), std::this_thread::get_id());
    // Two separate events ran on one and the same thread, so callbacks of successive events do not
    // overlap.
    EXPECT_EQ(threads.at(0), threads.at(1));
    EXPECT_EQ(loopback::subscriberCount("/events"), 1u);
}

TEST_F(Loopback, PublishReachesSubscribersOfTheChannel)
{
    auto bus = service();
    std::vector<std::string> received;
    auto subscription =
        bus->subscribe("/shared", [&](const JsonMessage& message) { received.emplace_back(message.payload().view()); })
            .get();
    bus->publish("/shared", DataBuffer("\"hello\""));
    // Unlike emit, publish is not relied on to wait for delivery, so the queue is drained before
    // received is read.
    loopback::waitUntilDelivered();
    // The payload is JSON text and arrives as it was published, quotes included.
    EXPECT_THAT(received, ElementsAre("\"hello\""));
}

TEST_F(Loopback, CallbackExceptionsAreRecordedAndTheBusGoesOn)
{
    auto bus = service();
    int calls = 0;
    auto subscription = bus->subscribe("/failing",
                                       [&](const JsonMessage&) {
                                           if (++calls == 1) {
                                               throw std::runtime_error("handler failed");
                                           }
                                           // Not derived from std::exception and so without a
                                           // text; it is recorded as "unknown exception".
                                           throw 42;
                                       })
                            .get();
    loopback::emit("/failing", "{}");
    // Both emits return normally although the callback throws, and the first exception does not
    // end the subscription, so the second event still reaches it.
    loopback::emit("/failing", "{}");
    EXPECT_EQ(calls, 2);
    EXPECT_THAT(loopback::callbackErrors(), ElementsAre("handler failed", "unknown exception"));
}

TEST_F(Loopback, ReleasedSubscriptionNeverRunsAgain)
{
    auto bus = service();
    int calls = 0;
    auto subscription = bus->subscribe("/once", [&](const JsonMessage&) { ++calls; }).get();
    loopback::emit("/once", "");
    // The returned handle is what keeps the subscription alive; dropping it ends the subscription,
    // so a caller that ignores the handle gets no events.
    subscription.reset();
    EXPECT_EQ(loopback::subscriberCount("/once"), 0u);
    loopback::emit("/once", "");
    EXPECT_EQ(calls, 1);
}

TEST_F(Loopback, ReleaseWaitsForTheRunningCallback)
{
    auto bus = service();
    // The two signals hold the callback midway: entered tells that it has started, and proceed
    // lets it finish.
    Signal entered;
    Signal proceed;
    std::atomic<bool> finished{false};
    auto subscription = bus->subscribe("/slow",
                                       [&](const JsonMessage&) {
                                           entered.raise();
                                           proceed.await();
                                           finished = true;
                                       })
                            .get();
    // emit blocks until the callback is done, and the callback waits for this test, so the emit
    // needs a thread of its own.
    std::thread viewer([] { loopback::emit("/slow", ""); });
    // Without this wait the release could come before the callback starts, and the callback might
    // then not run at all.
    entered.await();
    bool finishedWhenReleased = false;
    std::thread releaser([&] {
        subscription.reset();
        // Read directly after reset has returned, so it is true when reset waited for the callback
        // to end. The test reads the copy after the join, which is why a plain bool will do.
        finishedWhenReleased = finished;
    });
    // Raised while the releaser may already be blocked in reset; raising it after joining the
    // releaser would deadlock, since reset waits for the callback and the callback for this
    // signal.
    proceed.raise();
    releaser.join();
    viewer.join();
    EXPECT_TRUE(finishedWhenReleased);
}

TEST_F(Loopback, CallbackMayReleaseItsOwnSubscriptionAndEmitMore)
{
    auto bus = service();
    // Declared ahead of the subscribe call so that the callback can name it; the callback first
    // runs at the emit below, after the handle has been assigned.
    std::shared_ptr<Subscription> subscription;
    std::vector<std::string> received;
    auto other =
        bus->subscribe("/second", [&](const JsonMessage& message) { received.emplace_back(message.payload().view()); })
            .get();
    subscription = bus->subscribe("/first",
                                  [&](const JsonMessage& message) {
                                      received.emplace_back(message.payload().view());
                                      subscription.reset();                 // does not wait on itself
                                      // This emit runs on the bus thread, which cannot wait for an
                                      // event it has to deliver itself, so here emit returns
                                      // before the delivery.
                                      loopback::emit("/second", "queued");  // queued behind this event
                                  })
                       .get();
    loopback::emit("/first", "a");
    // By now the first event has released the subscription, so "b" reaches nobody and is absent
    // from the result.
    loopback::emit("/first", "b");
    loopback::waitUntilDelivered();
    EXPECT_THAT(received, ElementsAre("a", "queued"));
}

struct FaultCase {
    loopback::Operation operation;
    const char* name;

    // GoogleTest finds this through argument-dependent lookup and prints the name in failure
    // messages instead of the struct's raw bytes.
    friend void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }
};

class LoopbackFault : public Loopback, public ::testing::WithParamInterface<FaultCase> {
protected:
    // Runs the operation under test and waits on its future with get.
    static void run(loopback::Operation operation)
    {
        // There is no default branch, so a compiler that checks enum switches can point out an
        // operation added later without a case here.
        switch (operation) {
        case loopback::Operation::createService:
            tolvar::message_service::createMessageService("Faulty", {}).get();
            return;
        case loopback::Operation::createStream:
            tolvar::binary::experimental::createBinaryStream("Faulty", {}).get();
            return;
        // Subscribing needs a service first. Faults and actions are kept per operation, so one set
        // for subscribe leaves this creation alone.
        case loopback::Operation::subscribe: service()->subscribe("/faulty", [](const JsonMessage&) {}).get(); return;
        // Sending likewise creates its stream first, so each run for send adds a created stream
        // even when the send itself fails.
        case loopback::Operation::send:
            tolvar::binary::experimental::createBinaryStream("Faulty", {}).get()->send(DataBuffer("x")).get();
            return;
        }
    }
};

TEST_P(LoopbackFault, InjectedFailureAndCancellationHitOnlyTheNextOperation)
{
    const loopback::Operation operation = GetParam().operation;
    loopback::failNext(operation, std::make_exception_ptr(std::runtime_error("injected")));
    try {
        run(operation);
        ADD_FAILURE() << "no failure";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "injected");
    }
    // The same operation again, with nothing armed: the failure was used up by the first run.
    EXPECT_NO_THROW(run(operation));

    loopback::cancelNext(operation);
    try {
        run(operation);
        ADD_FAILURE() << "no cancellation";
    } catch (const std::runtime_error& error) {
        // A cancelled operation has no error of its own; the text is the one that a cancelled
        // future raises from get.
        EXPECT_STREQ(error.what(), "Future has been cancelled.");
    }
    EXPECT_NO_THROW(run(operation));
}

// The action runs on the calling thread before the operation, and before its pending fault; it
// is used once, and one that raises stops the operation.
TEST_P(LoopbackFault, AnActionRunsOnceJustBeforeTheNextOperation)
{
    const loopback::Operation operation = GetParam().operation;
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<std::string> order;
    // The fault is armed from within the action, so it can hit this same operation only if pending
    // faults are looked up after the action has run.
    loopback::beforeNext(operation, [&] {
        EXPECT_EQ(std::this_thread::get_id(), caller);
        order.push_back("action");
        loopback::failNext(operation, std::make_exception_ptr(std::runtime_error("fault after the action")));
    });
    try {
        run(operation);
        order.push_back("completed");
    } catch (const std::runtime_error& error) {
        order.push_back(error.what());
    }
    // An action or fault that was not used up would show here, as a second "action" in order or as
    // an exception.
    EXPECT_NO_THROW(run(operation));
    EXPECT_THAT(order, ElementsAre("action", "fault after the action"));

    // The runs above have already recorded services and streams, so the checks below compare with
    // these counts and not with zero.
    const std::size_t servicesBefore = loopback::createdServices().size();
    const std::size_t streamsBefore = loopback::createdStreams().size();
    loopback::beforeNext(operation, [] { throw std::logic_error("no operation"); });
    // std::logic_error is not a std::runtime_error, so it cannot be mistaken for the earlier
    // fault; it has to reach the caller unchanged.
    EXPECT_THROW(run(operation), std::logic_error);
    // Checked for the matching operation alone: a run for subscribe creates its service before the
    // action raises, so the count of services rightly grows there, as that of streams does for
    // send.
    if (operation == loopback::Operation::createService) {
        EXPECT_EQ(loopback::createdServices().size(), servicesBefore);
    }
    if (operation == loopback::Operation::createStream) {
        EXPECT_EQ(loopback::createdStreams().size(), streamsBefore);
    }
    // An empty action is refused when it is set, not when the next operation would try to call it.
    EXPECT_THROW(loopback::beforeNext(operation, nullptr), std::invalid_argument);
}

// The last argument turns each case's name into the suffix of its test name, so names must be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Operations, LoopbackFault,
                         ::testing::Values(FaultCase{loopback::Operation::createService, "createService"},
                                           FaultCase{loopback::Operation::createStream, "createStream"},
                                           FaultCase{loopback::Operation::subscribe, "subscribe"},
                                           FaultCase{loopback::Operation::send, "send"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Loopback, ResetForgetsRecordsAndEndsSubscriptions)
{
    auto bus = service();
    int calls = 0;
    auto subscription = bus->subscribe("/kept", [&](const JsonMessage&) { ++calls; }).get();
    bus->publish("/x", DataBuffer("1"));
    // A fault and an action are left pending for service creation, so that the creation after the
    // reset shows whether either survived.
    loopback::failNext(loopback::Operation::createService, std::make_exception_ptr(std::runtime_error("pending")));
    bool acted = false;
    loopback::beforeNext(loopback::Operation::createService, [&] { acted = true; });
    loopback::reset();
    EXPECT_TRUE(loopback::published().empty());
    EXPECT_TRUE(loopback::createdServices().empty());
    EXPECT_EQ(loopback::subscriberCount("/kept"), 0u);
    // The test still holds its handle and the callback is still in scope, so calls staying at 0
    // comes from the reset alone.
    loopback::emit("/kept", "");
    EXPECT_EQ(calls, 0);
    // Creating a service would raise "pending" if the fault were still armed, and would set acted
    // if the action were.
    EXPECT_NO_THROW(service());
    EXPECT_FALSE(acted);
    subscription.reset(); // releasing a handle that reset already ended is harmless
}

} // namespace
