// ConcurrencyTest.cpp - first uses of the process-wide type caches from many threads at once (the
// standard-type caches, the "UInteger64" handle of the number sequences, the registry lookups of
// enumerations), and value cells made on one thread and copied and freed on others. Meant for the
// sanitizer builds as much as for its checks.
#include "Elements.hpp"
#include "Values.hpp"

#include <orv/PrimitiveSequence.hpp>
#include <orv/TypedValue.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>
#include <vector>

using namespace valuestest;

namespace {

TEST(Concurrency, FirstUsesOfTheTypeCachesFromManyThreadsAgree) {
    constexpr int threadCount = 8;
    const TestPackage& package = pkg();
    std::latch start(threadCount);
    std::atomic<int> failures{0};
    std::vector<const void*> collectionTypes(threadCount, nullptr);
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            try {
                const orv::Model model = newModel();
                const Holder holder = Holder::create(model);
                holder->indices.genericAdd(numberValue(7));
                holder->sources.genericAdd(sourceValue(1));
                orv::internal::makeSingleValue<bool>(package.boolean, true);
                orv::internal::makeSingleValue<std::u16string>(package.string, u"x").checkCompatible<std::u16string>();
                realValue(1.0).checkCompatible<double>();
                collectionTypes[t] = holder->indices.getCollectionType().get();
            } catch (...) {
                ++failures;
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(failures.load(), 0);
    for (const void* type : collectionTypes) {
        EXPECT_EQ(type, package.uinteger64.get());
    }
}

// Number cells come from a per-thread pool of blocks (Boolean cells from the heap); a cell freed on
// another thread joins that thread's pool and serves its next cells, and copies made there outlive
// it and are freed on the first thread. Every value keeps its own content throughout.
TEST(Concurrency, ValueCellsMadeOnOneThreadAreCopiedAndFreedOnOthers) {
    const TestPackage& package = pkg();
    constexpr int count = 2000;
    std::vector<orv::Value> made;
    for (int i = 0; i < count; ++i) {
        made.push_back(i % 2 ? realValue(i + 0.5) : orv::internal::makeSingleValue<bool>(package.boolean, i % 4 == 0));
    }
    std::vector<orv::Value> copies;
    std::thread other([&] {
        for (const orv::Value& value : made) {
            copies.push_back(value);
        }
        made.clear(); // frees the first thread's cells into this thread's pool
        for (int i = 0; i < count; ++i) {
            orv::Value reused = realValue(-1.0 - i); // taken from the cells just freed
            EXPECT_EQ(reused.getValue<double>(), -1.0 - i);
        }
    });
    other.join();
    for (int i = 0; i < count; ++i) {
        if (i % 2) {
            EXPECT_EQ(copies[i].getValue<double>(), i + 0.5);
        } else {
            EXPECT_EQ(copies[i].getValue<bool>(), i % 4 == 0);
        }
    }
    copies.clear();
    EXPECT_EQ(realValue(3.25).getValue<double>(), 3.25);
}

} // namespace
