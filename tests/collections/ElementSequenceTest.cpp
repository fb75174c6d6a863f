// ElementSequenceTest.cpp - the ordered element sequence: adding, inserting, erasing, the guarded
// write through a reference, uniqueness, containment, reference counts, and the shared base
// operations (type, emptiness, clear, copy).
#include "Fixture.hpp"
#include "ProtocolLog.hpp"

#include <orv/meta/Class.hpp>

#include <limits>
#include <memory>
#include <stdexcept>

using namespace colltest;

namespace {

/// An Item handle that counts the handles made by copying (each one a reference taken); moves
/// are not counted.
class CountedItem : public Item {
public:
    // Building from a plain element handle counts as well, since the new handle takes a reference
    // of its own.
    explicit CountedItem(const orv::ModelElement& element) noexcept : Item(element) { ++copies; }
    CountedItem(const CountedItem& other) noexcept : Item(other) { ++copies; }
    // Declaring the copy operations suppresses the implicit moves, so they are defaulted
    // explicitly. noexcept matters too: std::vector moves its elements while growing only if the
    // move cannot throw, and would otherwise copy them and raise the count.
    CountedItem(CountedItem&&) noexcept = default;
    // Assignment by copy also takes a reference on the new element, so it counts like a copy
    // construction.
    CountedItem& operator=(const CountedItem& other) noexcept {
        Item::operator=(other);
        ++copies;
        return *this;
    }
    CountedItem& operator=(CountedItem&&) noexcept = default;
    ~CountedItem() = default;

