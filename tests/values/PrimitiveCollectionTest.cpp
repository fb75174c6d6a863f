// PrimitiveCollectionTest.cpp - primitive sequences and sets: which operations change and announce
// (observed through the change recorder), uniqueness, positions, the reflective adapter, and the
// errors that leave a collection as it was.
#include "Elements.hpp"
#include "Outcome.hpp"
#include "Values.hpp"

#include <orv/GenericPrimitiveSequenceInterface.hpp>
#include <orv/ModelImpl.hpp>
#include <orv/PrimitiveSequence.hpp>
#include <orv/PrimitiveSet.hpp>
#include <orv/PrimitiveValueVisitor.hpp>
#include <orv/Transaction.hpp>
#include <orv/meta/Property.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace valuestest;

namespace {

// Gives access to the operations by position. The adapter belongs to the collection, so the
// reference must not be used after the collection is gone.
orv::GenericPrimitiveSequenceInterface& adapterOf(const orv::AbstractPrimitiveCollection& collection) {
    auto* adapter = dynamic_cast<orv::GenericPrimitiveSequenceInterface*>(collection.getGenericInterface());
    // Sets return a null interface, and dynamic_cast turns null into null, so a set ends up here
    // as well as a collection with some other adapter.
    if (!adapter) {
        throw std::logic_error("the collection has no sequence adapter");
    }
    return *adapter;
}

/// A holder whose collections start as
///   1 indices [5, 7, 5]   2 uniqueIndices [5, 7]   3 sources [1, 0]   4 uniqueDirections [2]
///   5 sourceSet {0, 2}    6 axisSet {}
struct HolderFixture {
    HolderFixture() {
        // Repeats 5 on purpose: several cases depend on `indices` holding an equal value twice, at
        // positions 0 and 2.
        for (unsigned long index : {5, 7, 5}) {
            h.indices.push_back(index);
        }
        h.uniqueIndices.push_back(5);
        h.uniqueIndices.push_back(7);
        h.sources.push_back(Source::CenterOfMassFrame);
        h.sources.push_back(Source::ReferenceFrame);
        h.uniqueDirections.push_back(DirectedAxis::PLUS_Y);
        // Added as 2 and then 0, although the set lists them as 0 and 2.
        h.sourceSet.genericAdd(sourceValue(2));
        h.sourceSet.genericAdd(sourceValue(0));
    }

    /// The property indexes announced while `change` runs in a transaction of its own.
    std::vector<unsigned long> announcedBy(const std::function<void()>& change) {
        // Drops what the recorder noted while the fixture was being filled or during an earlier
        // call, so that the result belongs to `change` alone.
        h.copiedIndexes.clear();
        orv::Transaction transaction = model->beginTransaction(false);
        change();
        // Not reached when `change` throws: the transaction is then abandoned by its destructor.
        // Callers that expect an exception have to catch it inside `change`.
        transaction.commit();
        return h.copiedIndexes;
    }

    // Takes the property index, which starts at 1, and must be from 1 to 6. For example, index 5
    // gives element 4 of the array, the sourceSet. There is no check, so another number reads
    // outside the array.
    const orv::AbstractPrimitiveCollection& collection(unsigned long index) const {
        const orv::AbstractPrimitiveCollection* collections[] = {&h.indices,          &h.uniqueIndices, &h.sources,
                                                                 &h.uniqueDirections, &h.sourceSet,     &h.axisSet};
        return *collections[index - 1];
    }

