// UnorderedElementSetTest.cpp - the unordered element set and its wrapper adapter: hashing by
// identity, hash codes kept with the entries, insertion and erasure with containment, proxies
// routed to the proxy map.
#include "Fixture.hpp"
#include "ProtocolLog.hpp"

#include <orv/services/hashers/ORVHasher.hpp>

#include <cstddef>
#include <functional>
#include <stdexcept>

using namespace colltest;

namespace {

/// An Item whose hashes are counted: its std::hash is noexcept, as the library's own are.
class CountedItem : public Item {
public:
    using Item::Item;
    // Shared by all CountedItem objects and not atomic, so it suits one thread; a test sets it to
    // zero right before the calls it wants to count.
    static inline long hashes = 0;
};

} // namespace

// The specialization cannot stand in the unnamed namespace, which is why that one is closed and
// reopened around it. It must also come before the first use of a set of CountedItem, which would
// otherwise instantiate std::hash<CountedItem> implicitly.
template <>
struct std::hash<CountedItem> {
    std::size_t operator()(const CountedItem& element) const noexcept {
        ++CountedItem::hashes;
        return orv::hashElement(element);
    }
};

namespace {

class ElementSet : public ItemModel {
protected:
    std::vector<Item> elementsOf(const ItemSet& set) const { return itemsOf(set.getAllValues()); }
    // Counts a missing proxy map and an emptied one both as 0; a test that has to tell them apart
    // looks at getProxies() itself.
    std::size_t proxyCount(const ItemSet& set) const { return set.getProxies() ? set.getProxies()->size() : 0; }
};

TEST(ElementHash, IsZeroForAnEmptyHandleAndTheUuidHashOtherwise) {
    const orv::Model model = newModel();
    const boost::uuids::uuid uuid = uuidOf("7d1e0000-0000-4000-8000-0000000000bb");
    const Item element = Item::create(model, uuid);
    EXPECT_EQ(std::hash<Item>()(Item()), 0u);
    EXPECT_EQ(std::hash<Item>()(element), orv::services::hashers::ORVHasher()(uuid));
    EXPECT_EQ(std::hash<orv::ModelElement>()(element), std::hash<Item>()(element));
}

// The count is checked at three points: 200 after the inserts, 600 after a find and a repeated
// insert per element, and still 600 after the copy and the erase.
TEST_F(ElementSet, HashesAnElementOnceAsItEntersAndNeverAgainAsItGrowsIsCopiedOrEmptied) {
    constexpr std::size_t COUNT = 200;
    std::vector<CountedItem> elements;
    for (std::size_t i = 0; i < COUNT; ++i) {
        boost::uuids::uuid uuid = uuidOf("7d1e0000-0000-4000-8000-000000000000");
        // The last byte alone tells the UUIDs apart, so COUNT may not exceed 256 if they are all
        // to differ; 200 fits.
        uuid.data[15] = static_cast<std::uint8_t>(i);
        elements.emplace_back(Item::create(model, uuid));
    }
    orv::UnorderedElementSet<CountedItem> set(nullptr, pkg().property(REFS).get());
    CountedItem::hashes = 0;
    for (const CountedItem& element : elements) {
        set.insert(element);
    }
    // More buckets than elements proves that the table was rebuilt on the way, as an empty set
    // starts with one bucket. Without that growth the next check would say nothing about
    // rehashing.
    EXPECT_GT(set.values().bucket_count(), COUNT); // it grew several times
    EXPECT_EQ(CountedItem::hashes, static_cast<long>(COUNT));

    for (const CountedItem& element : elements) {
        EXPECT_NE(set.find(element), set.end());
        set.insert(element); // held already
    }
    EXPECT_EQ(CountedItem::hashes, static_cast<long>(3 * COUNT)); // each probe once

    orv::UnorderedElementSet<CountedItem> copy(nullptr, pkg().property(REFS).get());
    copy.basicCopyValues(set);
    // Erased after the copy is taken: the copy keeping its 200 elements shows that it does not
    // depend on the entries of the first set.
    set.erase(set.begin(), set.end());
    EXPECT_EQ(copy.size(), COUNT);
    EXPECT_EQ(CountedItem::hashes, static_cast<long>(3 * COUNT));
}

TEST_F(ElementSet, StartsEmptyInTheDefaultStateWithItsAdapter) {
    const ItemSet set(owner.get(), pkg().property(BAG).get());
    EXPECT_TRUE(set.empty());
    EXPECT_EQ(set.values().bucket_count(), 1u);
    EXPECT_EQ(set.values().max_load_factor(), 1.0f);
    EXPECT_EQ(set.getProxies(), nullptr);
    const orv::GenericCollectionInterface* generic = set.getGenericInterface();
    ASSERT_NE(dynamic_cast<const orv::WrapperInterface<ItemSet>*>(generic), nullptr);
    EXPECT_FALSE(generic->isSequenceInterface());
    EXPECT_FALSE(generic->isMapInterface());
    EXPECT_FALSE(generic->isMultimapInterface());
}

TEST_F(ElementSet, InsertingAddsAnElementOnceWithContainment) {
    ItemSet& bag = owner->bag();
    const auto [added, inserted] = bag.insert(a);
    EXPECT_TRUE(inserted);
    EXPECT_EQ(*added, a);
    EXPECT_EQ(a->getContainerImpl(), owner.get());
    // The log starts after the first insert, so the empty text below speaks for the repeated one
    // alone: an element already held opens no operation.
    ProtocolLog log;
    const auto [held, again] = bag.insert(a);
    EXPECT_FALSE(again);
    EXPECT_EQ(held, added);
    EXPECT_EQ(log.text(), "");
    EXPECT_EQ(bag.size(), 1u);
}

TEST_F(ElementSet, InsertingNothingOrAProxyLeavesTheElementsAlone) {
    const Item gone = Item::create(model);
    gone->destroy();
    const Item proxy = proxyFor(Item());
    ItemSet& bag = owner->bag();
    ProtocolLog log;
    EXPECT_EQ(bag.insert(Item()), std::make_pair(bag.end(), false));
    EXPECT_EQ(bag.insert(gone), std::make_pair(bag.end(), false));
    // Read before the proxy goes in, so that silence is asked of the two refused inserts alone.
    EXPECT_EQ(log.text(), "");
    EXPECT_EQ(bag.insert(proxy), std::make_pair(bag.end(), false));
    EXPECT_TRUE(bag.empty());
    EXPECT_EQ(proxyCount(bag), 1u);
}

// bag and looseRefs have the same flags in the test metamodel except containment, so it is
// containment that makes the bag refuse an element of another model. The empty log shows that the
// check comes before the operation opens.
TEST_F(ElementSet, AnElementTheModelRefusesRaisesBeforeAnythingChanges) {
    const orv::Model elsewhere = newModel();
    const Item stranger = Item::create(elsewhere);
    ProtocolLog log;
    EXPECT_EQ(raised([&] { owner->bag().insert(stranger); }), "CannotCreateCrossModelAssociation");
    EXPECT_EQ(log.text(), "");
    owner->looseRefs().insert(stranger); // this property allows other models
    EXPECT_EQ(owner->looseRefs().size(), 1u);
}

TEST_F(ElementSet, ElementsWithTheSameUuidAreDifferentElements) {
    ItemSet& refs = owner->refs();
    refs.insert(a);
    refs.insert(b); // both without identity: the same (nil) UUID, the same bucket
    EXPECT_EQ(refs.size(), 2u);
    // Equal hash codes must not be taken for equal elements: each find has to compare the elements
    // within the bucket to reach its own entry.
    EXPECT_TRUE(refs.find(a) != refs.find(b));
}

TEST_F(ElementSet, ErasingReleasesTheContainment) {
    ItemSet& bag = owner->bag();
    for (const Item& element : {a, b, c}) {
        bag.insert(element);
    }
    // The set has no fixed order, so next may be a, c or end(); the empty range below works for
    // each of them.
    const ItemSet::iterator next = bag.erase(bag.find(b));
    EXPECT_EQ(b->getContainerImpl(), nullptr);
    EXPECT_EQ(bag.size(), 2u);
    bag.erase(next, next); // an empty range still announces
    bag.erase(bag.begin(), bag.end());
    EXPECT_TRUE(bag.empty());
    EXPECT_EQ(a->getContainerImpl(), nullptr);
    EXPECT_EQ(c->getContainerImpl(), nullptr);
    EXPECT_THROW(bag.erase(bag.end()), std::out_of_range);
}

TEST_F(ElementSet, BasicChangesContainNothingAndIgnoreAnEmptyHandle) {
    ItemSet& bag = owner->bag();
    bag.insert(a);
    bag.basicRemove(a);
    EXPECT_EQ(a->getContainerImpl(), nullptr) << "what leaves a containment no longer names it";
    // Unlike insert, basicAdd sets no container, and the second call for the same element adds
    // nothing. basicRemove is not its mirror: it does clear the container.
    bag.basicAdd(b);
    bag.basicAdd(b);
    EXPECT_EQ(elementsOf(bag), std::vector<Item>{b});
    EXPECT_EQ(b->getContainerImpl(), nullptr);
    ProtocolLog log;
    bag.basicAdd(orv::ModelElement());
    EXPECT_EQ(log.text(), "");
    EXPECT_EQ(bag.size(), 1u);
}

TEST_F(ElementSet, ASetOfProxiesOnlyIsEmptyToItsAdapter) {
    const Item first = proxyFor(Item());
    const Item second = proxyFor(Item());
    ItemSet& refs = owner->refs();
    orv::GenericCollectionInterface& generic = *refs.getGenericInterface();
    generic.genericAdd(first);
    generic.genericAdd(second);
    EXPECT_EQ(generic.genericSize(), 0u);
    EXPECT_TRUE(refs.empty());
    EXPECT_TRUE(refs.getAllValues().empty());
    // The proxy is held, yet in the proxy map, and genericContains answers for the elements alone.
    EXPECT_FALSE(generic.genericContains(first));
    EXPECT_EQ(proxyCount(refs), 2u);
    generic.genericRemove(first);
    EXPECT_EQ(proxyCount(refs), 1u);
}

TEST_F(ElementSet, TheAdapterChecksTheElementsClass) {
    const Marker marker = Marker::create(model);
    ItemSet& refs = owner->refs();
    orv::GenericCollectionInterface& generic = *refs.getGenericInterface();
    const std::string refusal = "CannotAddIncompatibleTypes(colltest.Marker, colltest.Item)";
    const std::vector<std::pair<const char*, std::function<void()>>> refusing = {
        {"genericAdd", [&] { generic.genericAdd(marker); }},
        {"genericEnsureAt", [&] { generic.genericEnsureAt(marker, 3); }},
        {"genericRemove", [&] { generic.genericRemove(marker); }},
        {"the set's genericAdd", [&] { refs.genericAdd(marker); }},
    };
    for (const auto& [name, action] : refusing) {
        EXPECT_EQ(raised(action), refusal) << name;
    }
    // Asking is not an error: an element of the wrong class gives false here, where adding or
    // removing it raises.
    EXPECT_FALSE(generic.genericContains(marker));
    EXPECT_TRUE(refs.empty());

    const SpecialItem special = SpecialItem::create(model);
    generic.genericAdd(special);
    EXPECT_TRUE(generic.genericContains(special));
}

TEST_F(ElementSet, TheAdapterAddsRemovesAndFinds) {
    ItemSet& bag = owner->bag();
    orv::GenericCollectionInterface& generic = *bag.getGenericInterface();
    generic.genericAdd(a);
    generic.genericEnsureAt(b, 99); // no positions: added, the index ignored
    EXPECT_EQ(generic.genericSize(), 2u);
    EXPECT_TRUE(generic.genericContains(a));
    EXPECT_FALSE(generic.genericContains(c));
    EXPECT_FALSE(generic.genericContains(orv::ModelElement()));
    generic.genericRemove(a);
    EXPECT_EQ(a->getContainerImpl(), nullptr);
    // Started after a is removed, so that three calls without effect are checked together:
    // removing an element not held, and adding or removing an empty handle.
    ProtocolLog log;
    generic.genericRemove(c);
    generic.genericAdd(orv::ModelElement());
    generic.genericRemove(orv::ModelElement());
    EXPECT_EQ(log.text(), "");
    EXPECT_EQ(elementsOf(bag), std::vector<Item>{b});
}

TEST_F(ElementSet, ClearEmptiesTheElementsThenTheProxyMapAndBasicClearKeepsTheProxies) {
    ItemSet& bag = owner->bag();
    orv::GenericCollectionInterface& generic = *bag.getGenericInterface();
    bag.insert(a);
    bag.insert(proxyFor(Item()));
    // Ends the containment of a but leaves the proxy map as it is, which genericClear further down
    // does not.
    generic.genericBasicClear();
    EXPECT_TRUE(bag.empty());
    EXPECT_EQ(a->getContainerImpl(), nullptr);
    EXPECT_EQ(proxyCount(bag), 1u);

    bag.insert(b);
    generic.genericClear();
    EXPECT_TRUE(bag.empty());
    EXPECT_EQ(b->getContainerImpl(), nullptr);
    ASSERT_NE(bag.getProxies(), nullptr); // emptied, not freed
    EXPECT_EQ(proxyCount(bag), 0u);

    // A second set for the same owner and property, not the one the owner holds. Clearing it while
    // empty still runs one whole operation, and creates no proxy map.
    ItemSet fresh(owner.get(), pkg().property(BAG).get());
    ProtocolLog log;
    fresh.getGenericInterface()->genericClear();
    EXPECT_EQ(log.text(), "open, modifying, commit, end");
    EXPECT_EQ(fresh.getProxies(), nullptr);
}

TEST_F(ElementSet, DestroyingASetReleasesItsElementsAndProxiesAndLeavesContainersAlone) {
    const Item proxy = proxyFor(Item());
    // Read after proxyFor and before the inserts. The fixture and the locals hold references too,
    // so the test compares with these counts instead of fixed numbers.
    const std::uint32_t elementCount = a->getRefCount(), proxyCountBefore = proxy->getRefCount();
    auto set = std::make_unique<ItemSet>(owner.get(), pkg().property(BAG).get());
    set->insert(a);
    set->insert(proxy);
    ProtocolLog log;
    // Destruction is silent and does not end the containment: a goes on naming owner as its
    // container although the set that put it there is gone.
    set.reset();
    EXPECT_EQ(log.text(), "");
    EXPECT_EQ(a->getRefCount(), elementCount);
    EXPECT_EQ(proxy->getRefCount(), proxyCountBefore);
    EXPECT_EQ(a->getContainerImpl(), owner.get());
}

} // namespace
