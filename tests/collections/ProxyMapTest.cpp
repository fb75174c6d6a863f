// ProxyMapTest.cpp - the proxy map of the unordered collections: the proxy id's hash and equality,
// the hash codes kept with the keys, the cross-model rule, and moving proxies into the set as they
// resolve.
#include "Fixture.hpp"
#include "ProtocolLog.hpp"

#include <orv/Transaction.hpp>

#include <orv/detail/Hashing.hpp>
#include <orv/services/hashers/ProxyIdHasher.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

using namespace colltest;
using orv::services::hashers::ProxyIdHasher;

namespace {

// ---- Hash and equality ---------------------------------------------------------------------------------

// The expected values were computed apart from this code, from the definition of the steps.
TEST(ProxyIdHash, CombinesTheFirstPartsTextHashWithTheSecondPartsUnits) {
    const struct {
        orv::ProxyId id;
        std::uint64_t hash;
    } cases[] = {
        {orv::ProxyId(u"orvtest.Node", u"0d1f3a52-7c1e-4b8e-9f00-000000000001"), 0x0dad82544705c89bULL},
        {orv::ProxyId(u"colltest.Item", u"x"), 0x7fe462ec94e008e8ULL},
        {orv::ProxyId(u"abcde", u"x"), 0xb0f1cd2e1f9a14f5ULL},                 // a block and a one-unit tail
        {orv::ProxyId(u"kel_gui_scenegraph.Frame", u""), 0xf476cd32b8de8a4aULL}, // whole blocks only
        {orv::ProxyId(u"\u00e9\u4e2d\U0001F600x", u"0d1f"), 0x89ec2f458e606d16ULL}, // units above 0xff
        {orv::ProxyId(u"", u""), 0xaf95d5f81f973b6aULL},
        {orv::ProxyId(u"orvtest.Node", u""), 0x8e9a244594ede235ULL},
        // the third part does not enter the hash
        {orv::ProxyId(u"orvtest.Node", u"", std::u16string(u"model")), 0x8e9a244594ede235ULL},
    };
    for (const auto& proxy : cases) {
        EXPECT_EQ(ProxyIdHasher::hash(proxy.id), proxy.hash);
        // std::hash returns a std::size_t, so these values can match only where that type has 64
        // bits.
        EXPECT_EQ(std::hash<orv::ProxyId>()(proxy.id), proxy.hash);
    }
    // An empty second part: h1 * M + 0xe6546b64.
    const std::uint64_t first = orv::internal::hashOfText(u"orvtest.Node");
    // The arithmetic is unsigned and wraps modulo 2 to the 64th, so the expected value is formed
    // the same way as a 64-bit hash.
    EXPECT_EQ(ProxyIdHasher::hash(orv::ProxyId(u"orvtest.Node", u"")),
              first * orv::internal::HASH_MULTIPLIER + 0xe6546b64ULL);
}

TEST(ProxyIdHash, IdentifiersThatDifferOnlyInTheirThirdPartAreTwoKeys) {
    // The four keys share one hash, because the third part does not enter it. Equality alone must
    // keep an absent, an empty and a filled third part apart.
    std::unordered_map<orv::ProxyId, int> map;
    map.emplace(orv::ProxyId(u"c", u"id"), 1);
    map.emplace(orv::ProxyId(u"c", u"id", std::u16string(u"")), 2);
    map.emplace(orv::ProxyId(u"c", u"id", std::u16string(u"m")), 3);
    // An equal key is already there, so emplace changes nothing: the size stays 3 and the value
    // stored for m stays 3.
    map.emplace(orv::ProxyId(u"c", u"id", std::u16string(u"m")), 4);
    EXPECT_EQ(map.size(), 3u);
    EXPECT_EQ(map.at(orv::ProxyId(u"c", u"id", std::u16string(u"m"))), 3);
}

/// The proxy id hash, counted; noexcept as the library's own.
struct CountedProxyIdHash {
    // Static, because a map works with its own copy of the hasher and a counter in the object
    // would not be visible here. The count carries over between uses, so the test resets it first.
    static inline long calls = 0;
    std::size_t operator()(const orv::ProxyId& id) const noexcept {
        ++calls;
        return std::hash<orv::ProxyId>()(id);
    }
};

TEST(ProxyIdHash, AProxyMapHashesAnIdOnceAsItEntersAndNeverAgainAsItGrowsOrIsCopied) {
    // A set's proxy map is this map over the library's id hash; here the hash is counted.
    static_assert(std::is_same_v<ItemSet::ProxyMap, orv::HashCodedMap<orv::ProxyId, Item>>);
    using Key = orv::HashCoded<orv::ProxyId, CountedProxyIdHash>;
    constexpr int COUNT = 200;
    // The last character makes each id distinct: i runs to 199, and 97 + 199 = 296 still fits one
    // char16_t.
    const auto idOf = [](int i) {
        return orv::ProxyId(u"colltest.Item", u"proxy " + std::u16string(1, static_cast<char16_t>(u'a' + i)));
    };
    orv::HashCodedMap<orv::ProxyId, int, CountedProxyIdHash> map;
    CountedProxyIdHash::calls = 0;
    for (int i = 0; i < COUNT; ++i) {
        // The key is built here and brings its hash code along, so the insertion and the later
        // growth of the table need no further call.
        map.try_emplace(Key(idOf(i)), i);
    }
    EXPECT_GT(map.bucket_count(), static_cast<std::size_t>(COUNT)); // it grew several times
    EXPECT_EQ(CountedProxyIdHash::calls, COUNT);

    // Each lookup builds a new key, which costs one more hash per id: 200 for the insertions and
    // 200 here make 400.
    for (int i = 0; i < COUNT; ++i) {
        EXPECT_EQ(map.at(Key(idOf(i))), i);
    }
    // The copy comes before the final count, which still reads 400, so copying took the stored
    // codes over.
    const auto copy = map;
    // Emptying the original shows that the copy holds entries of its own.
    map.clear();
    EXPECT_EQ(copy.size(), static_cast<std::size_t>(COUNT));
    EXPECT_EQ(CountedProxyIdHash::calls, 2 * COUNT); // each probe once
}

// ---- The proxy map -------------------------------------------------------------------------------------------

class ProxyMap : public ItemModel {
protected:
    /// A proxy in this model carrying `id` and resolving to `resolution`.
    Item proxyWith(const orv::ProxyId& id, const orv::ModelElement& resolution) {
        // A proxy starts as an ordinary item of this model and is then given its id and its
        // target. An empty resolution makes a proxy that resolves to nothing.
        Item proxy = Item::create(model);
        orv::makeProxy(proxy, id);
        orv::setProxyResolution(proxy, resolution);
        return proxy;
    }
    /// A proxy whose id names another model (a third part, here `third`).
    Item farProxy(const orv::ModelElement& resolution,
                  const std::u16string& third = u"7d1e0000-0000-4000-8000-0000000000aa") {
        // The counter gives each helper-made proxy an id of its own. Proxies with equal ids would
        // share one map entry, and the second would be dropped.
        return proxyWith(orv::ProxyId(u"colltest.Item", u"far " + std::u16string(1, next++), third), resolution);
    }
    /// A proxy whose id names no other model.
    Item nearProxy(const orv::ModelElement& resolution) {
        return proxyWith(orv::ProxyId(u"colltest.Item", u"near " + std::u16string(1, next++)), resolution);
    }
    std::vector<Item> proxiesOf(const ItemSet& set) const {
        // A set without a map and a set with an empty map both give an empty list, so tests that
        // care about the difference ask getProxies. The list follows the order of the map, which
        // is unspecified, so tests with several proxies compare sizes.
        std::vector<Item> proxies;
        if (const ItemSet::ProxyMap* map = set.getProxies()) {
            for (const auto& entry : *map) {
                proxies.push_back(entry.second);
            }
        }
        return proxies;
    }
    std::vector<Item> elementsOf(const ItemSet& set) const { return itemsOf(set.getAllValues()); }

