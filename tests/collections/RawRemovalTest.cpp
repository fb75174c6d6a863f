// RawRemovalTest.cpp - the basic operations that take elements out of a containment sequence or set
// (clear, remove, copy over): an element that leaves no longer names the owner as its container,
// one held there but contained elsewhere keeps its container, and an abandoned transaction gives
// the contents and the containers back.
#include "Fixture.hpp"

#include <orv/ElementCollectionFactory.hpp>
#include <orv/Transaction.hpp>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace colltest;

namespace {

/// The owner's collection of `property` (the sequence parts or the set bag) holding a and b, put in
/// with upkeep, and, put in by basicAdd, c (contained by another owner) and d (contained by the
/// owner in uniqueParts).
struct Scene {
    explicit Scene(ItemProperty property) : property(property) {
        held().genericAdd(a);
        held().genericAdd(b);
        other->parts().push_back(c);
        owner->uniqueParts().push_back(d);
        held().basicAdd(c);
        held().basicAdd(d);
    }

    orv::ReferenceCollection& held() const { return owner->collection(property); }
    /// The elements held, in address order (a set has an order of its own).
    std::vector<const orv::ModelElement::Impl*> contents() const {
        std::vector<const orv::ModelElement::Impl*> elements;
        for (const orv::ModelElement& element : held().getAllValuesAndProxies()) {
            elements.push_back(element.get());
        }
        std::sort(elements.begin(), elements.end(), std::less<>());
        return elements;
    }
    /// A collection of the same kind without an owner, holding `element`.
    std::unique_ptr<orv::ReferenceCollection> copyHolding(const Item& element) const {
        std::unique_ptr<orv::ReferenceCollection> copy(static_cast<orv::ReferenceCollection*>(
            orv::createCollection<Item>(orv::ModelElement(), pkg().property(property))));
        copy->basicAdd(element);
        return copy;
    }
    /// The containers of a, b, c, d: "held" (the owner, in this property), "unique" (the owner, in
    /// uniqueParts), "other" or "-".
    std::string containers() const {
        std::string text;
        for (const Item& element : {a, b, c, d}) {
            const orv::ModelElement::Impl* container = element->getContainerImpl();
            const unsigned long index = container ? element->getContainingProperty()->getIndex() : 0;
            text += container != owner.get() ? (container ? "other " : "- ") : index == property ? "held " : "unique ";
        }
        return text;
    }

    ItemProperty property;
    orv::Model model = newModel();
    Item owner = Item::create(model);
    Item other = Item::create(model);
    Item a = Item::create(model);
    Item b = Item::create(model);
    Item c = Item::create(model);
    Item d = Item::create(model);
};

struct Case {
    const char* name;
    std::function<void(Scene&)> act;
    /// The containers of a, b, c, d afterwards.
    const char* containers;
};

const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        {"basicClear", [](Scene& s) { s.held().basicClear(); }, "- - other unique "},
        {"genericBasicClear", [](Scene& s) { s.held().getGenericInterface()->genericBasicClear(); },
         "- - other unique "},
        {"basicRemove", [](Scene& s) { s.held().basicRemove(s.a); }, "- held other unique "},
        {"basicRemove of elements contained elsewhere",
         [](Scene& s) {
             s.held().basicRemove(s.c);
             s.held().basicRemove(s.d);
         },
         "held held other unique "},
        {"inverseRemove", [](Scene& s) { s.owner->inverseRemove(s.b, pkg().property(s.property)); },
         "held - other unique "},
        {"basicCopyValues from a collection holding one of the entries",
         [](Scene& s) { s.held().basicCopyValues(*s.copyHolding(s.b)); }, "- held other unique "},
    };
    return all;
}

class RawRemoval : public ::testing::TestWithParam<ItemProperty> {};

TEST_P(RawRemoval, WhatLeavesNoLongerNamesTheOwnerAndAnAbandonGivesItBack) {
    for (const Case& step : cases()) {
        SCOPED_TRACE(step.name);
        Scene scene(GetParam());
        const auto before = scene.contents();
        ASSERT_EQ(scene.containers(), "held held other unique ");
        {
            orv::Transaction abandoned = scene.model->beginTransaction(false);
            step.act(scene);
            EXPECT_EQ(scene.containers(), step.containers);
        }
        EXPECT_EQ(scene.contents(), before);
        EXPECT_EQ(scene.containers(), "held held other unique ");

        step.act(scene);
        EXPECT_EQ(scene.containers(), step.containers);
    }
}

INSTANTIATE_TEST_SUITE_P(SequenceAndSet, RawRemoval, ::testing::Values(PARTS, BAG),
                         [](const ::testing::TestParamInfo<ItemProperty>& info) {
                             return std::string(info.param == PARTS ? "Sequence" : "Set");
                         });

} // namespace
