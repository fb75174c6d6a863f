// ConcurrencyTest.cpp - what may run on several threads at once: models built side by side over
// the shared metamodel, registry look-ups, standard-type caches and element reference counts.
#include "Expect.hpp"

#include <orv/meta/Class.hpp>
#include <orv/meta/MetaRegistry.hpp>
#include <orv/meta/StandardTypes.hpp>

#include <thread>
#include <vector>

using namespace orvtest;

namespace {

constexpr int THREADS = 4;

// Each thread runs its own copy of work and receives its number from 0 to 3. All are joined before
// the return, so a callable may capture the caller's locals by reference.
template <class F>
void onThreads(F work) {
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back(work, t);
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
}

TEST(Concurrency, ModelsAreBuiltOnSeveralThreadsOverTheSharedMetamodel) {
    const long before = Node::liveCount;
    pkg(); // registered before the threads start, as a meta-package is on first use
    onThreads([](int t) {
        // Model and elements belong to one thread. Only the metamodel and the registry are shared.
        orv::Model model = newModel();
        Node root = Node::create(model);
        for (int i = 0; i < 200; ++i) {
            Node child = Node::create(model);
            child->setWeight(t + i);
            root->getChildren()->push_back(child);
            EXPECT_TRUE(orv::meta::MetaRegistry::getInstance()->getType(u"orvtest.Node"));
        }
        EXPECT_EQ(root->getChildren()->size(), 200u);
    });
    // All 4 × 201 nodes must be gone once the threads have ended.
    EXPECT_EQ(Node::liveCount, before);
}

TEST(Concurrency, StandardTypeCachesAreFilledOnceFromAnyThread) {
    orv::meta::CachedType cache;
    // One entry per thread, sized beforehand, so the writes never touch the same element.
    std::vector<orv::meta::TypeImpl*> seen(THREADS);
    onThreads([&](int t) {
        // Several threads may find the cache empty and fill it. Each must still read the
        // registry's one Boolean type.
        if (!cache) {
            cache = orv::meta::internal::getPrimitiveTypeFromMetaRegistry(u"Boolean");
        }
        seen[t] = cache.get();
    });
    for (orv::meta::TypeImpl* type : seen) {
        EXPECT_EQ(type, orv::meta::MetaRegistry::getInstance()->getType(u"Boolean").get());
    }
}

TEST(Concurrency, HandlesOfOneElementAreCountedAtomically) {
    orv::Model model = newModel();
    const Node shared = Node::create(model);
    const std::uint32_t references = shared->getRefCount();
    onThreads([&](int) {
        for (int i = 0; i < 10000; ++i) {
            // Each turn raises and drops both counts. A lost update among the 40,000 turns would
            // leave the element's final count different.
            Node copy = shared;
            orv::meta::Class metaClass = Node::metaClass();
        }
    });
    EXPECT_EQ(shared->getRefCount(), references);
}

} // namespace