    static const orv::meta::Class& metaClass() { return Item::metaClass(); }
    // Shared by all CountedItem handles and never reset by the class, so a test sets it to zero
    // just before the part it measures.
    static inline long copies = 0;
};

using Sequence = ItemModel;

// Works on raw pointers and takes no reference, so it can be called between reference count checks
// or from a log's probe without disturbing either.
const char* containerName(const Item& element, const Item& owner) {
    const orv::ModelElement::Impl* container = element->getContainerImpl();
    return container == owner.get() ? "owner" : container ? "other" : "-";
}

// ---- Shared base operations --------------------------------------------------------------------------

TEST_F(Sequence, ReportsItsElementClassWithAHandleOfItsOwnAndStartsEmpty) {
    ItemSequence& parts = owner->parts();
    // Read before the inner block, so the count can be compared while the type handle lives and
    // again once it has gone.
    const std::uint32_t before = pkg().item->getRefCount();
    {
        // The handle is kept in a variable because its reference lasts only as long as the handle
        // does; the block's end gives it back.
        const orv::meta::Type type = parts.getCollectionType();
        EXPECT_EQ(type.get(), pkg().item.get());
        EXPECT_EQ(pkg().item->getRefCount(), before + 1);
        EXPECT_EQ(owner->bag().getCollectionType().get(), pkg().item.get());
    }
    EXPECT_EQ(pkg().item->getRefCount(), before);
    EXPECT_TRUE(parts.empty());
    parts.push_back(a);
    EXPECT_FALSE(parts.empty());
    parts.basicClear();
    EXPECT_TRUE(parts.empty());
}

TEST_F(Sequence, CopyingTakesEveryEntryInOrderWithOneMoreReferenceAndNoUpkeep) {
    const Item proxy = proxyFor(Item());
    ItemSequence& source = owner->parts();
    source.push_back(a);
    // basicAdd stores the proxy as it is, which gives the copy an entry between a and b that is
    // not an ordinary element.
    source.basicAdd(proxy);
    source.push_back(b);
    ItemSequence& target = owner->links();
    target.push_back(c);
    // Taken once both sequences are filled, so the differences below come from the copy alone.
    const std::uint32_t countA = a->getRefCount(), countP = proxy->getRefCount(), countC = c->getRefCount();

    // The copy replaces what the target held: links goes from {c} to {a, proxy, b}. c therefore
    // loses a reference, while each copied entry gains one.
    target.basicCopyValues(source);
    EXPECT_EQ(target.values(), (std::vector<Item>{a, proxy, b}));
    EXPECT_EQ(a->getRefCount(), countA + 1);
    EXPECT_EQ(proxy->getRefCount(), countP + 1);
    EXPECT_EQ(c->getRefCount(), countC - 1);
    EXPECT_STREQ(containerName(a, owner), "owner");
    EXPECT_STREQ(containerName(b, owner), "owner");

    // A sequence can be built without an owner; this one serves as a plain receiver for
    // copyContents.
    ItemSequence other(nullptr, false, pkg().property(LINKS).get(), nullptr);
    other.copyContents(source); // the same as basicCopyValues
    EXPECT_EQ(other.values(), source.values());
}

// What must match is the kind of collection as well as the element class: the Marker sequence
// fails on its class, and the ItemSet is refused although it holds Items.
TEST_F(Sequence, CopyingFromACollectionOfAnotherClassIsRefusedAndOntoItselfKeepsTheContents) {
    ItemSequence& parts = owner->parts();
    parts.push_back(a);
    orv::ElementSequence<Marker> markers(nullptr, false, nullptr, nullptr);
    ItemSet set(nullptr, pkg().property(BAG).get());
    ProtocolLog log;
    // Both pointers are cast to the common base because a braced list in a range-for needs a
    // single element type.
    for (const orv::ReferenceCollection* foreign :
         {static_cast<const orv::ReferenceCollection*>(&markers), static_cast<const orv::ReferenceCollection*>(&set)}) {
        EXPECT_EQ(frameworkErrorOf([&] { parts.basicCopyValues(*foreign); }),
                  orv::FrameworkError::Kind::InvalidArgument);
        EXPECT_EQ(frameworkErrorOf([&] { parts.copyContents(*foreign); }), orv::FrameworkError::Kind::InvalidArgument);
    }
    // Copying onto itself has to be recognised first: emptying the target before reading the
    // source would lose a. The empty log shows that it is not even announced.
    parts.basicCopyValues(parts);
    parts.copyContents(parts);
    EXPECT_EQ(parts.values(), std::vector<Item>{a});
    EXPECT_EQ(log.text(), "");
}

TEST_F(Sequence, BasicAddWithProxyIsBasicAdd) {
    // The proxy stays an entry as it is and is not replaced by a, as the values below show.
    const Item proxy = proxyFor(a);
    ItemSequence& links = owner->links();
    links.basicAddWithProxy(proxy);
    links.basicAddWithProxy(b);
    EXPECT_EQ(links.values(), (std::vector<Item>{proxy, b}));
}

// ---- Adding ----------------------------------------------------------------------------------------------

TEST_F(Sequence, AppendingAnEmptyOrDestroyedElementDoesNothing) {
    // The handle is not empty but its element is destroyed, so this is a different case from
    // Item().
    const Item gone = Item::create(model);
    gone->destroy();
    ProtocolLog log;
    for (ItemSequence* sequence : {&owner->parts(), &owner->uniqueParts(), &owner->links()}) {
        sequence->push_back(Item());
        sequence->push_back(gone);
        // insert reports that nothing went in by returning end(). These sequences are empty, so
        // end() is also the position that was asked for.
        EXPECT_EQ(sequence->insert(sequence->begin(), gone), sequence->end());
        EXPECT_TRUE(sequence->empty());
    }
    EXPECT_EQ(log.text(), "");
}

// The second push is kept by parts, giving {a, a}, and silently dropped by uniqueParts. No error
// is raised for the duplicate.
TEST_F(Sequence, AppendingAHeldElementAgainDependsOnUniqueness) {
    owner->parts().push_back(a);
    owner->parts().push_back(a);
    EXPECT_EQ(owner->parts().values(), (std::vector<Item>{a, a}));
    EXPECT_STREQ(containerName(a, owner), "owner");

    owner->uniqueParts().push_back(b);
    owner->uniqueParts().push_back(b);
    EXPECT_EQ(owner->uniqueParts().values(), std::vector<Item>{b});
}

// Both sequences refuse the stranger, though links keeps no containment: the model is compared for
// any association. The empty log shows that the check comes before the first Operation.
TEST_F(Sequence, AnElementOfAnotherModelIsRefusedBeforeAnythingChanges) {
    const orv::Model elsewhere = newModel();
    const Item stranger = Item::create(elsewhere);
    ProtocolLog log;
    EXPECT_EQ(raised([&] { owner->parts().push_back(stranger); }), "CannotCreateCrossModelAssociation");
    EXPECT_EQ(raised([&] { owner->links().insert(owner->links().end(), stranger); }),
              "CannotCreateCrossModelAssociation");
    EXPECT_EQ(log.text(), "");
    EXPECT_TRUE(owner->parts().empty());
    EXPECT_FALSE(stranger->getContainerImpl());
}

TEST_F(Sequence, InsertingReturnsThePositionOfTheElement) {
    ItemSequence& parts = owner->parts();
    parts.push_back(a);
    // Inserting at end() is allowed and appends, so the returned position is index 1, the old end.
    const ItemSequence::iterator atEnd = parts.insert(parts.end(), b);
    EXPECT_EQ(atEnd, parts.begin() + 1);
    EXPECT_EQ(*atEnd, b);

    parts.reserve(parts.size()); // full: the next insertion moves the vector
    const ItemSequence::iterator atFront = parts.insert(parts.begin(), c);
    // Compares addresses rather than values: the returned position must point into the storage in
    // use after the insertion, not into the one the vector left when it moved.
    EXPECT_EQ(atFront.slot(), &parts.values()[0]);
    EXPECT_EQ(parts.values(), (std::vector<Item>{c, a, b}));
    EXPECT_STREQ(containerName(c, owner), "owner");
}

TEST_F(Sequence, InsertingAHeldElementIntoAUniqueSequenceGivesItsPositionAndChangesNothing) {
    ItemSequence& unique = owner->uniqueParts();
    unique.push_back(a);
    unique.push_back(b);
    ProtocolLog log;
    // The front was asked for, but b already stands at index 1, so that position is returned and
    // the order stays {a, b}.
    EXPECT_EQ(unique.insert(unique.begin(), b), unique.begin() + 1);
    EXPECT_EQ(unique.values(), (std::vector<Item>{a, b}));
    EXPECT_EQ(log.text(), "");
}

TEST_F(Sequence, AProxyIsNeverContainedSoAUniqueSequenceAppendsItAgainButInsertFindsIt) {
    const Item proxy = proxyFor(Item());
    ItemSequence& unique = owner->uniqueParts();
    unique.basicAdd(proxy);
    // contains answers false even though the proxy is stored. push_back goes by that answer and so
    // appends a second copy.
    EXPECT_FALSE(unique.contains(proxy));
    unique.push_back(proxy);
    EXPECT_EQ(unique.values(), (std::vector<Item>{proxy, proxy}));
    // insert compares the stored entries themselves, so it finds the proxy at index 0 and returns
    // that position instead of the end that was asked for; the size stays 2.
    EXPECT_EQ(unique.insert(unique.end(), proxy), unique.begin());
    EXPECT_EQ(unique.size(), 2u);
}

// ---- Erasing and removing --------------------------------------------------------------------------------

TEST_F(Sequence, ErasingOnePositionGivesThatPositionHoldingTheNextEntry) {
    ItemSequence& parts = owner->parts();
    for (const Item& element : {a, b, c}) {
        parts.push_back(element);
    }
    // Of {a, b, c} the first entry goes, so the returned position is still index 0 and now holds
    // b.
    ItemSequence::iterator next = parts.erase(parts.begin());
    EXPECT_EQ(next, parts.begin());
    EXPECT_EQ(*next, b);
    EXPECT_STREQ(containerName(a, owner), "-");
    // Erasing c, the last of {b, c}, leaves no next entry, so the returned position equals the new
    // end.
    next = parts.erase(parts.begin() + 1);
    EXPECT_EQ(next, parts.end());
    EXPECT_EQ(parts.values(), std::vector<Item>{b});
}

TEST_F(Sequence, ErasingARangeUnlinksItsElementsOnly) {
    ItemSequence& parts = owner->parts();
    for (const Item& element : {a, b, c}) {
        parts.push_back(element);
    }
    // The range is half open: begin() to begin() + 2 covers a and b and leaves c, which keeps its
    // container.
    parts.erase(parts.begin(), parts.begin() + 2);
    EXPECT_EQ(parts.values(), std::vector<Item>{c});
    EXPECT_STREQ(containerName(a, owner), "-");
    EXPECT_STREQ(containerName(b, owner), "-");
    EXPECT_STREQ(containerName(c, owner), "owner");

    owner->links().push_back(a);
    // a is held twice now, by links as a plain reference and by uniqueParts as a contained part.
    // Erasing the links entry must not clear the container that uniqueParts gave it.
    owner->uniqueParts().push_back(a); // contained elsewhere: leaving links does not touch that
    owner->links().erase(owner->links().begin(), owner->links().end());
    EXPECT_STREQ(containerName(a, owner), "owner");
}

TEST_F(Sequence, BasicRemoveTakesOutTheFirstCopyOnlyWhichLeavesItsContainer) {
    ItemSequence& parts = owner->parts();
    for (const Item& element : {a, b, a}) {
        parts.push_back(element);
    }
    // Only the copy at index 0 goes: {a, b, a} becomes {b, a}, not {b}.
    parts.basicRemove(a);
    EXPECT_EQ(parts.values(), (std::vector<Item>{b, a}));
    // c is not held, so the call leaves the contents as they were and raises no error.
    parts.basicRemove(c);
    EXPECT_EQ(parts.values(), (std::vector<Item>{b, a}));
    parts.basicRemove(b);
    EXPECT_STREQ(containerName(b, owner), "-");
}

// ---- The guarded write -------------------------------------------------------------------------------------

TEST_F(Sequence, AssigningThroughAReferenceReplacesTheEntryWithUpkeep) {
    ItemSequence& parts = owner->parts();
    parts.push_back(a);
    parts.push_back(b);
    // operator[] returns a reference object whose assignment does the upkeep: c gets the owner as
    // its container and a loses it. Writing straight into the stored vector would change the entry
    // and leave both containers wrong.
    parts[0] = c;
    EXPECT_EQ(parts.values(), (std::vector<Item>{c, b}));
    EXPECT_STREQ(containerName(a, owner), "-");
    EXPECT_STREQ(containerName(c, owner), "owner");
    EXPECT_EQ(parts[1].get(), b);
}

TEST_F(Sequence, AssigningTheHeldElementDoesNothingAndBadElementsAreRefused) {
    const Item gone = Item::create(model);
    gone->destroy();
    for (ItemSequence* sequence : {&owner->links(), &owner->uniqueParts()}) {
        SCOPED_TRACE(sequence->isUnique() ? "unique" : "not unique");
        sequence->push_back(a);
        sequence->push_back(b);
        // Started after the two pushes, so an empty text means that neither the repeated nor the
        // refused assignments reached an Operation.
        ProtocolLog log;
        (*sequence)[0] = a;
        EXPECT_EQ(log.text(), "");
        // Assigning an empty or destroyed element raises an error, whereas push_back and insert
        // ignore one: an assignment has to leave some element in the slot.
        EXPECT_EQ(raised([&] { (*sequence)[0] = Item(); }), "CannotAddNonExistentObject");
        EXPECT_EQ(raised([&] { (*sequence)[0] = gone; }), "CannotAddNonExistentObject");
        EXPECT_EQ(log.text(), "");
        EXPECT_EQ(sequence->values(), (std::vector<Item>{a, b}));
    }
    // b already stands at index 1, so writing it to index 0 would hold it twice, which the unique
    // sequence refuses.
    EXPECT_EQ(raised([&] { owner->uniqueParts()[0] = b; }), "CannotAddSecondObject");
    EXPECT_EQ(owner->uniqueParts().values(), (std::vector<Item>{a, b}));
    // The sequence that takes duplicates accepts the same write and ends as {b, b}.
    owner->links()[0] = b;
    EXPECT_EQ(owner->links().values(), (std::vector<Item>{b, b}));
}

TEST_F(Sequence, ReplaceContainsTheNewElementBeforeTheOldOneLosesItsContainer) {
    const Item other = Item::create(model);
    // c starts in another container, so replace has to take it out there before the owner can
    // contain it.
    other->parts().push_back(c);
    ItemSequence& parts = owner->parts();
    parts.push_back(a);
    // Taking c from `other` removes it there (an Operation on other's parts) while a is still held.
    ProtocolLog log([&] { return std::string(containerName(a, owner)); });
    // replace is told which entry to change by the slot itself, not by an index, so it must be
    // given an entry in this sequence's own storage.
    parts.replace(parts.begin().slot()[0], c);
    // The first open and modifying belong to the owner's parts. The next four steps are the
    // removal of c from other, nested inside, and a is still contained throughout. Only the outer
    // commit shows "-", so the old element is released after the new one has been linked.
    EXPECT_EQ(log.text(), "open owner, modifying owner, open owner, modifying owner, commit owner, end owner, "
                          "commit -, end -");
    EXPECT_TRUE(other->parts().empty());
    EXPECT_STREQ(containerName(c, owner), "owner");
}

TEST_F(Sequence, ReplacingAnEntryByItselfOrByNothingKeepsItsContainment) {
    ItemSequence& parts = owner->parts();
    parts.push_back(a);
    // Old and new are the same element here. Linking the new one and then releasing the old one,
    // as for two different elements, would leave a in the sequence without its container.
    parts.replace(*parts.begin().slot(), a);
    EXPECT_STREQ(containerName(a, owner), "owner");
    EXPECT_EQ(raised([&] { parts.replace(*parts.begin().slot(), Item()); }), "CannotAddNonExistentObject");
    EXPECT_EQ(parts.values(), std::vector<Item>{a});
}

// ---- Positions ------------------------------------------------------------------------------------------------

TEST_F(Sequence, PositionsOfAnotherSequenceOrPastTheEndAreRefused) {
    ItemSequence& parts = owner->parts();
    ItemSequence& links = owner->links();
    parts.push_back(a);
    links.push_back(b);
    ProtocolLog log;
    // A position carries the sequence it belongs to, so begin() of links is refused by parts even
    // though index 0 exists in both.
    EXPECT_THROW(parts.insert(links.begin(), c), std::out_of_range);
    // end() itself is a valid place to insert, one past it is not.
    EXPECT_THROW(parts.insert(parts.end() + 1, c), std::out_of_range);
    EXPECT_THROW(parts.insert(ItemSequence::iterator(), c), std::out_of_range);
    // erase needs an entry to remove, so end(), which insert accepts, is out of range here.
    EXPECT_THROW(parts.erase(parts.end()), std::out_of_range);
    EXPECT_THROW(parts.erase(links.begin()), std::out_of_range);
    // parts holds one entry, so this range runs backwards, from 1 to 0, and is refused. Only a
    // range whose two ends are equal counts as empty.
    EXPECT_THROW(parts.erase(parts.end(), parts.begin()), std::out_of_range);
    EXPECT_THROW(parts.replace(*links.begin().slot(), c), std::out_of_range);
    // operator[] checks its index, unlike that of std::vector: with one entry held, 1 is already
    // out of range.
    EXPECT_THROW(parts[1], std::out_of_range);
    // The positions are checked before an Operation is opened, so these refusals leave no trace in
    // the log.
    EXPECT_EQ(log.text(), "");
    EXPECT_EQ(parts.values(), std::vector<Item>{a});
    EXPECT_EQ(links.values(), std::vector<Item>{b});
}

// ---- Element storage, reference counts, snapshots -----------------------------------------------------------

TEST_F(Sequence, TheElementStorageCanBeReservedAndRead) {
    ItemSequence& parts = owner->parts();
    ProtocolLog log;
    // Reserving changes the capacity and not the contents, so it neither opens an Operation nor
    // announces anything.
    parts.reserve(8);
    EXPECT_GE(parts.values().capacity(), 8u);
    EXPECT_EQ(log.text(), "");
    // A try block and not EXPECT_THROW, because the message is checked as well. The text is the
    // one libstdc++'s vector gives, which shows that its exception comes through unchanged;
    // another standard library may word it differently.
    try {
        parts.reserve(std::numeric_limits<std::size_t>::max());
        ADD_FAILURE() << "no length_error";
    } catch (const std::length_error& error) {
        EXPECT_STREQ(error.what(), "vector::reserve");
    }
    parts.push_back(b);
    EXPECT_EQ(parts.values().size(), 1u);
    EXPECT_EQ(parts.values().front(), b);
}

TEST_F(Sequence, ReferencesAreTakenOnlyByEntriesThatEnterNotWhenTheVectorGrowsOrShifts) {
    orv::ElementSequence<CountedItem> sequence(owner.get(), false, pkg().property(PARTS).get(), nullptr);
    std::vector<CountedItem> items;
    // A hundred elements make the vector outgrow its storage repeatedly, which is where stray
    // copies would show up in the count.
    for (int k = 0; k < 100; ++k) {
        items.emplace_back(static_cast<const orv::ModelElement&>(Item::create(model)));
    }
    // Filling items has itself counted a hundred handles, so the count starts again here.
    CountedItem::copies = 0;
    for (const CountedItem& element : items) {
        sequence.push_back(element); // the vector grows several times on the way
    }
    EXPECT_EQ(CountedItem::copies, 100);
    EXPECT_EQ(items[0]->getRefCount(), 3u); // the model, `items`, the sequence

    CountedItem::copies = 0;
    // The sequence becomes {99, 0, 1, ..., 99}. Erasing index 1 takes out item 0 and gives {99, 1,
    // ..., 99}, and the range of ten then removes the inserted 99 and items 1 to 9.
    sequence.insert(sequence.begin(), items[99]);
    sequence.erase(sequence.begin() + 1);
    sequence.erase(sequence.begin(), sequence.begin() + 10); // the range's copies are its unlinking
    // The insertion makes one copy, the single erase none and the range ten, one for each element
    // to be unlinked. Shifting the remaining entries moves them and adds nothing.
    EXPECT_EQ(CountedItem::copies, 1 + 10);
    // Only the model and items still refer to element 0. Element 99 keeps a third reference
    // through its first entry, which is still at the end of the sequence.
    EXPECT_EQ(items[0]->getRefCount(), 2u);
    EXPECT_EQ(items[99]->getRefCount(), 3u); // its inserted copy left with the range
}

TEST_F(Sequence, ASequenceWithoutAnOwnerKeepsNobodysContainment) {
    // PARTS is a containment property, but with a null owner there is nothing to contain the
    // elements, so the changes below touch no container.
    ItemSequence snapshot(nullptr, false, pkg().property(PARTS).get(), nullptr);
    owner->parts().push_back(a);
    snapshot.push_back(a);
    snapshot.push_back(b);
    snapshot[1] = c;
    // The snapshot has gone from {a, b} to {a, c} by the assignment and is {c} after this. Erasing
    // a here leaves the container that owner->parts() gave it.
    snapshot.erase(snapshot.begin());
    EXPECT_STREQ(containerName(a, owner), "owner");
    EXPECT_STREQ(containerName(b, owner), "-");
    EXPECT_STREQ(containerName(c, owner), "-");
    EXPECT_EQ(snapshot.values(), std::vector<Item>{c});
}

TEST_F(Sequence, DestroyingASequenceReleasesItsElementsAndLeavesTheirContainersAlone) {
    const std::uint32_t before = a->getRefCount();
    const std::uint32_t propertyCount = pkg().property(PARTS)->getRefCount();
    // Held by a unique_ptr so that the test decides the moment of destruction and can start the
    // log just before it.
    auto sequence = std::make_unique<ItemSequence>(owner.get(), false, pkg().property(PARTS).get(), nullptr);
    sequence->push_back(a);
    EXPECT_EQ(a->getRefCount(), before + 1);
    EXPECT_EQ(pkg().property(PARTS)->getRefCount(), propertyCount + 1);
    ProtocolLog log;
    // Destruction gives back the references on a and on the property but runs no change protocol:
    // nothing is opened or announced, and a keeps the owner as its container. Code that wants the
    // elements unlinked has to erase them first.
    sequence.reset();
    EXPECT_EQ(log.text(), "");
    EXPECT_EQ(a->getRefCount(), before);
    EXPECT_EQ(pkg().property(PARTS)->getRefCount(), propertyCount);
    EXPECT_STREQ(containerName(a, owner), "owner");
}

TEST_F(Sequence, BasicAddIgnoresAnEmptyHandle) {
    ProtocolLog log;
    // basicAdd takes the general element handle rather than an Item. An empty one is dropped
    // before the Operation is opened, so the log stays empty.
    owner->parts().basicAdd(orv::ModelElement());
    EXPECT_TRUE(owner->parts().empty());
    EXPECT_EQ(log.text(), "");
}

} // namespace
