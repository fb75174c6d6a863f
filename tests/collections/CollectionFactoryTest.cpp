// CollectionFactoryTest.cpp - the collection factories of element classes and of enumerations: the
// kind of collection chosen by the property's ordered and unique flags, and the state each new
// collection starts in.
#include "Fixture.hpp"

#include <orv/ElementCollectionFactory.hpp>
#include <orv/EnumCollectionFactory.hpp>
#include <orv/meta/MetaRegistry.hpp>

#include <orv/EnumTraits.hpp>

#include <cstdint>
#include <memory>
#include <string_view>

namespace colltest {

// Enumerations of the tests' own; the factory needs no registered type behind them.
enum class Heading : std::int32_t { North, East, South, West };
enum class Origin : std::int32_t { Here, There };
enum class Rank : std::int32_t { First, Second };

} // namespace colltest

// An explicit specialisation has to stand in a namespace that encloses the primary template, so
// colltest is closed above and reopened by the using directive below. It must also come before the
// first use that would instantiate the traits for this enumeration.
template <>
struct orv::EnumTraits<colltest::Heading> {
    static constexpr std::string_view qualifiedName = "colltest.Heading";
};
template <>
struct orv::EnumTraits<colltest::Origin> {
    static constexpr std::string_view qualifiedName = "colltest.Origin";
};
template <>
struct orv::EnumTraits<colltest::Rank> {
    static constexpr std::string_view qualifiedName = "colltest.Rank";
};

using namespace colltest;