    // These three members depend on their order: the holder is created in the model, and `h` is
    // taken from the holder. Members are initialised in the order of declaration.
    orv::Model model = newModel();
    Holder holder = Holder::create(model);
    // A shortcut to the implementation object, which is usable as long as `holder` keeps it alive.
    Holder::Impl& h = *holder.operator->();
};

// Inheriting the fixture lets test bodies use `h` and `model` directly. Tests that run through a
// table create a HolderFixture for each row instead.
class PrimitiveCollections : public ::testing::Test, protected HolderFixture {};

// One operation and its two visible effects, the announcement and the contents. The function
// receives the implementation as a parameter because the object it works on does not exist until
// its row is run.
struct ChangeCase {
    const char* what;
    unsigned long index; ///< the property whose collection is changed
    std::function<void(Holder::Impl&)> change;
    // Empty when the operation must go unannounced.
    std::vector<unsigned long> announced;
    const char* contents; ///< of that collection afterwards
};

// A unique sequence that already holds the value ignores it in silence, as does removing an absent
// value from a sequence. Other operations announce without comparing: clear, copyValues, and
// adding to or erasing from a set, even when the contents end up the same. Uniqueness is kept by
// the operations that add a value but not by copyContents, which can leave [5, 7, 5] in a unique
// sequence.
TEST(PrimitiveCollection, ChangesAnnounceTheirPropertyExactlyWhenTheRulesSay) {
    // clang-format off
    const ChangeCase cases[] = {
        {"push_back when not unique appends a value held already", 1, [](Holder::Impl& x) { x.indices.push_back(5); }, {1}, "5,7,5,5"},
        {"push_back of a held value to a unique sequence", 2, [](Holder::Impl& x) { x.uniqueIndices.push_back(5); }, {}, "5,7"},
        {"push_back of a new value to a unique sequence", 2, [](Holder::Impl& x) { x.uniqueIndices.push_back(9); }, {2}, "5,7,9"},
        {"insert at the end appends", 1, [](Holder::Impl& x) { x.indices.insert(x.indices.end(), 8); }, {1}, "5,7,5,8"},
        {"insert of a held value into a unique sequence", 2,
         [](Holder::Impl& x) { x.uniqueIndices.insert(x.uniqueIndices.begin(), 7); }, {}, "5,7"},
        {"erase moves the following values forward", 1, [](Holder::Impl& x) { x.indices.erase(x.indices.begin()); }, {1}, "7,5"},
        {"reserve is no change", 1, [](Holder::Impl& x) { x.indices.reserve(64); }, {}, "5,7,5"},
        {"clear", 1, [](Holder::Impl& x) { x.indices.clear(); }, {1}, ""},
        {"clear of an empty set is still a change", 6, [](Holder::Impl& x) { x.axisSet.clear(); }, {6}, ""},
        {"copyValues of the sequence itself keeps it and is still a change", 1,
         [](Holder::Impl& x) { x.indices.copyValues(x.indices); }, {1}, "5,7,5"},
        {"copyContents copies repeated values into a unique sequence", 2,
         [](Holder::Impl& x) { x.uniqueIndices.copyContents(x.indices); }, {2}, "5,7,5"},
        {"genericAdd of an enumeration value", 3, [](Holder::Impl& x) { x.sources.genericAdd(sourceValue(2)); }, {3}, "1,0,2"},
        {"genericAdd of a held value to a unique sequence", 4,
         [](Holder::Impl& x) { x.uniqueDirections.genericAdd(enumValue(pkg().directedAxis, DirectedAxis::PLUS_Y)); }, {}, "2"},
        {"genericAdd to a number sequence takes any enumeration value's number", 1,
         [](Holder::Impl& x) { x.indices.genericAdd(sourceValue(2)); }, {1}, "5,7,5,2"},
        {"genericRemove of an absent value", 1, [](Holder::Impl& x) { x.indices.genericRemove(numberValue(3)); }, {}, "5,7,5"},
        {"genericRemove removes the first of two equal values", 1,
         [](Holder::Impl& x) { x.indices.genericRemove(numberValue(5)); }, {1}, "7,5"},
        {"genericInsert before a position", 1, [](Holder::Impl& x) { adapterOf(x.indices).genericInsert(numberValue(9), 1); }, {1}, "5,9,7,5"},
        {"genericInsert at the size appends", 1, [](Holder::Impl& x) { adapterOf(x.indices).genericInsert(numberValue(9), 3); }, {1}, "5,7,5,9"},
        {"genericInsert of a held value into a unique sequence", 2,
         [](Holder::Impl& x) { adapterOf(x.uniqueIndices).genericInsert(numberValue(7), 0); }, {}, "5,7"},
        {"genericReplace", 1, [](Holder::Impl& x) { adapterOf(x.indices).genericReplace(numberValue(9), 2); }, {1}, "5,7,9"},
        {"genericReplace of a unique sequence with a value held elsewhere", 2,
         [](Holder::Impl& x) { adapterOf(x.uniqueIndices).genericReplace(numberValue(7), 0); }, {}, "5,7"},
        {"genericReplace of a unique sequence with the value at the position itself", 2,
         [](Holder::Impl& x) { adapterOf(x.uniqueIndices).genericReplace(numberValue(5), 0); }, {}, "5,7"},
        {"genericRemoveAt", 1, [](Holder::Impl& x) { adapterOf(x.indices).genericRemoveAt(1); }, {1}, "5,5"},
        {"genericIndexOf is no change", 1, [](Holder::Impl& x) { adapterOf(x.indices).genericIndexOf(numberValue(7)); }, {}, "5,7,5"},
        {"genericAdd to a set of a value it holds is still a change", 5,
         [](Holder::Impl& x) { x.sourceSet.genericAdd(sourceValue(2)); }, {5}, "0,2"},
        {"genericAdd to a set keeps ascending order", 5, [](Holder::Impl& x) { x.sourceSet.genericAdd(sourceValue(1)); }, {5}, "0,1,2"},
        {"erase of a value a set does not hold is still a change", 5,
         [](Holder::Impl& x) { x.sourceSet.erase(Source::CenterOfMassFrame); }, {5}, "0,2"},
        {"genericRemove from a set", 5, [](Holder::Impl& x) { x.sourceSet.genericRemove(sourceValue(0)); }, {5}, "2"},
    };
    // clang-format on
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new model and holder for each row, so that rows can be reordered or removed without
        // affecting the others.
        HolderFixture fresh;
        EXPECT_EQ(fresh.announcedBy([&] { c.change(fresh.h); }), c.announced);
        // Read after the commit, so these are the contents that last.
        EXPECT_EQ(numbersOf(fresh.collection(c.index)), c.contents);
    }
}

