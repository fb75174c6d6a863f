// CollectionAllocationFailureTest.cpp - an element set copied over another with each allocation of
// the copy failing in turn (FailureSweep.hpp): a copy that fails leaves the set's elements and
// proxies as they were, one that completes holds the source's.
#include "FailingAllocator.hpp"
#include "FailureSweep.hpp"

#include <Fixture.hpp>

#include <orv/Proxy.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace colltest {
namespace {

using kel::testing::alloc::Attempt;
using kel::testing::alloc::sweepAllocationFailures;

Item proxyNamed(const orv::Model& model, const std::u16string& name)
{
    Item proxy = Item::create(model);
    orv::makeProxy(proxy, orv::ProxyId(u"colltest.Item", name));
    return proxy;
}

/// The set's elements, then its proxies, each part in address order.
std::vector<const orv::ModelElement::Impl*> contentsOf(const ItemSet& set)
{
    std::vector<const orv::ModelElement::Impl*> elements;
    for (const orv::ModelElement& element : set.getAllValues()) {
        elements.push_back(element.get());
    }
    std::sort(elements.begin(), elements.end(), std::less<>());
    std::vector<const orv::ModelElement::Impl*> proxies;
    if (const ItemSet::ProxyMap* map = set.getProxies()) {
        for (const auto& entry : *map) {
            proxies.push_back(entry.second.get());
        }
    }
    std::sort(proxies.begin(), proxies.end(), std::less<>());
    elements.push_back(nullptr);
    elements.insert(elements.end(), proxies.begin(), proxies.end());
    return elements;
}

TEST(CollectionAllocationFailure, ASetCopiedOverHoldsTheSourcesElementsAndProxiesOrStaysAsItWas)
{
    static_cast<void>(pkg());
    const orv::Model model = newModel();
    ItemSet source(nullptr, pkg().property(REFS).get());
    for (int element = 0; element < 3; ++element) {
        source.basicAdd(Item::create(model));
    }
    source.basicAddWithProxy(proxyNamed(model, u"first"));
    source.basicAddWithProxy(proxyNamed(model, u"second"));
    const Item kept = Item::create(model);
    const Item keptProxy = proxyNamed(model, u"kept");

    std::optional<ItemSet> target;
    std::vector<const orv::ModelElement::Impl*> before;
    sweepAllocationFailures(
        "set copied over",
        [&] {
            target.emplace(nullptr, pkg().property(REFS).get());
            target->basicAdd(kept);
            target->basicAddWithProxy(keptProxy);
            before = contentsOf(*target);
        },
        [&] { target->basicCopyValues(source); },
        [&](const Attempt& attempt) {
            EXPECT_EQ(contentsOf(*target), attempt.failed() ? before : contentsOf(source));
            target.reset();
        });
}

} // namespace
} // namespace colltest
