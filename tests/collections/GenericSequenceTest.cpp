// GenericSequenceTest.cpp - the sequence's reflective adapter: the element type check, the
// positional operations, and what each does with missing elements, proxies and bad indices.
#include "Fixture.hpp"
#include "ProtocolLog.hpp"

#include <functional>
#include <stdexcept>

using namespace colltest;

namespace {

// Drives an owner's sequences through the untyped adapter that getGenericInterface returns, then
// compares the typed contents, the containers and the announced protocol. Tests seed with filled
// when container links should stay out of the picture, and with push_back when they check
// getContainerImpl afterwards. A ProtocolLog starts after the seeding, so its text covers just the
// operations under test, and an empty text means that nothing was announced.
class GenericSequence : public ItemModel {
protected:
    orv::GenericSequenceInterface& adapter(ItemSequence& sequence) {
        // The downcast is unchecked. It holds because a sequence's adapter is a sequence
        // interface, which the first test establishes with a dynamic_cast.
        return static_cast<orv::GenericSequenceInterface&>(*sequence.getGenericInterface());
    }
    /// `sequence` holding `entries`, added without upkeep.
    ItemSequence& filled(ItemSequence& sequence, const std::vector<Item>& entries) {
        for (const Item& entry : entries) {
            sequence.basicAdd(entry);
        }
        return sequence;
    }
};

TEST_F(GenericSequence, IsASequenceInterfaceOnly) {
    const orv::GenericCollectionInterface* generic = owner->parts().getGenericInterface();
    // An assertion that stops the test, because the calls below go through the same pointer and a
    // null one would crash them.
    ASSERT_NE(dynamic_cast<const ItemSequence::GenericSequence*>(generic), nullptr);
    EXPECT_TRUE(generic->isSequenceInterface());
    EXPECT_FALSE(generic->isMapInterface());
    EXPECT_FALSE(generic->isMultimapInterface());
}

TEST_F(GenericSequence, AMissingElementChangesNothingAndIsNeverFound) {
    const Item gone = Item::create(model);
    gone->destroy();
    ItemSequence& parts = filled(owner->parts(), {a});
    orv::GenericSequenceInterface& generic = adapter(parts);
    ProtocolLog log;
    // Two kinds of missing element take the same path: a handle that names nothing, and a handle
    // still kept after its element was destroyed. The cast gives both entries of the list one
    // type.
    for (const orv::ModelElement& missing : {orv::ModelElement(), static_cast<orv::ModelElement>(gone)}) {
        generic.genericAdd(missing);
        // Index 0 is in range, since a is held there, so these positional calls do nothing because
        // of the missing element and not because of the index.
        generic.genericEnsureAt(missing, 0);
        generic.genericInsert(missing, 0);
        generic.genericReplace(missing, 0);
        generic.genericRemove(missing);
        parts.genericAdd(missing);
        EXPECT_FALSE(generic.genericContains(missing));
        EXPECT_EQ(generic.genericIndexOf(missing), -1);
    }
    EXPECT_EQ(log.text(), "");
    EXPECT_EQ(parts.values(), std::vector<Item>{a});
}

TEST_F(GenericSequence, AnElementOfAnotherClassIsRefusedOrNotFound) {
    const Marker marker = Marker::create(model);
    ItemSequence& parts = filled(owner->parts(), {a});
    orv::GenericSequenceInterface& generic = adapter(parts);
    // The refusal names the class of the offered element first and the element class of the
    // sequence second.
    const std::string refusal = "CannotAddIncompatibleTypes(colltest.Marker, colltest.Item)";
    // The lambdas capture by reference and run in the loop below, while the marker, the sequence
    // and the adapter are still alive. The name beside each one identifies the failing call.
    const std::vector<std::pair<const char*, std::function<void()>>> refusing = {
        {"genericAdd", [&] { generic.genericAdd(marker); }},
        {"genericEnsureAt", [&] { generic.genericEnsureAt(marker, 0); }},
        {"genericRemove", [&] { generic.genericRemove(marker); }},
        {"genericInsert", [&] { generic.genericInsert(marker, 0); }},
        {"genericReplace", [&] { generic.genericReplace(marker, 0); }},
        {"the collection's genericAdd", [&] { parts.genericAdd(marker); }},
        {"the collection's genericRemove", [&] { parts.genericRemove(marker); }},
    };
    ProtocolLog log;
    for (const auto& [name, action] : refusing) {
        EXPECT_EQ(raised(action), refusal) << name;
    }
    // The two queries answer for a foreign class instead of raising, unlike genericRemove, which
    // refuses it.
    EXPECT_FALSE(generic.genericContains(marker));
    EXPECT_EQ(generic.genericIndexOf(marker), -1);
    EXPECT_EQ(log.text(), "");
    EXPECT_EQ(parts.values(), std::vector<Item>{a});

    // With no owner and no property given, the element class alone decides. An Item is refused by
    // a sequence of SpecialItem, so the check lets subclasses in but not superclasses.
    orv::ElementSequence<SpecialItem> specials(nullptr, false, nullptr, nullptr);
    EXPECT_EQ(raised([&] { specials.genericAdd(a); }),
              "CannotAddIncompatibleTypes(colltest.Item, colltest.SpecialItem)");
    const SpecialItem special = SpecialItem::create(model);
    parts.genericAdd(special); // a subclass passes the check
    // a holds index 0, so the added special is found at 1.
    EXPECT_EQ(generic.genericIndexOf(special), 1);
}

TEST_F(GenericSequence, EnsureAtSwapsTheElementIntoPlace) {
    // An exchange moves two entries and shifts none: c at 2 with target 0 turns {a, b, c} into {c,
    // b, a}, where a shift would give {c, a, b}. In the last case index 2 equals the size, which
    // is allowed for an absent element and appends it.
    const struct {
        const char* name;
        bool unique;
        std::vector<Item> before;
        Item element;
        unsigned long index;
        std::vector<Item> after;
    } cases[] = {
        {"unique, held: an exchange", true, {a, b, c}, c, 0, {c, b, a}},
        {"absent: inserted in place", false, {a, b}, d, 1, {a, d, b}},
        {"not unique, held: inserted again", false, {a, b, c}, c, 0, {c, a, b, c}},
        {"absent, at the end", true, {a, b}, c, 2, {a, b, c}},
    };
    for (const auto& ensure : cases) {
        SCOPED_TRACE(ensure.name);
        // A new sequence for each case, because uniqueness is fixed when the sequence is
        // constructed and the contents must not carry over.
        ItemSequence sequence(owner.get(), ensure.unique, pkg().property(LINKS).get(), nullptr);
        filled(sequence, ensure.before);
        adapter(sequence).genericEnsureAt(ensure.element, ensure.index);
        EXPECT_EQ(sequence.values(), ensure.after);
    }
}

TEST_F(GenericSequence, InsertAddsBeforeTheIndexUnlessAUniqueSequenceHoldsTheElement) {
    for (const bool unique : {true, false}) {
        SCOPED_TRACE(unique ? "unique" : "not unique");
        ItemSequence sequence(owner.get(), unique, pkg().property(LINKS).get(), nullptr);
        filled(sequence, {b, a});
        // a already stands at index 1. The unique sequence leaves it there instead of moving it to
        // 0, while the other one takes a second entry in front.
        adapter(sequence).genericInsert(a, 0);
        EXPECT_EQ(sequence.values(), unique ? (std::vector<Item>{b, a}) : (std::vector<Item>{a, b, a}));
    }
}

TEST_F(GenericSequence, IndexOfAndRemoveFindTheFirstEntry) {
    ItemSequence& links = filled(owner->links(), {a, b, b});
    orv::GenericSequenceInterface& generic = adapter(links);
    EXPECT_EQ(generic.genericIndexOf(b), 1);
    EXPECT_EQ(generic.genericIndexOf(c), -1);
    EXPECT_TRUE(generic.genericContains(b));
    // Just the first of the two equal entries goes, so {a, b, b} becomes {a, b}.
    generic.genericRemove(b);
    EXPECT_EQ(links.values(), (std::vector<Item>{a, b}));
    // Started after the successful removal, so the empty text speaks for the removal of c alone,
    // an element that is not held.
    ProtocolLog log;
    generic.genericRemove(c);
    EXPECT_EQ(log.text(), "");
    EXPECT_EQ(generic.genericSize(), 2u);
}

TEST_F(GenericSequence, AProxyEntryIsCountedAndResolvedOnlyByTheOperationsThatReadSlots) {
    const Item proxy = proxyFor(c);
    ItemSequence& links = filled(owner->links(), {a, proxy});
    orv::GenericSequenceInterface& generic = adapter(links);
    EXPECT_EQ(generic.genericSize(), 2u);
    // The search compares the stored entries, and the stored entry is the proxy rather than c, so
    // both queries miss it.
    EXPECT_EQ(generic.genericIndexOf(c), -1);
    EXPECT_FALSE(generic.genericContains(c));
    // Shows that size, index and contains left the proxy unresolved in its slot.
    EXPECT_EQ(links.values(), (std::vector<Item>{a, proxy}));
    generic.genericRemove(c); // walks the slots, resolving the proxy, and finds c there
    EXPECT_EQ(links.values(), std::vector<Item>{a});

    const Item lost = proxyFor(Item());
    const Item found = proxyFor(d);
    // filled appends, so the slots are now a, lost, found at 0, 1 and 2.
    filled(links, {lost, found});
    // A proxy that resolves to nothing is returned as it is and stays in its slot, while the next
    // read swaps d into slot 2.
    EXPECT_EQ(generic.genericAt(1), lost);
    EXPECT_EQ(generic.genericAt(2), d);
    EXPECT_EQ(links.values(), (std::vector<Item>{a, lost, d}));
}

TEST_F(GenericSequence, ReplaceAssignsThroughTheGuardedWrite) {
    ItemSequence& unique = owner->uniqueParts();
    unique.push_back(a);
    unique.push_back(b);
    orv::GenericSequenceInterface& generic = adapter(unique);
    // b stands at index 1, so writing it to index 0 would make it occur twice in a unique
    // sequence.
    EXPECT_EQ(raised([&] { generic.genericReplace(b, 0); }), "CannotAddSecondObject");
    ProtocolLog log;
    // The slot already holds a, so the write ends without an announcement.
    generic.genericReplace(a, 0);
    EXPECT_EQ(log.text(), "");
    // A real exchange moves the containment too: a loses its container and c gains the owner.
    generic.genericReplace(c, 0);
    EXPECT_EQ(unique.values(), (std::vector<Item>{c, b}));
    EXPECT_EQ(a->getContainerImpl(), nullptr);
    EXPECT_EQ(c->getContainerImpl(), owner.get());
}

TEST_F(GenericSequence, ClearAndBasicClearUnlinkEveryEntry) {
    ItemSequence& parts = owner->parts();
    parts.push_back(a);
    parts.push_back(b);
    adapter(parts).genericClear();
    EXPECT_TRUE(parts.empty());
    EXPECT_EQ(a->getContainerImpl(), nullptr);
    EXPECT_EQ(b->getContainerImpl(), nullptr);

    parts.push_back(c);
    // The basic variant also takes the container from the entry that leaves, just as genericClear
    // does above.
    adapter(parts).genericBasicClear();
    EXPECT_TRUE(parts.empty());
    EXPECT_EQ(c->getContainerImpl(), nullptr);

    ProtocolLog log;
    adapter(parts).genericClear(); // an empty sequence still announces
    EXPECT_EQ(log.text(), "open, modifying, commit, end");
}

TEST_F(GenericSequence, RemoveAtAndAtWorkByPosition) {
    ItemSequence& parts = owner->parts();
    parts.push_back(a);
    parts.push_back(b);
    orv::GenericSequenceInterface& generic = adapter(parts);
    EXPECT_EQ(generic.genericAt(1), b);
    // The later entry moves down, so b is now at index 0.
    generic.genericRemoveAt(0);
    EXPECT_EQ(parts.values(), std::vector<Item>{b});
    EXPECT_EQ(a->getContainerImpl(), nullptr);
}

TEST_F(GenericSequence, IndicesOutOfRangeAreRefusedBeforeAnythingChanges) {
    ItemSequence& unique = owner->uniqueParts();
    unique.push_back(a);
    unique.push_back(b);
    orv::GenericSequenceInterface& generic = adapter(unique);
    // Two entries are held. Reading, replacing and removing need an existing slot, so 2 is the
    // first bad index for them. Inserting may also use the position at the end, so its first bad
    // index is 3.
    const std::vector<std::pair<const char*, std::function<void()>>> outOfRange = {
        {"genericAt", [&] { generic.genericAt(2); }},
        {"genericReplace", [&] { generic.genericReplace(c, 2); }},
        {"genericRemoveAt", [&] { generic.genericRemoveAt(2); }},
        {"genericInsert", [&] { generic.genericInsert(c, 3); }},
        {"genericEnsureAt past the end", [&] { generic.genericEnsureAt(c, 3); }},
        // held already: there is no slot at the end to swap it into
        {"genericEnsureAt of a held element at the end", [&] { generic.genericEnsureAt(a, 2); }},
    };
    ProtocolLog log;
    for (const auto& [name, action] : outOfRange) {
        EXPECT_THROW(action(), std::out_of_range) << name;
    }
    EXPECT_EQ(log.text(), "");
    EXPECT_EQ(unique.values(), (std::vector<Item>{a, b}));
    // c was offered to three of the calls. It has no container, so the index was checked before
    // any link was made.
    EXPECT_EQ(c->getContainerImpl(), nullptr);
}

} // namespace