// One operation that must raise; `index` names the collection whose contents are compared before
// and after.
struct RefusalCase {
    const char* what;
    unsigned long index;
    std::function<void(Holder::Impl&)> change;
    // The text that outcome() gives for the exception, including the type name where the exception
    // carries one.
    const char* raised;
};

// Type errors and position errors are both covered. The limit differs by operation: with three
// values, position 3 is valid for genericInsert, which appends there, but out of range for
// genericAt and genericRemoveAt. An iterator of another sequence is refused as such, even though
// its position would fit.
TEST(PrimitiveCollection, RefusedChangesRaiseBeforeAnythingIsAnnouncedOrChanged) {
    // clang-format off
    const RefusalCase cases[] = {
        {"genericAdd of a value of another enumeration", 3,
         [](Holder::Impl& x) { x.sources.genericAdd(enumValue(pkg().directedAxis, DirectedAxis::MINUS_X)); },
         "CannotCastIncompatibleTypes(valuestest.DirectedAxis)"},
        {"genericAdd of a Real value", 1, [](Holder::Impl& x) { x.indices.genericAdd(realValue(1.0)); }, "CannotCastIncompatibleTypes(Real)"},
        {"genericAdd of a value without type", 5, [](Holder::Impl& x) { x.sourceSet.genericAdd(orv::Value()); },
         "CannotCastIncompatibleTypes()"},
        {"genericRemove of a number from an enumeration set", 5, [](Holder::Impl& x) { x.sourceSet.genericRemove(numberValue(0)); },
         "CannotCastIncompatibleTypes(UInteger64)"},
        {"genericInsert of a value of another type", 3,
         [](Holder::Impl& x) { adapterOf(x.sources).genericInsert(numberValue(0), 0); }, "CannotCastIncompatibleTypes(UInteger64)"},
        {"genericReplace of a value of another type", 3,
         [](Holder::Impl& x) { adapterOf(x.sources).genericReplace(realValue(0.0), 0); }, "CannotCastIncompatibleTypes(Real)"},
        {"genericIndexOf of a value of another type", 3,
         [](Holder::Impl& x) { adapterOf(x.sources).genericIndexOf(numberValue(0)); }, "CannotCastIncompatibleTypes(UInteger64)"},
        {"genericAt past the last value", 1, [](Holder::Impl& x) { adapterOf(x.indices).genericAt(3); }, "out_of_range"},
        {"genericInsert past the end", 1, [](Holder::Impl& x) { adapterOf(x.indices).genericInsert(numberValue(1), 4); }, "out_of_range"},
        {"genericReplace past the last value", 2,
         [](Holder::Impl& x) { adapterOf(x.uniqueIndices).genericReplace(numberValue(5), 2); }, "out_of_range"},
        {"genericRemoveAt past the last value", 1, [](Holder::Impl& x) { adapterOf(x.indices).genericRemoveAt(3); }, "out_of_range"},
        {"erase at the end", 1, [](Holder::Impl& x) { x.indices.erase(x.indices.end()); }, "out_of_range"},
        {"insert past the end", 1, [](Holder::Impl& x) { x.indices.insert(x.indices.end() + 1, 1); }, "out_of_range"},
        {"insert at a position of another sequence", 1,
         [](Holder::Impl& x) { x.indices.insert(x.uniqueIndices.begin(), 1); }, "FrameworkError"},
        {"copyContents of a set into a sequence", 3, [](Holder::Impl& x) { x.sources.copyContents(x.sourceSet); }, "FrameworkError"},
        {"copyContents of a sequence of another value type", 3, [](Holder::Impl& x) { x.sources.copyContents(x.indices); },
         "FrameworkError"},
        {"copyContents of a sequence of another enumeration", 3,
         [](Holder::Impl& x) { x.sources.copyContents(x.uniqueDirections); }, "FrameworkError"},
    };
    // clang-format on
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.what);
        HolderFixture fresh;
        // Taken from the fixture rather than written in the table, since whatever the contents
        // were, they have to stay.
        const std::string before = numbersOf(fresh.collection(c.index));
        // The inner outcome() catches the exception, so the transaction goes on to commit. That is
        // what gives the next check its force: unchanged contents are then due to the operation
        // itself and not to a rollback.
        EXPECT_EQ(fresh.announcedBy([&] { EXPECT_EQ(outcome([&] { c.change(fresh.h); }), c.raised); }),
                  std::vector<unsigned long>());
        EXPECT_EQ(numbersOf(fresh.collection(c.index)), before);
    }
}

