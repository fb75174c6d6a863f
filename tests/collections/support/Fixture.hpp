// Fixture.hpp - a model with a few items, and checks of the errors the collections raise.
#pragma once

#include "TestElements.hpp"

#include <orv/FrameworkError.hpp>
#include <orv/ModelImpl.hpp>
#include <orv/Proxy.hpp>

#include <basvik/core/except/IMsgIDException.hpp>

#include <boost/uuid/nil_generator.hpp>
#include <boost/uuid/string_generator.hpp>

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace colltest {

inline orv::Model newModel(const boost::uuids::uuid& uuid = boost::uuids::nil_uuid(),
                           const orv::ModelConstellation& constellation = orv::ModelConstellation()) {
    return orv::Model::create(uuid, constellation, orv::DefaultWorkQueueFactory());
}

inline boost::uuids::uuid uuidOf(const char* text) { return boost::uuids::string_generator()(text); }

/// The key and arguments ("Key(a, b)") of the catalogue message `action` raises; "" when it raises
/// nothing, "(other: ...)" for any other exception.
template <class F>
std::string raised(F&& action) {
    try {
        action();
    } catch (const std::exception& error) {
        const lexa_core::BaseMsgID* message = basvik::core::except::messageOf(error);
        if (!message) {
            return std::string("(other: ") + error.what() + ")";
        }
        std::string text = message->key();
        const char* separator = "(";
        for (const lexa_core::BaseMsgID::Argument& argument : message->arguments()) {
            text += separator;
            separator = ", ";
            if (const auto* wide = std::get_if<std::u16string>(&argument)) {
                for (const char16_t unit : *wide) {
                    text += unit < 0x80 ? static_cast<char>(unit) : '?';
                }
            }
        }
        return message->arguments().empty() ? text : text + ")";
    }
    return std::string();
}

/// The kind of the FrameworkError `action` raises; fails the test when it raises none.
template <class F>
orv::FrameworkError::Kind frameworkErrorOf(F&& action) {
    try {
        action();
    } catch (const orv::FrameworkError& error) {
        return error.kind();
    }
    ADD_FAILURE() << "no FrameworkError was raised";
    return orv::FrameworkError::Kind::EmptyHandle;
}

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
