// ElementHeapThreadsTest.cpp - element memory released on other threads than its owner's while the
// owner keeps allocating: single blocks, and whole models on long- and short-lived threads. Every
// scenario runs under a deadline, so that a thread that hangs fails the test with a message.
#include "Expect.hpp"
#include "HeapInUse.hpp"
#include "ThreadStress.hpp"

#include <orv/detail/ElementHeap.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace orvtest;
using namespace std::chrono_literals;
using orv::detail::ElementHeap;

namespace {

/// Generous for a sanitizer build on a loaded machine; a plain build needs a fraction of it.
constexpr std::chrono::seconds LIMIT = 60s;

constexpr std::size_t BLOCK_SIZE = 256;
constexpr std::size_t BLOCKS_PER_BATCH = 64;
constexpr std::size_t BATCHES = 50000;
/// Enough blocks to run through a whole slab, so that the owner collects its remote frees.
constexpr std::size_t MORE_THAN_A_SLAB = ElementHeap::SLAB_BYTES / BLOCK_SIZE + 1;
constexpr std::size_t SLACK = 4 * ElementHeap::SLAB_BYTES;
/// The owner runs on one CPU, and both releasers share another, so that either may be preempted
/// between any two steps of a release while the owner collects and reuses the blocks.
constexpr int OWNER_CPU = 0;
constexpr int RELEASERS_CPU = 1;

struct Batch {
    std::uint64_t stamp = 0;
    std::vector<void*> blocks;
};

std::uint64_t* wordsOf(void* block) { return static_cast<std::uint64_t*>(block); }

TEST(ElementHeapThreads, BlocksFreedOnTwoThreadsWhileTheirOwnerAllocates) {
    const Deadline deadline(LIMIT, "an owner allocating while two threads free its blocks");
    HandOff<Batch> handOff(4);
    std::atomic<std::size_t> overwritten{0};
    std::vector<std::thread> releasers;
    for (int r = 0; r < 2; ++r) {
        releasers.emplace_back([&] {
            const OnOneCpu pinned(RELEASERS_CPU);
            Batch batch;
            while (handOff.take(batch)) {
                for (void* block : batch.blocks) {
                    if (wordsOf(block)[1] != batch.stamp) {
                        ++overwritten; // handed out again while in use
                    }
                    orv::detail::releaseElement(block, BLOCK_SIZE);
                }
            }
        });
    }
    const OnOneCpu pinned(OWNER_CPU);
    const std::size_t before = heapInUse();
    for (std::uint64_t stamp = 0; stamp < BATCHES; ++stamp) {
        Batch batch{stamp, {}};
        batch.blocks.reserve(BLOCKS_PER_BATCH);
        for (std::size_t i = 0; i < BLOCKS_PER_BATCH; ++i) {
            void* const block = orv::detail::allocateElement(BLOCK_SIZE);
            std::memset(block, 0, BLOCK_SIZE);
            wordsOf(block)[1] = stamp;
            batch.blocks.push_back(block);
        }
        handOff.put(std::move(batch));
    }
    handOff.close();
    for (std::thread& releaser : releasers) {
        releaser.join();
    }
    EXPECT_EQ(overwritten.load(), 0u);
    // Running through a slab collects the last remote frees: every slab they emptied goes back.
    std::vector<void*> more;
    for (std::size_t i = 0; i < MORE_THAN_A_SLAB; ++i) {
        more.push_back(orv::detail::allocateElement(BLOCK_SIZE));
    }
    for (void* block : more) {
        orv::detail::releaseElement(block, BLOCK_SIZE);
    }
    EXPECT_LE(heapInUse(), before + SLACK);
}

/// Where the models are built and released: on one long-lived thread each, or on threads that end
/// after a few models (an ended thread leaves its heap to the next one, while other threads still
/// free blocks of its slabs).
struct Lanes {
    const char* testName;
    const char* description;
    bool shortLivedBuilders;
    bool shortLivedReleasers;
    friend void PrintTo(const Lanes& lanes, std::ostream* out) { *out << lanes.description; }
};

constexpr int MODELS = 2000;
constexpr int ELEMENTS_PER_MODEL = 160;
constexpr int STEPS_PER_SHORT_LIVED_THREAD = 25;

/// Runs `step` until it returns false: on the calling thread, or on a new thread every few steps.
template <class Step>
void runSteps(bool shortLived, Step step) {
    if (!shortLived) {
        while (step()) {
        }
        return;
    }
    bool more = true;
    while (more) {
        std::thread([&] {
            for (int i = 0; i < STEPS_PER_SHORT_LIVED_THREAD && more; ++i) {
                more = step();
            }
        }).join();
    }
}

/// A model of a root and its children; `kept` receives a few of the children's handles.
orv::Model buildModel(std::vector<Node>& kept) {
    orv::Model model = newModel();
    const Node root = Node::create(model);
    for (int i = 0; i < ELEMENTS_PER_MODEL; ++i) {
        const Node child = Node::create(model);
        child->setWeight(i);
        root->getChildren()->push_back(child);
        if (i % 40 == 0) {
            kept.push_back(child);
        }
    }
    return model;
}

class ModelsReleasedOnOtherThreads : public testing::TestWithParam<Lanes> {};

TEST_P(ModelsReleasedOnOtherThreads, WhileTheBuilderKeepsAllocating) {
    const Lanes& lanes = GetParam();
    const long before = Node::liveCount;
    pkg();
    const Deadline deadline(LIMIT, std::string("models built and released ") + lanes.description);
    HandOff<orv::Model> handOff(4);
    std::atomic<int> released{0};
    std::vector<std::thread> releasers;
    for (int r = 0; r < 2; ++r) {
        releasers.emplace_back([&] {
            runSteps(lanes.shortLivedReleasers, [&] {
                orv::Model model;
                if (!handOff.take(model)) {
                    return false;
                }
                model = orv::Model(); // the last handle: every element goes, on this thread
                ++released;
                return true;
            });
        });
    }
    int built = 0;
    runSteps(lanes.shortLivedBuilders, [&] {
        // The kept handles go on this thread, maybe after their model has gone on another.
        std::vector<Node> kept;
        handOff.put(buildModel(kept));
        return ++built < MODELS;
    });
    handOff.close();
    for (std::thread& releaser : releasers) {
        releaser.join();
    }
    EXPECT_EQ(released.load(), MODELS);
    EXPECT_EQ(Node::liveCount, before);
}

INSTANTIATE_TEST_SUITE_P(ElementHeapThreads, ModelsReleasedOnOtherThreads,
                         testing::Values(Lanes{"LongLivedThreads", "on long-lived threads", false, false},
                                         Lanes{"ShortLivedReleasers", "with short-lived releasers", false, true},
                                         Lanes{"ShortLivedBuilders", "with short-lived builders", true, false}),
                         [](const testing::TestParamInfo<Lanes>& info) { return std::string(info.param.testName); });

} // namespace