TEST_F(PrimitiveCollections, InsertAndEraseDesignateTheValueConcerned) {
    // The holder starts with [5, 7, 5], so this gives [5, 9, 7, 5] with the result at the new
    // value.
    auto inserted = h.indices.insert(h.indices.begin() + 1, 9);
    EXPECT_EQ(inserted.position(), 1u);
    EXPECT_EQ(*inserted, 9u);
    // 7 is already at position 1 of this unique sequence, so nothing is inserted at 0.
    auto held = h.uniqueIndices.insert(h.uniqueIndices.begin(), 7);
    EXPECT_EQ(held.position(), 1u) << "the position of the value held, not the one asked for";
    // Removes the 9 again. The 7 behind it moves into position 1, which is where the returned
    // iterator points.
    auto following = h.indices.erase(h.indices.begin() + 1);
    EXPECT_EQ(following.position(), 1u);
    EXPECT_EQ(*following, 7u);

    std::vector<unsigned long> read(h.indices.begin(), h.indices.end());
    // Back to the starting contents, now read through the iterators as a standard algorithm would
    // do it.
    EXPECT_EQ(read, (std::vector<unsigned long>{5, 7, 5}));
    EXPECT_EQ(h.indices.end() - h.indices.begin(), 3);
    // The end iterator may be formed and subtracted, but reading through it is checked and raises.
    EXPECT_THROW(*h.indices.end(), std::out_of_range);
}

TEST_F(PrimitiveCollections, TheAdapterReadsAndFindsValuesByPosition) {
    orv::GenericPrimitiveSequenceInterface& adapter = adapterOf(h.indices);
    EXPECT_EQ(adapter.genericIndexOf(numberValue(5)), 0) << "the first of two";
    EXPECT_EQ(adapter.genericIndexOf(numberValue(7)), 1);
    // An absent value is reported as -1, whereas a value of the wrong type raises.
    EXPECT_EQ(adapter.genericIndexOf(numberValue(8)), -1);

    const orv::Value at = adapter.genericAt(1);
    // The type comes from the property of the sequence, not from the C++ element type.
    EXPECT_EQ(at.type.get(), pkg().indices->getTypeImpl());
    EXPECT_EQ(at.kind, orv::Value::SINGLE);
    EXPECT_TRUE(at.managed);
    EXPECT_FALSE(at.firstFlag);
    // The value carries a number of its own and refers to it by payload, just like a value built
    // by a serialiser.
    EXPECT_EQ(at.getValue<unsigned long>(), 7u);
    EXPECT_EQ(at.hasher, &orv::Value::genericHasher<unsigned long>);
    EXPECT_EQ(at.extractor, nullptr);
}

