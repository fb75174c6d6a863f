// Fixture.hpp - a model with a few items, and checks of the errors the collections raise.
#pragma once

#include "TestElements.hpp"

#include <kel_test/ModelChecks.hpp>

#include <orv/Proxy.hpp>

#include <gtest/gtest.h>

#include <vector>

namespace colltest {

using kel_test::frameworkErrorOf;
using kel_test::newModel;
using kel_test::raised;
using kel_test::uuidOf;

/// The elements of `values` as Items, for comparing contents.
inline std::vector<Item> itemsOf(const std::vector<orv::ModelElement>& values) {
    return std::vector<Item>(values.begin(), values.end());
}

/// A model with an owner and four items a, b, c, d (elements without identity), counting that
/// every Item made in a test is freed by its end.
class ItemModel : public ::testing::Test {
protected:
    ItemModel() { static_cast<void>(pkg()); }
    ~ItemModel() override {
        owner = a = b = c = d = Item();
        model = orv::Model();
        EXPECT_EQ(Item::liveCount.load(), liveBefore) << "an Item was leaked or freed twice";
    }

    /// A proxy of class Item in this model that resolves to `target` (an empty target: never, with
    /// an id of its own).
    Item proxyFor(const orv::ModelElement& target) {
        Item proxy = Item::create(model);
        orv::makeProxy(proxy, target.get() ? orv::proxyIdOf(target, false)
                                           : orv::ProxyId(u"colltest.Item", u"lost " + std::u16string(1, lost++)));
        orv::setProxyResolution(proxy, target);
        return proxy;
    }

    long liveBefore = Item::liveCount.load();
    char16_t lost = u'a';
    orv::Model model = newModel();
    Item owner = Item::create(model);
    Item a = Item::create(model);
    Item b = Item::create(model);
    Item c = Item::create(model);
    Item d = Item::create(model);
};

} // namespace colltest
