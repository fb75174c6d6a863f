// LifetimeTest.cpp - generators created and destroyed while the viewer keeps talking.
#include "GeneratorFixture.hpp"

#include <gmock/gmock.h>

#include <atomic>
#include <condition_variable>
#include <latch>
#include <mutex>
#include <thread>

namespace kel::gui::app::testing {
namespace {

using Lifetime = GeneratorFixture;

// Counts the viewer's rounds of events so the host can wait for a few to pass.
class RoundCounter {
public:
    void completeRound()
    {
        const std::lock_guard lock(mMutex);
        ++mRounds;
        mCondition.notify_all();
    }
    void awaitRoundsAfter(std::uint64_t start, std::uint64_t count)
    {
        std::unique_lock lock(mMutex);
        mCondition.wait(lock, [&] { return mRounds >= start + count; });
    }
    std::uint64_t rounds()
    {
        const std::lock_guard lock(mMutex);
        return mRounds;
    }

private:
    std::mutex mMutex;
    std::condition_variable mCondition;
    std::uint64_t mRounds = 0;
};

// Each generator's handlers touch it (the ready handler sets its flag, the selected-feature
// handler calls the host); a handler that ran after destruction would be a use after free under
// AddressSanitizer, a race under ThreadSanitizer, and is counted here too.
TEST_F(Lifetime, NoHandlerRunsAfterItsGeneratorIsDestroyedWhileEventsKeepArriving)
{
    struct HostState {
        std::atomic<bool> generatorAlive{false};
        std::atomic<int> callsAfterDestruction{0};
        std::atomic<int> calls{0};
    };
    auto host = std::make_shared<HostState>();
    RoundCounter viewerRounds;
    std::atomic<bool> stop{false};

    std::thread viewer([&] {
        while (!stop) {
            tolvar::loopback::emit(eventChannel("ready"), "");
            tolvar::loopback::emit(eventChannel("initialized"), "");
            tolvar::loopback::emit(eventChannel("selectedFeature"), R"({"feature":"Face1"})");
            viewerRounds.completeRound();
        }
    });

    constexpr int generations = 100;
    for (int i = 0; i < generations; ++i) {
        auto generator = std::make_unique<HoopsSceneGenerator>(generatorId);
        host->generatorAlive = true;
        generator->initializeScene();
        generator->invokeOnSelectedFeature([host](std::u16string) {
            ++host->calls;
            if (!host->generatorAlive) {
                ++host->callsAfterDestruction;
            }
        });
        viewerRounds.awaitRoundsAfter(viewerRounds.rounds(), 2);
        generator.reset();
        host->generatorAlive = false;
    }
    stop = true;
    viewer.join();

    EXPECT_EQ(host->callsAfterDestruction, 0);
    EXPECT_GT(host->calls, 0);
    EXPECT_TRUE(tolvar::loopback::callbackErrors().empty());
    EXPECT_EQ(tolvar::loopback::subscriberCount(eventChannel("ready")), 0u);
    EXPECT_EQ(tolvar::loopback::subscriberCount(eventChannel("selectedFeature")), 0u);
}

TEST_F(Lifetime, GeneratorsConstructedOnSeveralThreadsAtOnceShareOneFramedModel)
{
    writeEmptyModel("shared by all");
    constexpr int threads = 8;
    std::latch start(threads);
    std::vector<std::unique_ptr<HoopsSceneGenerator>> generators(threads);
    // Built with append: GCC 12 warns falsely (-Wrestrict) on "literal" + std::string at -O3.
    const auto idOf = [](int i) { return std::string("t").append(std::to_string(i)); };
    std::vector<std::thread> workers;
    for (int i = 0; i < threads; ++i) {
        workers.emplace_back([&, i] {
            start.arrive_and_wait();
            generators[static_cast<std::size_t>(i)] = std::make_unique<HoopsSceneGenerator>(idOf(i));
        });
    }
    for (auto& worker : workers) {
        worker.join();
    }
    EXPECT_EQ(cachedEmptyModel(), framed("shared by all"));
    for (int i = 0; i < threads; ++i) {
        const std::string id = idOf(i);
        generators[static_cast<std::size_t>(i)]->initializeScene();
        tolvar::loopback::emit(eventChannel("ready", id), "");
        EXPECT_THAT(streamed(id), ::testing::ElementsAre(framed("shared by all")));
    }
}

} // namespace
} // namespace kel::gui::app::testing