    char16_t next = u'a';
};

TEST_F(ProxyMap, AProxyIdAlreadyStoredKeepsItsEarlierProxyButTheChangeIsStillAnnounced) {
    // Same id but different targets, so the surviving entry shows which of the two proxies was
    // kept.
    const Item first = proxyWith(orv::ProxyId(u"colltest.Item", u"same"), a);
    const Item second = proxyWith(orv::ProxyId(u"colltest.Item", u"same"), b);
    ItemSet& refs = owner->refs();
    refs.addProxy(first);
    ProtocolLog log;
    refs.addProxy(second);
    EXPECT_EQ(log.text(), "open, modifying, commit, end");
    EXPECT_EQ(proxiesOf(refs), std::vector<Item>{first});
    // empty() looks at the elements alone: the set counts as empty although its map holds a proxy.
    EXPECT_TRUE(refs.empty());
}

TEST_F(ProxyMap, AProxyIntoAnotherModelIsRefusedWhereThePropertyForbidsIt) {
    // A third part that is present but empty counts as naming another model as well, so both forms
    // must be refused.
    for (const std::u16string& third : {std::u16string(u"7d1e0000-0000-4000-8000-0000000000aa"), std::u16string()}) {
        SCOPED_TRACE(third.empty() ? "an empty third part" : "a third part");
        const Item far = farProxy(c, third);
        ProtocolLog log;
        EXPECT_EQ(raised([&] { owner->refs().addProxy(far); }), "CannotCreateCrossModelAssociation");
        EXPECT_EQ(raised([&] { owner->refs().basicAddWithProxy(far); }), "CannotCreateCrossModelAssociation");
        EXPECT_EQ(log.text(), "");
        // The refusal comes before the map is created, so a refused proxy leaves no trace in the
        // set.
        EXPECT_EQ(owner->refs().getProxies(), nullptr);

        // This property permits references into other models. resolveLocal passes the far proxy
        // over, and resolveAll moves its element in.
        ItemSet& loose = owner->looseRefs();
        loose.addProxy(far);
        loose.resolveLocal();
        EXPECT_EQ(proxiesOf(loose), std::vector<Item>{far});
        loose.resolveAll();
        EXPECT_EQ(proxiesOf(loose), std::vector<Item>{});
        EXPECT_EQ(elementsOf(loose), std::vector<Item>{c});
        // Both rounds use the same set. If c stayed in it, the second proxy could not move in and
        // would remain in the map.
        loose.basicClear();
    }
}

TEST_F(ProxyMap, AnElementThatIsNoProxyIsRefusedByAddProxy) {
    EXPECT_EQ(frameworkErrorOf([&] { owner->refs().addProxy(a); }), orv::FrameworkError::Kind::InvalidArgument);
    // A handle that names nothing is reported with the same kind of error as an ordinary element.
    EXPECT_EQ(frameworkErrorOf([&] { owner->refs().addProxy(Item()); }), orv::FrameworkError::Kind::InvalidArgument);
    EXPECT_EQ(owner->refs().getProxies(), nullptr);
}

TEST_F(ProxyMap, RemoveProxyAnnouncesOnlyOnceAMapExists) {
    ItemSet& refs = owner->refs();
    const Item kept = nearProxy(a);
    const Item absent = nearProxy(b);
    ProtocolLog log;
    // No proxy was ever added, so there is no map and the call ends silently.
    refs.removeProxy(absent);
    EXPECT_EQ(log.text(), "");
    refs.addProxy(kept);
    log.clear();
    // The map exists now, so the change is announced even though no entry matches and none is
    // removed.
    refs.removeProxy(absent);
    EXPECT_EQ(log.text(), "open, modifying, commit, end");
    EXPECT_EQ(proxiesOf(refs), std::vector<Item>{kept});
    refs.removeProxy(kept);
    EXPECT_EQ(proxiesOf(refs), std::vector<Item>{});
    EXPECT_NE(refs.getProxies(), nullptr); // the map stays
}

TEST_F(ProxyMap, ReplaceProxyPutsTheElementInPlaceOfTheProxyStoredUnderItsPersistentId) {
    // A fixed uuid gives the target a persistent id, from which the proxy's key is derived on the
    // next line.
    const Item target = Item::create(model, uuidOf("7d1e0000-0000-4000-8000-000000000001"));
    // The proxy resolves to nothing on purpose: replaceProxy finds it by the id of the element and
    // does not depend on its resolution.
    const Item proxy = proxyWith(orv::proxyIdOf(target, true), Item());
    ItemSet& bag = owner->bag();
    bag.insert(proxy);
    ProtocolLog log;
    bag.replaceProxy(target, 12345); // the index is not used
    EXPECT_EQ(log.text(), "open, modifying, commit, end"); // bag is a containment
    EXPECT_EQ(elementsOf(bag), std::vector<Item>{target});
    EXPECT_EQ(proxiesOf(bag), std::vector<Item>{});
    EXPECT_EQ(target->getContainerImpl(), owner.get());

    // Held already: the entry stays and nothing else happens.
    bag.insert(proxy);
    bag.replaceProxy(target, 0);
    EXPECT_EQ(proxiesOf(bag), std::vector<Item>{proxy});
    // No entry under the element's id: nothing.
    bag.replaceProxy(a, 0);
    EXPECT_EQ(elementsOf(bag), std::vector<Item>{target});
}

TEST_F(ProxyMap, ReplaceProxyRefusesAnElementThatCannotStandInTheSet) {
    ItemSet& refs = owner->refs();
    // One entry is put in first, so that the refusals below run against an existing map and the
    // final size shows that it was not touched.
    refs.addProxy(nearProxy(a));
    const Marker marker = Marker::create(model);
    const Item proxy = nearProxy(b);
    EXPECT_EQ(raised([&] { refs.replaceProxy(orv::ModelElement(), 0); }), "CannotAddNonExistentObject");
    EXPECT_EQ(raised([&] { refs.replaceProxy(marker, 0); }),
              "CannotAddIncompatibleTypes(colltest.Marker, colltest.Item)");
    // A proxy cannot take the place of a proxy in a set. A sequence slot does accept one.
    EXPECT_EQ(frameworkErrorOf([&] { refs.replaceProxy(proxy, 0); }), orv::FrameworkError::Kind::InvalidArgument);
    EXPECT_TRUE(refs.empty());
    EXPECT_EQ(proxiesOf(refs).size(), 1u);
}

TEST_F(ProxyMap, ResolveAllMovesEveryResolvableProxyAndLeavesTheRest) {
    // Four ways to fail, one for each unresolvable proxy: no target, a destroyed target, a target
    // that is itself a proxy, and a target of another class.
    const Item gone = Item::create(model);
    gone->destroy();
    const Marker marker = Marker::create(model);
    const Item stillProxy = nearProxy(Item());
    ItemSet& refs = owner->refs();
    const std::vector<Item> resolvable = {nearProxy(a), nearProxy(b), nearProxy(c), nearProxy(d)};
    const std::vector<Item> unresolvable = {nearProxy(Item()), nearProxy(gone), nearProxy(stillProxy),
                                            nearProxy(marker)};
    for (const std::vector<Item>* proxies : {&resolvable, &unresolvable}) {
        for (const Item& proxy : *proxies) {
            refs.insert(proxy);
        }
    }
    ProtocolLog log;
    refs.resolveAll(); // erases entries while it walks the map
    // Resolution exchanges a proxy for the element it stands for and counts as no change of the
    // set, so nothing is announced.
    EXPECT_EQ(log.text(), "");
    EXPECT_EQ(refs.size(), 4u);
    for (const Item& element : {a, b, c, d}) {
        EXPECT_TRUE(refs.find(element) != refs.end());
    }
    EXPECT_EQ(proxiesOf(refs).size(), unresolvable.size());

    ItemSet snapshot(nullptr, pkg().property(REFS).get());
    snapshot.addProxy(nearProxy(a));
    snapshot.resolveAll(); // no owner: nothing
    EXPECT_TRUE(snapshot.empty());
    snapshot.resolveLocal(); // the owner is not needed here
    EXPECT_EQ(elementsOf(snapshot), std::vector<Item>{a});
}

TEST_F(ProxyMap, InAContainmentNoProxyMovesIntoTheSetUnlessReplacedWithItsUpkeep) {
    // a is another item's child: a set that took it by resolution would hold it in two containments.
    const Item other = Item::create(model);
    other->parts().push_back(a);
    ItemSet& bag = owner->bag();
    const Item proxy = proxyWith(orv::proxyIdOf(a, true), a);
    bag.insert(proxy);
    // Both resolving calls must leave the entry alone here, because moving a in without upkeep
    // would leave it in the parts of the other item as well.
    bag.resolveAll();
    bag.resolveLocal();
    // In a containment the answer is given without moving anything, so the proxy is still in the
    // map afterwards.
    EXPECT_TRUE(bag.basicContainsProxyTo(a));
    EXPECT_TRUE(bag.empty());
    EXPECT_EQ(proxiesOf(bag), std::vector<Item>{proxy});
    EXPECT_EQ(a->getContainerImpl(), other.get());

    const orv::Model elsewhere = newModel();
    // The model check precedes the search for an entry: the set has no proxy under the id of this
    // new element, yet the call raises instead of doing nothing.
    EXPECT_EQ(raised([&] { bag.replaceProxy(Item::create(elsewhere), 0); }), "CannotCreateCrossModelAssociation");
    // This path does the upkeep: a leaves the parts of the other item, and the owner becomes its
    // container.
    bag.replaceProxy(a, 0);
    EXPECT_EQ(elementsOf(bag), std::vector<Item>{a});
    EXPECT_EQ(a->getContainerImpl(), owner.get());
    EXPECT_TRUE(other->parts().empty());
}

TEST_F(ProxyMap, AnAbandonedReplaceProxyInAContainmentGivesBackTheSetItsProxyAndTheContainer) {
    const Item other = Item::create(model);
    other->parts().push_back(a);
    ItemSet& bag = owner->bag();
    const Item proxy = proxyWith(orv::proxyIdOf(a, true), a);
    bag.insert(proxy);
    {
        // The transaction ends at the closing brace without a commit, which abandons it. It needs
        // a name, because an unnamed temporary would end before the replacement runs.
        const orv::Transaction abandoned = model->beginTransaction(false);
        bag.replaceProxy(a, 0);
    }
    // Both sides must come back: the set and its proxy here, and the container of a together with
    // the sequence it was taken from.
    EXPECT_TRUE(bag.empty());
    EXPECT_EQ(proxiesOf(bag), std::vector<Item>{proxy});
    EXPECT_EQ(a->getContainerImpl(), other.get());
    EXPECT_EQ(other->parts().values(), std::vector<Item>{a});
}

TEST_F(ProxyMap, AProxyWhoseElementIsHeldAlreadyStaysInTheMap) {
    ItemSet& refs = owner->refs();
    refs.insert(a);
    const Item proxy = nearProxy(a);
    refs.insert(proxy);
    // a is in the set already, so there is nothing to insert, and the proxy is kept rather than
    // dropped.
    refs.resolveAll();
    EXPECT_EQ(proxiesOf(refs), std::vector<Item>{proxy});
    EXPECT_EQ(refs.size(), 1u);
}

TEST_F(ProxyMap, BasicContainsProxyToMovesTheFirstMatchingProxyIntoTheSet) {
    ItemSet& refs = owner->refs();
    EXPECT_FALSE(refs.basicContainsProxyTo(a)); // no map
    const Item toA = nearProxy(a);
    const Item toB = nearProxy(b);
    refs.insert(toA);
    refs.insert(toB);
    ProtocolLog log;
    // The question has a side effect in a plain reference set: a match leaves the map and its
    // element enters the set.
    EXPECT_TRUE(refs.basicContainsProxyTo(a));
    EXPECT_EQ(log.text(), "");
    // Listing the elements does not pull in b, whose proxy is still waiting in the map.
    EXPECT_EQ(elementsOf(refs), std::vector<Item>{a});
    EXPECT_EQ(proxiesOf(refs), std::vector<Item>{toB});

    const Item againB = nearProxy(b);
    refs.insert(againB);
    refs.insert(b);
    // False does not mean that b is absent. Two proxies resolve to it, but with b already in the
    // set neither can move in, and both stay.
    EXPECT_FALSE(refs.basicContainsProxyTo(b)); // held already: no entry can be inserted
    EXPECT_EQ(proxiesOf(refs).size(), 2u);
    EXPECT_FALSE(refs.basicContainsProxyTo(c));
}

TEST_F(ProxyMap, BasicContainsProxyToIgnoresAnElementThatCannotStandInTheSet) {
    const Marker marker = Marker::create(model);
    const Item proxy = nearProxy(marker);
    ItemSet& refs = owner->refs();
    refs.insert(proxy);
    // The proxy does resolve to the marker, but its class does not fit the set, so the answer is
    // false and the entry stays.
    EXPECT_FALSE(refs.basicContainsProxyTo(marker));
    EXPECT_FALSE(refs.basicContainsProxyTo(orv::ModelElement()));
    EXPECT_TRUE(refs.empty());
    EXPECT_EQ(proxiesOf(refs), std::vector<Item>{proxy});
}

TEST_F(ProxyMap, AllValuesAndProxiesListsTheElementsThenTheProxies) {
    ItemSet& refs = owner->refs();
    refs.insert(a);
    EXPECT_EQ(itemsOf(refs.getAllValuesAndProxies()), elementsOf(refs));
    const Item proxy = nearProxy(Item());
    refs.insert(proxy);
    refs.insert(b);
    const std::vector<Item> listed = itemsOf(refs.getAllValuesAndProxies());
    ASSERT_EQ(listed.size(), 3u);
    // b was inserted after the proxy and is still listed before it, because the proxies come after
    // all elements.
    EXPECT_EQ(listed.back(), proxy);
    EXPECT_EQ(std::vector<Item>(listed.begin(), listed.end() - 1), elementsOf(refs));
}

TEST_F(ProxyMap, CopyingReplacesTheProxyMapWithAnIndependentCopyOrRemovesIt) {
    ItemSet& source = owner->refs();
    ItemSet target(nullptr, pkg().property(REFS).get());
    const Item first = nearProxy(Item());
    source.insert(a);
    source.insert(first);
    target.basicCopyValues(source);
    EXPECT_EQ(elementsOf(target), std::vector<Item>{a});
    EXPECT_EQ(proxiesOf(target), std::vector<Item>{first});

    // Changes are made in both directions, first in the source and then in the target, so that a
    // shared map would show in either check.
    source.removeProxy(first);
    EXPECT_EQ(proxiesOf(target), std::vector<Item>{first});
    const Item second = nearProxy(Item());
    target.addProxy(second);
    EXPECT_EQ(proxiesOf(source), std::vector<Item>{});

    const ItemSet plain(nullptr, pkg().property(REFS).get());
    target.basicCopyValues(plain);
    // The source has no map, so the target loses its own instead of keeping an empty one.
    EXPECT_EQ(target.getProxies(), nullptr);
    EXPECT_TRUE(target.empty());

    const orv::ElementSequence<Item> sequence(nullptr, false, nullptr, nullptr);
    // Copying into a set needs a set as its source, and a sequence is refused even when it is
    // empty.
    EXPECT_EQ(frameworkErrorOf([&] { target.basicCopyValues(sequence); }), orv::FrameworkError::Kind::InvalidArgument);
    // Copying a set onto itself must keep its contents, which would be lost if the target were
    // emptied before the source is read.
    source.basicCopyValues(source);
    EXPECT_EQ(elementsOf(source), std::vector<Item>{a});
}

TEST_F(ProxyMap, ClearingTheSetLeavesTheProxyMapAlone) {
    ItemSet& refs = owner->refs();
    const Item proxy = nearProxy(Item());
    refs.insert(proxy);
    refs.insert(a);
    refs.basicClear();
    // The clear removes a but not the proxy, so an emptied set can gain elements again when its
    // proxies resolve.
    EXPECT_TRUE(refs.empty());
    EXPECT_EQ(proxiesOf(refs), std::vector<Item>{proxy});
}

} // namespace
