// SequenceProxiesTest.cpp - proxies held in a sequence's slots: resolved in place when read or
// asked to, listed with and without resolution, replaced by the element they stand for.
#include "Fixture.hpp"
#include "ProtocolLog.hpp"

#include <orv/Transaction.hpp>

#include <stdexcept>

using namespace colltest;

namespace {

// Stores proxies in sequence slots, reads or resolves them, and then checks through values(),
// which shows the slots as stored without resolving them. The two sequences of the owner behave
// differently. In links, a plain reference sequence, a resolved element takes over the slot of its
// proxy. In parts, a containment, the slot keeps its proxy until replaceProxy exchanges it with
// container upkeep. Seeding mostly uses basicAdd, which sets no container, and tests that need a
// contained proxy use push_back.
class SequenceProxies : public ItemModel {
protected:
    /// A proxy whose id names another model (`third` its third part) and that resolves to `target`.
    Item crossModelProxy(const Item& target, const std::u16string& third) {
        Item proxy = Item::create(model);
        orv::makeProxy(proxy, orv::ProxyId(u"colltest.Item", u"far", third));
        orv::setProxyResolution(proxy, target);
        return proxy;
    }
    /// links holding a, the proxy, b
    ItemSequence& holding(const Item& proxy) {
        // These are the links of the owner itself and not a copy. The three entries are appended,
        // so a test that calls this repeatedly has to clear the sequence in between.
        ItemSequence& links = owner->links();
        for (const Item& entry : {a, proxy, b}) {
            links.basicAdd(entry);
        }
        return links;
    }

