// FutureTest.cpp - the futures' outcomes, their error texts and the producer's rules.
#include <tolvar/Promise.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

using tolvar::Future;
using tolvar::Promise;

// Turns the outcome of an action into a text that can be compared. An exception of another type
// passes through and fails the test, and the fallback text matches none of the expected messages.
template <class Action>
std::string runtimeErrorOf(Action&& action)
{
    try {
        action();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "no std::runtime_error";
}

// Compared character by character with what the library raises, for a second get as well as for a
// get or then after a continuation was attached.
constexpr const char* alreadyRetrieved = "Future already returned it's value or has an associated continuation.";

TEST(Future, GetReturnsTheValueOnceAndWaitAnyNumberOfTimes)
{
    // A move-only value: get has to move it out of the state, which is why a second get has
    // nothing to return.
    Promise<std::unique_ptr<int>> promise;
    Future<std::unique_ptr<int>> future = promise.getFuture();
    promise.setValue(std::make_unique<int>(7));
    future.wait();
    future.wait();
    const std::unique_ptr<int> value = future.get();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(*value, 7);
    EXPECT_EQ(runtimeErrorOf([&] { future.get(); }), alreadyRetrieved);
    // Unlike a std::future, this one stays valid after get and can still be waited on; just the
    // value is gone.
    EXPECT_TRUE(future.valid());
    future.wait();
}

TEST(Future, InvalidFutureRefusesGetAndWait)
{
    Future<int> defaulted;
    Promise<int> promise;
    Future<int> source = promise.getFuture();
    const Future<int> moved(std::move(source));
    // Two ways to have no state: never given one, and moved from. Both must report it by an
    // exception, not by blocking.
    for (Future<int>* invalid : {&defaulted, &source}) {
        EXPECT_FALSE(invalid->valid());
        EXPECT_EQ(runtimeErrorOf([&] { invalid->get(); }), "Future state isn't valid!");
        EXPECT_EQ(runtimeErrorOf([&] { invalid->wait(); }), "Future state isn't valid!");
    }
    EXPECT_TRUE(moved.valid());
}

TEST(Future, StoredExceptionIsRethrownByGetButNotByWait)
{
    Promise<int> promise;
    Future<int> future = promise.getFuture();
    // std::invalid_argument is a std::logic_error, so runtimeErrorOf would not catch it; the text
    // is checked by hand below.
    promise.setException(std::make_exception_ptr(std::invalid_argument("creation failed")));
    future.wait();
    EXPECT_THROW(
        {
            try {
                future.get();
            } catch (const std::invalid_argument& error) {
                EXPECT_STREQ(error.what(), "creation failed");
                // EXPECT_THROW looks at the type alone, so the text is checked inside and the
                // exception passed on for it to see.
                throw;
            }
        },
        std::invalid_argument);
}

TEST(Future, CancelledStateFailsGetAndDropsALaterValue)
{
    Promise<int> promise;
    Future<int> future = promise.getFuture();
    promise.cancel();
    // After a cancel, a late value or exception is dropped silently, so a producer need not know
    // that nobody wants its result; after a real resolution the same calls raise.
    promise.setValue(1);
    promise.setException(std::make_exception_ptr(std::runtime_error("late")));
    future.wait();
    EXPECT_EQ(runtimeErrorOf([&] { future.get(); }), "Future has been cancelled.");
}

TEST(Future, ResolvedStateRefusesASecondResolution)
{
    Promise<int> promise;
    promise.setValue(1);
    EXPECT_EQ(runtimeErrorOf([&] { promise.setValue(2); }), "Promise already resolved.");
    EXPECT_EQ(runtimeErrorOf([&] { promise.setException(std::make_exception_ptr(std::logic_error("x"))); }),
              "Promise already resolved.");
    promise.cancel(); // no effect on a resolved state
    // The future is fetched after the resolution and still finds the first value: neither the
    // refused calls nor the cancel replaced it.
    EXPECT_EQ(promise.getFuture().get(), 1);
}

TEST(Future, AbandonedPromiseCancelsSoWaitersDoNotHang)
{
    Future<int> future;
    {
        // The inner scope destroys the promise unresolved while the future lives on.
        Promise<int> promise;
        future = promise.getFuture();
    }
    EXPECT_EQ(runtimeErrorOf([&] { future.get(); }), "Future has been cancelled.");
}

TEST(Future, GetBlocksUntilAnotherThreadResolves)
{
    Promise<std::string> promise;
    Future<std::string> future = promise.getFuture();
    std::string received;
    // The thread may reach get before or after setValue, and either order must deliver the value;
    // received is read after the join, so it needs no lock.
    std::thread consumer([&] { received = future.get(); });
    promise.setValue("resolved elsewhere");
    consumer.join();
    EXPECT_EQ(received, "resolved elsewhere");
}

TEST(Future, ContinuationReceivesAFreshFutureOfTheState)
{
    Promise<int> promise;
    Future<int> future = promise.getFuture();
    int seen = 0;
    future.then([&](Future<int> resolved) { seen = resolved.get(); });
    // Attaching a continuation uses the future up just as get does, even though the state is still
    // unresolved.
    EXPECT_EQ(runtimeErrorOf([&] { future.get(); }), alreadyRetrieved);
    EXPECT_EQ(runtimeErrorOf([&] { future.then([](Future<int>) {}); }), alreadyRetrieved);
    promise.setValue(5);
    // Read right after setValue without any wait, so the continuation has to run before setValue
    // returns.
    EXPECT_EQ(seen, 5);
}

TEST(Future, ContinuationOnAResolvedStateRunsAtOnce)
{
    Future<int> future = tolvar::makeReadyFuture(3);
    int seen = 0;
    // With no later setValue to trigger it, then itself has to run the continuation before it
    // returns.
    future.then([&](Future<int> resolved) { seen = resolved.get(); });
    EXPECT_EQ(seen, 3);
}

TEST(Future, WaitersWakeEvenWhenTheContinuationThrows)
{
    Promise<int> promise;
    Future<int> withContinuation = promise.getFuture();
    // A second future of the same promise, where std::promise would raise; it shares the state but
    // not the continuation.
    Future<int> waiter = promise.getFuture();
    withContinuation.then([](Future<int>) { throw std::runtime_error("continuation failed"); });
    std::thread waiting([&] { waiter.wait(); });
    // The continuation's exception comes out of setValue on the producer's thread, although the
    // value itself is stored.
    EXPECT_EQ(runtimeErrorOf([&] { promise.setValue(1); }), "continuation failed");
    // If the throw skipped the wake-up, the waiting thread would stay blocked and this join would
    // hang.
    waiting.join();
}

} // namespace
