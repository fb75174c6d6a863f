// CollectionFactoryTest.cpp - the element collection factory: the kind of collection chosen by the
// property's ordered and unique flags, and the state each new collection starts in.
#include "Fixture.hpp"

#include <orv/ElementCollectionFactory.hpp>
#include <orv/meta/MetaRegistry.hpp>

#include <memory>

using namespace colltest;

namespace {

using ElementFactory = ItemModel;

std::unique_ptr<orv::AbstractOwnedCollection> made(orv::AbstractOwnedCollection* collection) {
    return std::unique_ptr<orv::AbstractOwnedCollection>(collection);
}

TEST_F(ElementFactory, ChoosesTheCollectionByTheOrderedAndUniqueFlags) {
    const struct {
        ItemProperty property;
        bool sequence;
        bool unique;
        std::size_t afterTwoAdds;
    } cases[] = {
        {UNIQUE_PARTS, true, true, 1},
        {PARTS, true, false, 2},
        {LINKS, true, false, 2},
        {BAG, false, false, 1},
        {REFS, false, false, 1},
    };
    for (const auto& expected : cases) {
        const orv::meta::Property& property = pkg().property(expected.property);
        SCOPED_TRACE(expected.property);
        const std::uint32_t propertyCount = property->getRefCount();
        auto collection = made(orv::createCollection<Item>(owner, property));
        EXPECT_EQ(property->getRefCount(), propertyCount + 1);
        EXPECT_TRUE(collection->empty());
        EXPECT_EQ(collection->getOwner(), owner.get());
        EXPECT_EQ(collection->getCollectionProperty().get(), property.get());
        EXPECT_EQ(collection->getCollectionType().get(), pkg().item.get());

        auto* references = dynamic_cast<orv::ReferenceCollection*>(collection.get());
        ASSERT_NE(references, nullptr);
        EXPECT_EQ(references->getGenericInterface()->isSequenceInterface(), expected.sequence);
        if (auto* sequence = dynamic_cast<ItemSequence*>(collection.get())) {
            EXPECT_TRUE(expected.sequence);
            EXPECT_EQ(sequence->isUnique(), expected.unique);
            EXPECT_NE(dynamic_cast<ItemSequence::GenericSequence*>(sequence->getGenericInterface()), nullptr);
        } else {
            auto* set = dynamic_cast<ItemSet*>(collection.get());
            ASSERT_NE(set, nullptr);
            EXPECT_FALSE(expected.sequence);
            EXPECT_EQ(set->getProxies(), nullptr);
            EXPECT_EQ(set->values().bucket_count(), 1u);
            EXPECT_EQ(set->values().max_load_factor(), 1.0f);
        }

        references->genericAdd(a);
        references->getGenericInterface()->genericEnsureAt(a, 0);
        EXPECT_EQ(references->getGenericInterface()->genericSize(), expected.afterTwoAdds);
        references->getGenericInterface()->genericClear();
        collection.reset();
        EXPECT_EQ(property->getRefCount(), propertyCount);
    }
}

TEST_F(ElementFactory, BuildsTheCollectionOfItsOwnClassWhateverThePropertysType) {
    auto markers = made(orv::createCollection<Marker>(owner, pkg().property(PARTS)));
    EXPECT_NE(dynamic_cast<orv::ElementSequence<Marker>*>(markers.get()), nullptr);
    auto specials = made(orv::createCollection<SpecialItem>(orv::ModelElement(), pkg().property(BAG)));
    EXPECT_NE(dynamic_cast<orv::UnorderedElementSet<SpecialItem>*>(specials.get()), nullptr);
    EXPECT_EQ(specials->getOwner(), nullptr);
}

TEST_F(ElementFactory, AnEmptyPropertyIsRefused) {
    EXPECT_EQ(frameworkErrorOf([&] { made(orv::createCollection<Item>(owner, orv::meta::Property())); }),
              orv::FrameworkError::Kind::EmptyHandle);
}

TEST_F(ElementFactory, TheRegistryCreatesCollectionsThroughTheRegisteredFactory) {
    const auto collection = orv::meta::MetaRegistry::getInstance()->createCollection(owner, pkg().property(LINKS));
    EXPECT_NE(dynamic_cast<ItemSequence*>(collection.get()), nullptr);
}

} // namespace