namespace {

using ElementFactory = ItemModel;

// Takes over the raw pointer a factory returns, so the collection is deleted even when an ASSERT
// leaves the test early.
std::unique_ptr<orv::AbstractOwnedCollection> made(orv::AbstractOwnedCollection* collection) {
    return std::unique_ptr<orv::AbstractOwnedCollection>(collection);
}

// Each row creates one collection and checks its kind, its starting state, its handling of a
// repeated element and the reference it holds on the property.
TEST_F(ElementFactory, ChoosesTheCollectionByTheOrderedAndUniqueFlags) {
    // afterTwoAdds is the size after a has been offered twice: 1 where the collection is unique or
    // a set, 2 where it is a sequence that takes duplicates. The unique column is read only for
    // sequences, so its false in the BAG and REFS rows says nothing about those sets.
    const struct {
        ItemProperty property;
        bool sequence;
        bool unique;
        std::size_t afterTwoAdds;
    } cases[] = {
        {UNIQUE_PARTS, true, true, 1}, {PARTS, true, false, 2}, {LINKS, true, false, 2},
        {BAG, false, false, 1},        {REFS, false, false, 1},
    };
    for (const auto& expected : cases) {
        const orv::meta::Property& property = pkg().property(expected.property);
        SCOPED_TRACE(expected.property);
        // Read before the collection exists, so that the one reference it takes on the property,
        // and gives back when destroyed, can be seen as a difference.
        const std::uint32_t propertyCount = property->getRefCount();
        auto collection = made(orv::createCollection<Item>(owner, property));
        EXPECT_EQ(property->getRefCount(), propertyCount + 1);
        EXPECT_TRUE(collection->empty());
        EXPECT_EQ(collection->getOwner(), owner.get());
        EXPECT_EQ(collection->getCollectionProperty().get(), property.get());
        EXPECT_EQ(collection->getCollectionType().get(), pkg().item.get());

        auto* references = dynamic_cast<orv::ReferenceCollection*>(collection.get());
        // An ASSERT rather than an EXPECT, because the next line dereferences the pointer.
        ASSERT_NE(references, nullptr);
        EXPECT_EQ(references->getGenericInterface()->isSequenceInterface(), expected.sequence);
        // The cast finds out which kind was really made, and each branch then compares that with
        // the row. A wrong kind therefore fails at the check of expected.sequence instead of being
        // passed over.
        if (auto* sequence = dynamic_cast<ItemSequence*>(collection.get())) {
            EXPECT_TRUE(expected.sequence);
            EXPECT_EQ(sequence->isUnique(), expected.unique);
            EXPECT_NE(dynamic_cast<ItemSequence::GenericSequence*>(sequence->getGenericInterface()), nullptr);
        } else {
            auto* set = dynamic_cast<ItemSet*>(collection.get());
            ASSERT_NE(set, nullptr);
            EXPECT_FALSE(expected.sequence);
            EXPECT_EQ(set->getProxies(), nullptr);
            // The new set has not been sized in advance: it starts with one bucket and a maximum
            // load factor of one.
            EXPECT_EQ(set->values().bucket_count(), 1u);
            EXPECT_EQ(set->values().max_load_factor(), 1.0f);
        }

        references->genericAdd(a);
        // The second offer goes through genericEnsureAt at position 0, where a already stands. A
        // sequence that takes duplicates still grows to 2, the others stay at 1.
        references->getGenericInterface()->genericEnsureAt(a, 0);
        EXPECT_EQ(references->getGenericInterface()->genericSize(), expected.afterTwoAdds);
        // Emptied before it is destroyed, because destroying a sequence does not by itself take
        // its elements out of their containers, and a is used again for the next row.
        references->getGenericInterface()->genericClear();
        // Destroyed here and not at the end of the loop body, so that the property's count can be
        // compared afterwards.
        collection.reset();
        EXPECT_EQ(property->getRefCount(), propertyCount);
    }
}

TEST_F(ElementFactory, BuildsTheCollectionOfItsOwnClassWhateverThePropertysType) {
    // The template argument decides the element class: the same PARTS property that gives an
    // ItemSequence above gives a sequence of Marker here. The property contributes its ordered and
    // unique flags.
    auto markers = made(orv::createCollection<Marker>(owner, pkg().property(PARTS)));
    EXPECT_NE(dynamic_cast<orv::ElementSequence<Marker>*>(markers.get()), nullptr);
    // An empty owner is accepted, and getOwner then returns null.
    auto specials = made(orv::createCollection<SpecialItem>(orv::ModelElement(), pkg().property(BAG)));
    EXPECT_NE(dynamic_cast<orv::UnorderedElementSet<SpecialItem>*>(specials.get()), nullptr);
    EXPECT_EQ(specials->getOwner(), nullptr);
}

TEST_F(ElementFactory, AnEmptyPropertyIsRefused) {
    // The error is raised inside createCollection, so made is never entered and has nothing to
    // own.
    EXPECT_EQ(frameworkErrorOf([&] { made(orv::createCollection<Item>(owner, orv::meta::Property())); }),
              orv::FrameworkError::Kind::EmptyHandle);
}

// The enumeration factory reads only the property's flags, so the tests' element-typed properties
// serve as well as enumeration-typed ones.
TEST_F(ElementFactory, TheEnumerationFactoryChoosesASequenceWithItsAdapterOrASet) {
    // As in the element table, the unique column counts only for sequences; the set branch does
    // not read it.
    const struct {
        ItemProperty property;
        bool sequence;
        bool unique;
    } cases[] = {{UNIQUE_PARTS, true, true}, {LINKS, true, false}, {BAG, false, false}};
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.property);
        const orv::meta::Property& property = pkg().property(expected.property);
        const std::uint32_t propertyCount = property->getRefCount();
        auto collection = made(orv::createEnumCollection<Heading>(owner, property));
        EXPECT_EQ(property->getRefCount(), propertyCount + 1);
        EXPECT_TRUE(collection->empty());
        EXPECT_EQ(collection->getOwner(), owner.get());
        EXPECT_EQ(collection->getCollectionProperty().get(), property.get());
        if (auto* sequence = dynamic_cast<orv::PrimitiveSequence<Heading>*>(collection.get())) {
            EXPECT_TRUE(expected.sequence);
            EXPECT_EQ(sequence->isUnique(), expected.unique);
            EXPECT_NE(dynamic_cast<orv::PrimitiveSequence<Heading>::SequenceInterface*>(
                          sequence->getGenericInterface()),
                      nullptr);
            // The same value is pushed twice: a unique sequence drops the second push and ends at
            // 1, the other holds 2.
            sequence->push_back(Heading::South);
            sequence->push_back(Heading::South);
            EXPECT_EQ(sequence->size(), expected.unique ? 1u : 2u);
        } else {
            auto* set = dynamic_cast<orv::PrimitiveSet<Heading>*>(collection.get());
            ASSERT_NE(set, nullptr);
            EXPECT_FALSE(expected.sequence);
            // A set of enumeration values has no generic interface, so code that asks for one must
            // be ready for null. The sequence does return an adapter.
            EXPECT_EQ(set->getGenericInterface(), nullptr);
        }
        collection.reset();
        EXPECT_EQ(property->getRefCount(), propertyCount);
    }
    // Two further enumerations, both without an owner, show that each instantiation gives a
    // collection of its own value type and that PARTS and REFS still decide between sequence and
    // set.
    auto sources = made(orv::createEnumCollection<Origin>(orv::ModelElement(), pkg().property(PARTS)));
    EXPECT_NE(dynamic_cast<orv::PrimitiveSequence<Origin>*>(sources.get()), nullptr);
    auto axes = made(orv::createEnumCollection<Rank>(orv::ModelElement(), pkg().property(REFS)));
    EXPECT_NE(dynamic_cast<orv::PrimitiveSet<Rank>*>(axes.get()), nullptr);
    EXPECT_EQ(frameworkErrorOf([&] { made(orv::createEnumCollection<Heading>(owner, orv::meta::Property())); }),
              orv::FrameworkError::Kind::EmptyHandle);
}

TEST_F(ElementFactory, TheRegistryCreatesCollectionsThroughTheRegisteredFactory) {
    // No element class is named in this call, unlike createCollection<Item>; the registry has to
    // find the factory from its arguments, and the result is still an ItemSequence.
    const auto collection = orv::meta::MetaRegistry::getInstance()->createCollection(owner, pkg().property(LINKS));
    EXPECT_NE(dynamic_cast<ItemSequence*>(collection.get()), nullptr);
}

} // namespace
