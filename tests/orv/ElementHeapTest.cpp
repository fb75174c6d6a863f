// ElementHeapTest.cpp - the memory of elements: blocks of every size, reuse on the owning thread,
// blocks freed on other threads and after their thread has ended, and slabs given back once free.
#include "Expect.hpp"
#include "HeapInUse.hpp"

#include <orv/detail/ElementHeap.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <future>
#include <set>
#include <thread>
#include <vector>

using namespace orvtest;
using orv::detail::ElementHeap;

namespace {

/// Whether the heap in use is measured here: the memory checks below must not pass unchecked.
bool heapIsMeasurable() {
    const std::size_t before = heapInUse();
    const std::vector<char> block(1 << 20);
    return heapInUse() >= before + block.size();
}

std::vector<void*> allocateBlocks(std::size_t count, std::size_t size) {
    std::vector<void*> blocks;
    blocks.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        void* block = orv::detail::allocateElement(size);
        std::memset(block, static_cast<int>(i & 0xff), size);
        blocks.push_back(block);
    }
    return blocks;
}

void releaseBlocks(const std::vector<void*>& blocks, std::size_t size) {
    for (void* block : blocks) {
        orv::detail::releaseElement(block, size);
    }
}

std::size_t sharedAddresses(const std::vector<void*>& first, const std::vector<void*>& second) {
    const std::set<void*> seen(first.begin(), first.end());
    return static_cast<std::size_t>(
        std::count_if(second.begin(), second.end(), [&](void* b) { return seen.count(b) > 0; }));
}

/// A few slabs of slack: the current slab of each class used stays with its heap.
constexpr std::size_t SLACK = 4 * ElementHeap::SLAB_BYTES;

/// The heap a vector of block addresses holds itself.
std::size_t bytesOf(const std::vector<void*>& blocks) { return blocks.capacity() * sizeof(void*); }

} // namespace

// Blocks are aligned as strictly as an object of their size can need: its size is a multiple of its
// alignment, so a size of an odd multiple of eight (a 120-byte face) needs eight at most.
TEST(ElementHeap, BlocksOfEverySizeAreDistinctAlignedAndHoldTheirBytes) {
    for (const std::size_t size :
         {std::size_t{1}, std::size_t{16}, std::size_t{17}, std::size_t{24}, std::size_t{96}, std::size_t{120},
          std::size_t{500}, std::size_t{512}, std::size_t{513}, std::size_t{4096}}) {
        SCOPED_TRACE(size);
        const std::size_t alignment = std::min<std::size_t>(__STDCPP_DEFAULT_NEW_ALIGNMENT__, size & (~size + 1));
        const std::vector<void*> blocks = allocateBlocks(2000, size);
        EXPECT_EQ(std::set<void*>(blocks.begin(), blocks.end()).size(), blocks.size());
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            const auto* bytes = static_cast<const unsigned char*>(blocks[i]);
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(bytes) % alignment, 0u);
            ASSERT_EQ(bytes[0], i & 0xff);
            ASSERT_EQ(bytes[size - 1], i & 0xff);
        }
        releaseBlocks(blocks, size);
    }
}

TEST(ElementHeap, FreedBlocksAreReusedAndFreeSlabsGoBackToTheSystem) {
    if (!ElementHeap::RECYCLE) {
        GTEST_SKIP() << "elements come from the system allocator in this build";
    }
    ASSERT_TRUE(heapIsMeasurable());
    const std::size_t before = heapInUse();
    const std::vector<void*> first = allocateBlocks(20000, 96);
    EXPECT_GT(heapInUse(), before + 20000 * 96);
    releaseBlocks(first, 96);
    EXPECT_LE(heapInUse(), before + bytesOf(first) + SLACK);
    // The current slab's blocks come back first, then new slabs.
    const std::vector<void*> second = allocateBlocks(100, 96);
    EXPECT_EQ(sharedAddresses(first, second), second.size());
    releaseBlocks(second, 96);
}

TEST(ElementHeap, BlocksFreedOnAnotherThreadReturnToTheirOwner) {
    ASSERT_TRUE(heapIsMeasurable());
    constexpr std::size_t COUNT = 20000;
    const std::size_t before = heapInUse();
    std::promise<std::vector<void*>> made;
    std::promise<void> released;
    std::promise<std::size_t> inUseWithSecondBatch;
    std::thread owner([&] {
        made.set_value(allocateBlocks(COUNT, 96));
        released.get_future().wait();
        // Making the second batch collects the first, freed meanwhile on the other thread: its
        // slabs are reused or given back, so the heap never holds both batches.
        const std::vector<void*> again = allocateBlocks(COUNT, 96);
        inUseWithSecondBatch.set_value(heapInUse());
        releaseBlocks(again, 96);
    });
    const std::vector<void*> blocks = made.get_future().get();
    std::thread other([&] { releaseBlocks(blocks, 96); });
    other.join();
    released.set_value();
    const std::size_t oneBatch = COUNT * 96;
    const std::size_t inUseAtPeak = inUseWithSecondBatch.get_future().get();
    owner.join();
    // Both threads' vectors of addresses are alive at the peak, the other thread's at the end.
    EXPECT_LE(inUseAtPeak, before + oneBatch + oneBatch / 4 + 2 * bytesOf(blocks) + SLACK);
    EXPECT_LE(heapInUse(), before + bytesOf(blocks) + SLACK);
}

TEST(ElementHeap, BlocksOutlivingTheirThreadAreReclaimedByALaterThread) {
    ASSERT_TRUE(heapIsMeasurable());
    std::size_t afterFirstRound = 0;
    for (int round = 0; round < 20; ++round) {
        std::vector<void*> blocks;
        std::thread([&] { blocks = allocateBlocks(20000, 96); }).join();
        releaseBlocks(blocks, 96); // into the heap its thread left behind
        if (round == 0) {
            afterFirstRound = heapInUse();
        }
    }
    // Each thread takes over the heap the previous one left and reuses its freed slabs.
    EXPECT_LE(heapInUse(), afterFirstRound + SLACK);
}

TEST(ElementHeap, ElementsReleasedOnAnotherThreadThanTheirOwn) {
    const long before = Node::liveCount;
    pkg();
    std::vector<Node> kept;
    std::thread([&] {
        orv::Model model = newModel();
        for (int i = 0; i < 5000; ++i) {
            Node node = Node::create(model);
            node->setWeight(i);
            if (i % 2 == 0) {
                kept.push_back(node);
            }
        }
    }).join();
    // The model went with its thread; the kept elements are invalid and still readable.
    ASSERT_EQ(kept.size(), 2500u);
    EXPECT_FALSE(kept.front()->isValid());
    EXPECT_EQ(kept.back()->getWeight(), 4998);
    std::thread([&] { kept.clear(); }).join();
    EXPECT_EQ(Node::liveCount, before);
}