    Item r = Item::create(model);
};

TEST_F(SequenceProxies, ResolveAllPutsTheElementInTheProxysSlotWithoutAnOperationOrContainer) {
    const Item proxy = proxyFor(r);
    ItemSequence& links = holding(proxy);
    // Taken after the proxy was stored, so the reference held by the slot is already counted.
    // Resolution must move exactly one reference: the proxy loses one and r gains one.
    const std::uint32_t proxyCount = proxy->getRefCount(), targetCount = r->getRefCount();
    ProtocolLog log;
    links.resolveAll();
    EXPECT_EQ(links.values(), (std::vector<Item>{a, r, b}));
    EXPECT_EQ(proxy->getRefCount(), proxyCount - 1);
    EXPECT_EQ(r->getRefCount(), targetCount + 1);
    // links is no containment, so holding r there does not make the owner its container.
    EXPECT_FALSE(r->getContainerImpl());
    EXPECT_EQ(log.text(), "");
}

TEST_F(SequenceProxies, AnUnresolvableProxyStaysInItsSlot) {
    const Item gone = Item::create(model);
    gone->destroy();
    const Marker marker = Marker::create(model);
    const Item stillProxy = proxyFor(Item());
    const struct {
        const char* name;
        orv::ModelElement target;
    } cases[] = {{"nothing", Item()},
                 {"a destroyed element", gone},
                 {"another proxy", stillProxy},
                 {"an element of another class", marker}};
    for (const auto& unresolvable : cases) {
        SCOPED_TRACE(unresolvable.name);
        // links is shared by all four cases. Without the clear, the next three entries would be
        // added behind the previous ones.
        owner->links().basicClear();
        const Item proxy = proxyFor(Item());
        orv::setProxyResolution(proxy, unresolvable.target);
        ItemSequence& links = holding(proxy);
        links.resolveAll();
        links.resolveLocal();
        EXPECT_EQ(links.values(), (std::vector<Item>{a, proxy, b}));
        // The two listings treat an unresolvable proxy differently: this one leaves it out, so
        // three slots give two values, and the next one lists it in its place.
        EXPECT_EQ(itemsOf(links.getAllValues()), (std::vector<Item>{a, b}));
        EXPECT_EQ(itemsOf(links.getAllValuesAndProxies()), (std::vector<Item>{a, proxy, b}));
        // Reading such a slot, through the iterator or by index, answers the proxy itself rather
        // than an empty element.
        EXPECT_EQ(*(links.begin() + 1), proxy);
        EXPECT_EQ(links[1].get(), proxy);
        EXPECT_EQ(links.values(), (std::vector<Item>{a, proxy, b}));
    }
}

TEST_F(SequenceProxies, ReadingASlotResolvesItsProxy) {
    const Item first = proxyFor(r);
    const Item second = proxyFor(c);
    const Item third = proxyFor(d);
    ItemSequence& links = owner->links();
    for (const Item& entry : {first, second, third}) {
        links.basicAdd(entry);
    }
    // Each read resolves just the slot it touches. After begin() and [1], the third slot still
    // holds its proxy.
    EXPECT_EQ(*links.begin(), r);
    EXPECT_EQ(links[1].get(), c);
    EXPECT_EQ(links.values(), (std::vector<Item>{r, c, third}));
    // Listing with proxies resolves nothing, so the third proxy survives this call. The next
    // listing, which asks for values, puts d in its place.
    EXPECT_EQ(itemsOf(links.getAllValuesAndProxies()), (std::vector<Item>{r, c, third}));
    EXPECT_EQ(itemsOf(links.getAllValues()), (std::vector<Item>{r, c, d}));
    EXPECT_EQ(links.values(), (std::vector<Item>{r, c, d}));
}

TEST_F(SequenceProxies, ResolveLocalLeavesProxiesIntoOtherModels) {
    const Item far = crossModelProxy(c, u"0f00d0e0-0000-4000-8000-000000000001");
    const Item farEmpty = crossModelProxy(d, u""); // a present but empty third part names a model too
    const Item near = proxyFor(r);
    ItemSequence& links = owner->links();
    for (const Item& entry : {far, farEmpty, near}) {
        links.basicAdd(entry);
    }
    // Resolves near alone. The two proxies that name another model wait for resolveAll.
    links.resolveLocal();
    EXPECT_EQ(links.values(), (std::vector<Item>{far, farEmpty, r}));
    links.resolveAll();
    EXPECT_EQ(links.values(), (std::vector<Item>{c, d, r}));
}

TEST_F(SequenceProxies, BasicContainsProxyToPutsTheElementInTheFirstMatchingSlot) {
    const Item first = proxyFor(r);
    const Item second = proxyFor(r);
    ItemSequence& links = owner->links();
    for (const Item& entry : {first, a, second}) {
        links.basicAdd(entry);
    }
    ProtocolLog log;
    // An element that no slot resolves to, and a missing element, are both answered with false and
    // change no slot.
    EXPECT_FALSE(links.basicContainsProxyTo(c));
    EXPECT_FALSE(links.basicContainsProxyTo(orv::ModelElement()));
    EXPECT_TRUE(links.basicContainsProxyTo(r));
    // The search stops at the first match: slot 0 now holds r, while the second proxy to r stays
    // as it was.
    EXPECT_EQ(links.values(), (std::vector<Item>{r, a, second}));
    EXPECT_EQ(log.text(), "");

    ItemSequence snapshot(nullptr, false, pkg().property(LINKS).get(), nullptr);
    snapshot.basicAdd(second);
    EXPECT_FALSE(snapshot.basicContainsProxyTo(r)); // no owner
}

TEST_F(SequenceProxies, BasicContainsProxyToIgnoresAnElementOfAnotherClass) {
    const Marker marker = Marker::create(model);
    const Item proxy = proxyFor(Item());
    orv::setProxyResolution(proxy, marker);
    ItemSequence& links = holding(proxy);
    // The proxy does resolve to the marker, but a slot of Item cannot take it, so the answer is
    // false.
    EXPECT_FALSE(links.basicContainsProxyTo(marker));
    EXPECT_EQ(links.values(), (std::vector<Item>{a, proxy, b}));
}

TEST_F(SequenceProxies, ReplaceProxyStoresTheElementAndKeepsTheContainment) {
    const Item proxy = proxyFor(Item());
    // The same exchange runs in the containment and in the plain sequence, which differ in what is
    // announced and in whether c gains a container.
    for (const unsigned long index : {PARTS, LINKS}) {
        SCOPED_TRACE(index);
        ItemSequence& sequence = static_cast<ItemSequence&>(owner->collection(index));
        for (const Item& entry : {a, proxy, b}) {
            sequence.basicAdd(entry);
        }
        ProtocolLog log;
        sequence.replaceProxy(c, 1);
        EXPECT_EQ(sequence.values(), (std::vector<Item>{a, c, b}));
        // In the containment the exchange is announced, so that an abandon gives the slot back.
        EXPECT_EQ(log.text(), index == PARTS ? "open, modifying, commit, end" : "");
        EXPECT_EQ(c->getContainerImpl(), index == PARTS ? owner.get() : nullptr);
        sequence.basicClear();
        // c is used in both rounds. It must enter the LINKS round without a container, because
        // that round expects to find none.
        c->basicSetContainer(nullptr, orv::meta::Property(), orv::ModelElement::Impl::NO_INDEX);
    }
}

TEST_F(SequenceProxies, ReplaceProxyRefusesABadIndexOrElementBeforeAnythingChanges) {
    const Item proxy = proxyFor(Item());
    ItemSequence& parts = owner->parts();
    parts.basicAdd(proxy);
    const Marker marker = Marker::create(model);
    // One slot exists, so index 1 is already out of range: replacing never appends.
    EXPECT_THROW(parts.replaceProxy(c, 1), std::out_of_range);
    EXPECT_EQ(raised([&] { parts.replaceProxy(orv::ModelElement(), 0); }), "CannotAddNonExistentObject");
    EXPECT_EQ(raised([&] { parts.replaceProxy(marker, 0); }),
              "CannotAddIncompatibleTypes(colltest.Marker, colltest.Item)");
    EXPECT_EQ(parts.values(), std::vector<Item>{proxy});
}

TEST_F(SequenceProxies, InAContainmentTheSlotKeepsItsProxyAndReadsAnswerWhatItResolvesTo) {
    // r is another item's child: a slot that took it would hold it in two containments.
    const Item other = Item::create(model);
    other->parts().push_back(r);
    const Item proxy = proxyFor(r);
    ItemSequence& parts = owner->parts();
    parts.push_back(proxy);
    ProtocolLog log;
    parts.resolveAll();
    parts.resolveLocal();
    // On the containment the iterator and resolvedAt give the stored proxy, while indexing and
    // getAllValues answer r. The slot does not change in either case.
    EXPECT_EQ(*parts.begin(), proxy) << "the slot as stored";
    EXPECT_EQ(parts.resolvedAt(0), proxy);
    EXPECT_EQ(parts[0].get(), r);
    EXPECT_EQ(itemsOf(parts.getAllValues()), std::vector<Item>{r});
    // The answer is yes without storing r, unlike in links, where a match would replace the proxy
    // in its slot.
    EXPECT_TRUE(parts.basicContainsProxyTo(r));
    EXPECT_EQ(log.text(), "");
    EXPECT_EQ(parts.values(), std::vector<Item>{proxy});
    EXPECT_EQ(r->getContainerImpl(), other.get());
    EXPECT_EQ(proxy->getContainerImpl(), owner.get());

    // Removing what the slot answers removes the slot; the proxy leaves with its container.
    static_cast<orv::GenericSequenceInterface*>(parts.getGenericInterface())->genericRemove(r);
    EXPECT_TRUE(parts.empty());
    EXPECT_EQ(proxy->getContainerImpl(), nullptr);
    // r was never contained by the owner, so removing the slot that stood for it must not touch
    // its real container.
    EXPECT_EQ(r->getContainerImpl(), other.get());
}

TEST_F(SequenceProxies, ReplaceProxyTakesTheElementFromItsContainerAndTheProxyOutOfItsOwn) {
    const Item other = Item::create(model);
    other->parts().push_back(r);
    const Item proxy = proxyFor(r);
    ItemSequence& parts = owner->parts();
    parts.push_back(proxy);
    // One call changes three places: the slot takes r, the parts of the other item lose it, and
    // the proxy no longer has the owner as its container.
    parts.replaceProxy(r, 0);
    EXPECT_EQ(parts.values(), std::vector<Item>{r});
    EXPECT_TRUE(other->parts().empty());
    EXPECT_EQ(r->getContainerImpl(), owner.get());
    EXPECT_EQ(proxy->getContainerImpl(), nullptr);

    // What the model check refuses changes nothing: an element of another model, the owner itself.
    const orv::Model elsewhere = newModel();
    const Item foreign = Item::create(elsewhere);
    // Puts the proxy back into the slot, so the refusals below have a proxy to leave in place.
    parts.replaceProxy(proxy, 0);
    EXPECT_EQ(raised([&] { parts.replaceProxy(foreign, 0); }), "CannotCreateCrossModelAssociation");
    // The owner cannot be placed in its own parts, since it would then contain itself.
    EXPECT_EQ(frameworkErrorOf([&] { parts.replaceProxy(owner, 0); }), orv::FrameworkError::Kind::ContainmentCycle);
    EXPECT_EQ(parts.values(), std::vector<Item>{proxy});
    EXPECT_EQ(foreign->getContainerImpl(), nullptr);
}

TEST_F(SequenceProxies, AnAbandonedReplaceProxyGivesBackTheSlotAndTheContainers) {
    const Item other = Item::create(model);
    other->parts().push_back(r);
    const Item proxy = proxyFor(r);
    ItemSequence& parts = owner->parts();
    parts.push_back(proxy);
    {
        // Leaving the block without a commit abandons the transaction and undoes the exchange. The
        // variable keeps it open until the replacement has run.
        const orv::Transaction abandoned = model->beginTransaction(false);
        parts.replaceProxy(r, 0);
    }
    // The slot, the container of the proxy, and r with its former sequence are checked separately,
    // because the replacement changed each of them.
    EXPECT_EQ(parts.values(), std::vector<Item>{proxy});
    EXPECT_EQ(proxy->getContainerImpl(), owner.get());
    EXPECT_EQ(other->parts().values(), std::vector<Item>{r});
    EXPECT_EQ(r->getContainerImpl(), other.get());
}

TEST_F(SequenceProxies, ErasingAProxySlotUnlinksWhatItResolvesToOnlyWhenTheOwnerContainsIt) {
    const Item other = Item::create(model);
    other->parts().push_back(r);
    const Item proxy = proxyFor(r);
    ItemSequence& parts = owner->parts();
    // Added without upkeep, so the proxy has no container, and the check below is about r alone.
    parts.basicAdd(proxy);
    parts.erase(parts.begin()); // the slot resolves to r, which `other` contains
    EXPECT_TRUE(parts.empty());
    // The erase must compare the container of r with the owner before unlinking. r belongs to the
    // other item, so its link stays.
    EXPECT_EQ(r->getContainerImpl(), other.get());
}

} // namespace