TEST_F(PrimitiveCollections, EnumerationValuesAreSignExtendedInTheirCells) {
    // No literal has this number; the typed push_back takes it nevertheless. It lands at position
    // 2, behind 1 and 0.
    h.sources.push_back(static_cast<Source>(-1));
    const orv::Value at = adapterOf(h.sources).genericAt(2);
    // The cell is wider than the 32-bit enumeration. Widening -1 with its sign sets all 64 bits,
    // whereas widening it as unsigned would give 0xffffffff.
    EXPECT_EQ(*static_cast<const unsigned long*>(at.payload), 0xffffffffffffffffUL);
    EXPECT_EQ(static_cast<std::int32_t>(at.getValue<Source>()), -1);
    // The value just read has to be found again, so the comparison must treat the wide cell and
    // the stored 32-bit number as equal.
    EXPECT_EQ(adapterOf(h.sources).genericIndexOf(at), 2);
    EXPECT_EQ(numbersOf(h.sources), "1,0,-1");
}

TEST_F(PrimitiveCollections, VisitorsSeeNumbersAsUnsignedAndEnumerationsAsSignedIntegers) {
    // Notes which function was called by a letter in front of the number, so "u5" and "i5" count
    // as different results.
    struct Recorder final : orv::PrimitiveValueVisitor {
        std::vector<std::string> seen;
        void visitInteger(std::int64_t v) override { seen.push_back("i" + std::to_string(v)); }
        void visitUnsigned(std::uint64_t v) override { seen.push_back("u" + std::to_string(v)); }
        void visitReal(double) override { seen.push_back("real"); }
        void visitBoolean(bool) override { seen.push_back("bool"); }
        void visitText(std::u16string_view) override { seen.push_back("text"); }
    };
    // The largest unsigned number. If it were passed on as a signed integer it would be recorded
    // as "i-1", the same text as the enumeration value added next.
    h.indices.push_back(0xffffffffffffffffUL);
    h.sources.push_back(static_cast<Source>(-1));

    Recorder recorder;
    h.indices.visitValues(recorder);
    h.sources.visitValues(recorder);
    h.sourceSet.visitValues(recorder);
    // One recorder serves three collections in turn: four numbers from `indices`, three from
    // `sources` in their order of insertion, and two from `sourceSet` in ascending order.
    const std::vector<std::string> expected{"u5", "u7", "u5", "u18446744073709551615", "i1", "i0", "i-1", "i0", "i2"};
    EXPECT_EQ(recorder.seen, expected);
}

TEST_F(PrimitiveCollections, KindsAdaptersUniquenessAndValueTypes) {
    // Sequences report 1 and sets 0. Uniqueness does not enter into it, since a unique sequence is
    // still a sequence.
    EXPECT_EQ(h.indices.getKind(), 1);
    EXPECT_EQ(h.sources.getKind(), 1);
    EXPECT_EQ(h.sourceSet.getKind(), 0);
    // Sets have no positions to work with, which is why adapterOf refuses them.
    EXPECT_EQ(h.sourceSet.getGenericInterface(), nullptr);
    EXPECT_FALSE(h.indices.isUnique());
    EXPECT_TRUE(h.uniqueIndices.isUnique());
    EXPECT_TRUE(h.uniqueDirections.isUnique());

    // The collection type is the type of the single values, so both number sequences share one
    // whether they are unique or not.
    EXPECT_EQ(h.indices.getCollectionType().get(), pkg().uinteger64.get());
    EXPECT_EQ(h.uniqueIndices.getCollectionType().get(), h.indices.getCollectionType().get());
    EXPECT_EQ(h.sources.getCollectionType().get(), pkg().source.get());
    EXPECT_EQ(h.axisSet.getCollectionType().get(), pkg().axis.get());

    const std::vector<orv::Value> values = h.sourceSet.getAllValues();
    ASSERT_EQ(values.size(), 2u);
    // The set is listed in ascending order as 0, 2, so the second value is GeometricFeature
    // although it was added first.
    EXPECT_EQ(values[1].type.get(), pkg().source.get());
    EXPECT_EQ(values[1].getValue<Source>(), Source::GeometricFeature);
    EXPECT_TRUE(h.axisSet.getAllValues().empty());
    EXPECT_EQ(h.indices.size(), 3u);
    EXPECT_TRUE(h.axisSet.empty());
}

/// An enumeration whose type the registry does not know.
enum class Unregistered : std::int32_t { First = 0 };

} // namespace

// A specialisation has to stand in a namespace that encloses orv, so the unnamed namespace is
// closed before it and opened again afterwards. It must also come before the first use of the
// trait for this enumeration.
template <>
struct orv::EnumTraits<Unregistered> {
    // No type is registered under this name, so looking it up yields none.
    static constexpr std::string_view qualifiedName = "valuestest.Unregistered";
};

