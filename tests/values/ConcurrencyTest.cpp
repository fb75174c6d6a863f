// ConcurrencyTest.cpp - first uses of the process-wide type caches from many threads at once (the
// standard-type caches, the "UInteger64" handle of the number sequences, the registry lookups of
// enumerations). Meant for the thread sanitizer build as much as for its checks.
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

} // namespace