namespace {

TEST(PrimitiveCollection, WithoutARegisteredValueTypeListsNoValues) {
    // Without owner and property there is nothing but the registry to supply a value type.
    orv::PrimitiveSequence<Unregistered> sequence(orv::ModelElement::CollectionPrivateTag(), nullptr, nullptr);
    sequence.push_back(Unregistered::First);
    EXPECT_FALSE(sequence.getCollectionType());
    // The value is stored, as the size shows, but it cannot be listed as an orv::Value without a
    // type. The list is therefore empty rather than an error, and its length may differ from
    // size().
    EXPECT_TRUE(sequence.getAllValues().empty());
    EXPECT_EQ(sequence.size(), 1u);
}

TEST(PrimitiveCollection, WithoutPropertyAChangeOfAnOwnedCollectionIsRefused) {
    orv::Model model = newModel();
    Holder holder = Holder::create(model);
    // With an owner, a change has to be announced, and an announcement needs the property that is
    // missing here.
    orv::PrimitiveSequence<unsigned long> owned(orv::ModelElement::CollectionPrivateTag(), holder.get(), nullptr);
    EXPECT_FALSE(owned.isUnique());
    // The refusal comes before the value is stored, so the sequence is still empty afterwards.
    EXPECT_EQ(outcome([&] { owned.push_back(1); }), "FrameworkError");
    EXPECT_TRUE(owned.empty());

    orv::PrimitiveSequence<unsigned long> detached(orv::ModelElement::CollectionPrivateTag(), nullptr, nullptr);
    detached.push_back(1);
    EXPECT_EQ(detached.size(), 1u) << "a detached collection changes without announcing";
    // Storing a number needs no type, but handing it out as an orv::Value does.
    EXPECT_EQ(outcome([&] { adapterOf(detached).genericAt(0); }), "FrameworkError") << "no property, so no type";
}

TEST(PrimitiveCollection, GenericAtRefusesAPropertyOfAnotherType) {
    // The element type is unsigned long while the property is of type Real. Neither the
    // constructor nor push_back compares the two; the mismatch shows when genericAt builds a value
    // of the property's type.
    orv::PrimitiveSequence<unsigned long> sequence(orv::ModelElement::CollectionPrivateTag(), nullptr,
                                                   pkg().weight.get());
    sequence.push_back(3);
    EXPECT_EQ(outcome([&] { adapterOf(sequence).genericAt(0); }), "CannotCastIncompatibleTypes(Real)");
    EXPECT_EQ(sequence.size(), 1u);
}

TEST(PrimitiveCollection, HoldsOneReferenceOnItsProperty) {
    // Compared as differences, because the package and other holders have references of their own.
    const std::uint32_t references = pkg().sources->getRefCount();
    {
        orv::PrimitiveSequence<Source> sequence(orv::ModelElement::CollectionPrivateTag(), nullptr,
                                                pkg().sources.get());
        orv::PrimitiveSet<Source> set(orv::ModelElement::CollectionPrivateTag(), nullptr, pkg().sources.get());
        // One for the sequence and one for the set, although both were given the same property.
        EXPECT_EQ(pkg().sources->getRefCount(), references + 2);
    }
    EXPECT_EQ(pkg().sources->getRefCount(), references);
}

TEST_F(PrimitiveCollections, AnAbandonedTransactionPutsTheOldValuesBack) {
    {
        // Nothing commits this transaction, so the end of the block abandons it. By then `indices`
        // is [7, 5, 11] and `sourceSet` is {0, 1, 2}; both must return to their state before the
        // first of the changes, not just before the last.
        orv::Transaction transaction = model->beginTransaction(false);
        h.indices.push_back(11);
        h.indices.erase(h.indices.begin());
        h.sourceSet.genericAdd(sourceValue(1));
    }
    EXPECT_EQ(numbersOf(h.indices), "5,7,5");
    EXPECT_EQ(numbersOf(h.sourceSet), "0,2");

    {
        // Committed, so the empty sequence becomes the state that the next transaction starts
        // from.
        orv::Transaction transaction = model->beginTransaction(false);
        h.indices.clear();
        transaction.commit();
    }
    {
        orv::Transaction transaction = model->beginTransaction(false);
        h.indices.push_back(1);
    }
    // Neither the 1 just added nor the [5, 7, 5] from before the committed clear may appear. An
    // empty old state has to be restored like any other, not taken for a missing one.
    EXPECT_TRUE(h.indices.empty()) << "an empty sequence comes back empty";
}

} // namespace
