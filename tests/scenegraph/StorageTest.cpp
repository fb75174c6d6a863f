// StorageTest.cpp - change records and storages: the old values kept, compared and written back.
//
// Most cases make a storage by hand (as the change recorder does: createStorage, copyValue, set the
// bit), change the element outside any transaction, and ask the storage; the last ones go through
// transactions that are abandoned.
#include "Fixture.hpp"

#include <kel_gui_scenegraph/Color.hpp>
#include <kel_gui_scenegraph/Direction.hpp>
#include <kel_gui_scenegraph/Face.hpp>
#include <kel_gui_scenegraph/Frame.hpp>
#include <kel_gui_scenegraph/Point.hpp>
#include <kel_gui_scenegraph/Renderable.hpp>
#include <kel_gui_scenegraph/Surface.hpp>
#include <kel_gui_scenegraph/Transform3.hpp>
#include <kel_gui_scenegraph/Vector3.hpp>

#include <orv/TypedValue.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

using namespace sgtest;
using namespace kel_gui_scenegraph;

namespace {

using Storage = orv::ModelElement::Impl::Storage;
const auto& kPublic = orv::ModelElement::Impl::PUBLIC_ACCESS;
// NaN compares unequal to itself, which is what lets a property that held NaN and still holds it
// count as changed.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

/// A storage of `element` holding the current value of property `index`, with its bit set.
std::unique_ptr<Storage> keep(const orv::ModelElement& element, unsigned long index) {
    // createStorage hands over a raw pointer that the caller owns, so it goes into a unique_ptr at
    // once. Copying the value does not mark the property; the bit is set separately, and without
    // it neither the comparison nor the write-back would take the property up.
    std::unique_ptr<Storage> storage(element->createStorage());
    element->copyValue(storage.get(), index);
    storage->m_changes.set(index);
    return storage;
}

// This alters the storage: revertUnchanged clears the bits of properties it finds unchanged, and
// the answer is whether the bit survived. Asking for an old value beforehand can change the
// result.
bool stillChanged(const orv::ModelElement& element, const std::unique_ptr<Storage>& storage, unsigned long index) {
    storage->revertUnchanged(element.get());
    return storage->m_changes.test(index);
}

// One row of the table below: a scenario as a function, and the answer expected from it. The
// function takes the model, so the rows can be static while their elements are made anew for each
// run.
struct RevertCase {
    const char* description;
    /// Makes the element, keeps property `index` in a storage, changes the element; true when
    /// the storage is still to mark the property changed.
    std::function<bool(const orv::Model&)> run;
    bool changed;
};

// Builds the run function of a case from two steps, one before the value is kept and one after.
// For the text changed and back, the first sets "tip", the storage keeps "tip", the second sets
// "base" and then "tip", and the bit is expected to be cleared.
template <class X>
std::function<bool(const orv::Model&)> kept(unsigned long index, std::function<void(X&)> before,
                                            std::function<void(X&)> after) {
    // Captures by copy, because the returned function outlives the parameters index, before and
    // after.
    return [=](const orv::Model& model) {
        X element = X::create(model, kNil);
        before(element);
        const std::unique_ptr<Storage> storage = keep(element, index);
        after(element);
        return stillChanged(element, storage, index);
    };
}

// The rows show which comparison each kind of property gets: numbers by ==, texts by content,
// children by identity. Sequences follow a coarser rule, where true may also be expected for one
// that was never touched.
const std::vector<RevertCase>& revertCases() {
    static const std::vector<RevertCase> cases = {
        {"Real held 1.0, now NaN",
         kept<Color>(
             1, [](Color& c) { c->setR(1.0); }, [](Color& c) { c->setR(kNaN); }),
         true},
        {"Real held NaN, now NaN",
         kept<Color>(
             1, [](Color& c) { c->setR(kNaN); }, [](Color& c) { c->setR(kNaN); }),
         true},
        {"Real held 0.0, now -0.0",
         kept<Color>(
             1, [](Color& c) { c->setR(0.0); },
             [](Color& c) {
                 // Goes through 1.0 so that the last write is a real change of value. The result
                 // still counts as unchanged, since 0.0 == -0.0 holds although their bits differ.
                 c->setR(1.0);
                 c->setR(-0.0);
             }),
         false},
        {"text held, now one code unit longer",
         kept<Frame>(
             1, [](Frame& f) { f->setName(u"tip"); }, [](Frame& f) { f->setName(u"tip!"); }),
         true},
        {"text changed and back",
         kept<Frame>(
             1, [](Frame& f) { f->setName(u"tip"); },
             [](Frame& f) {
                 // The text set last is a new one with the same content, so this passes only if
                 // the characters are compared.
                 f->setName(u"base");
                 f->setName(u"tip");
             }),
         false},
        {"enumeration changed and back",
         kept<Frame>(
             10, [](Frame&) {},
             [](Frame& f) {
                 // Nothing is set before the value is kept, so the storage holds the default. The
                 // row expects no change after ReferenceFrame is written, which makes that the
                 // default.
                 f->setSecondaryAxisSource(Source::GeometricFeature);
                 f->setSecondaryAxisSource(Source::ReferenceFrame);
             }),
         false},
        {"child replaced by an equal one",
         kept<Direction>(
             2, [](Direction& d) { d->setDir(Vector3::create(d->getModel(), kNil)); },
             [](Direction& d) { d->setDir(Vector3::create(d->getModel(), kNil)); }),
         true},
        {"child replaced and put back",
         kept<Direction>(
             2, [](Direction& d) { d->setDir(Vector3::create(d->getModel(), kNil)); },
             [](Direction& d) {
                 // This handle keeps the vector alive while the direction has no child. Putting
                 // the same object back clears the bit, whereas an equal new one in the row above
                 // does not.
                 const Vector3 held = d->getDir();
                 d->setDir(Vector3());
                 d->setDir(held);
             }),
         false},
        {"sequence empty when kept and empty again",
         kept<Surface>(
             2, [](Surface&) {}, [](Surface&) {}),
         false},
        {"sequence empty when kept, now holding one",
         kept<Surface>(
             2, [](Surface&) {},
             [](Surface& s) { s->getVerticesMutable()->push_back(Vector3::create(s->getModel(), kNil)); }),
         true},
        {"sequence held P and holds P again",
         kept<Renderable>(
             2, [](Renderable& r) { r->getPointsMutable()->push_back(Point::create(r->getModel(), kNil)); },
             [](Renderable&) {}),
         false},
        {"sequence held P and Q and holds them again",
         kept<Renderable>(
             2,
             [](Renderable& r) {
                 // Two points are kept and nothing happens afterwards, yet the bit is to stay,
                 // unlike with the single point above. A bit that remains set is therefore no
                 // proof that a sequence differs.
                 for (int n = 0; n < 2; ++n) {
                     r->getPointsMutable()->push_back(Point::create(r->getModel(), kNil));
                 }
             },
             [](Renderable&) {}),
         true},
        {"indices held and held again",
         kept<Face>(
             1,
             [](Face& f) {
                 // The indices are not touched after they are kept and still count as changed;
                 // only the empty list in the next row is cleared.
                 for (unsigned long index : {1, 2, 3}) {
                     f->getIndicesMutable()->push_back(index);
                 }
             },
             [](Face&) {}),
         true},
        {"indices empty when kept and empty again",
         kept<Face>(
             1, [](Face&) {}, [](Face&) {}),
         false},
    };
    return cases;
}

TEST(Storage, RevertUnchangedClearsExactlyTheUnchangedProperties) {
    for (const RevertCase& c : revertCases()) {
        // Names the row in a failure message, since all of them share the one expectation below.
        SCOPED_TRACE(c.description);
        EXPECT_EQ(c.run(newModel()), c.changed);
    }
}

TEST(Storage, AnOldValueAskedForLeavesACopyThatCountsAsAChange) {
    const orv::Model model = newModel();
    const Surface surface = Surface::create(model, kNil);
    // The vertices are empty here, so the storage has the bit but no copy of the sequence.
    const std::unique_ptr<Storage> storage = keep(surface, 2);
    // Asking makes the storage supply an empty collection as the payload, since there was no copy
    // to show.
    const orv::Value old = storage->getOldValue(surface->getPropertyByIndex(2), kPublic);
    EXPECT_EQ(old.kind, orv::Value::SEQUENCE);
    ASSERT_NE(old.payload, nullptr);
    EXPECT_TRUE(static_cast<const orv::AbstractOwnedCollection*>(old.payload)->empty());
    // The payload must be the storage's own collection; the element's live one would show later
    // changes as old values.
    EXPECT_NE(old.payload, static_cast<orv::AbstractOwnedCollection*>(surface->getVerticesMutable()));
    // Nothing was changed, and without the question above the bit would be cleared, as the row for
    // the empty sequence expects. The copy left behind by getOldValue now keeps it set.
    EXPECT_TRUE(stillChanged(surface, storage, 2));
}

TEST(Storage, RecordsAndStoragesCountTheClassesProperties) {
    const orv::Model model = newModel();
    const Frame frame = Frame::create(model, kNil);
    const std::unique_ptr<orv::ModelElement::Impl::Changes> changes(frame->createChanges());
    const std::unique_ptr<Storage> storage(frame->createStorage());
    // The two sets differ in length by one, 13 against 14, so a position count taken from one must
    // not be used for the other.
    EXPECT_EQ(changes->m_changes.size(), 13u);
    EXPECT_EQ(storage->m_changes.size(), 14u);
    EXPECT_EQ(storage->getMetaClass().get(), Frame::metaClass().get());
    // The storage comes back as a base pointer; the cast shows that Frame made its own kind.
    EXPECT_NE(dynamic_cast<Frame::Impl::Storage*>(storage.get()), nullptr);
}

TEST(Storage, IndexesOutsideTheClassGoToTheFramework) {
    const orv::Model model = newModel();
    const Color color = Color::create(model, kNil);
    const std::unique_ptr<Storage> storage(color->createStorage());
    // Index 0 belongs to no property of Color and is taken without an error, while 5 is beyond the
    // class and is refused.
    color->copyValue(storage.get(), 0);
    EXPECT_EQ(frameworkErrorOf([&] { color->copyValue(storage.get(), 5); }), orv::FrameworkError::Kind::InvalidIndex);
    // The bit is set with no copyValue before it, so the question below reads the place as
    // createStorage left it.
    storage->m_changes.set(1);
    EXPECT_EQ(storage->getOldValue(color->getPropertyByIndex(1), kPublic).getValue<double>(), 0.0)
        << "old values start at zero, not at the defaults";
}

TEST(Storage, OldValuesTakeTheFormOfTheReflectiveRead) {
    const orv::Model model = newModel();
    const Transform3 transform = Transform3::create(model, kNil);
    const orv::meta::Property rotation = transform->getPropertyByIndex(1);
    // A new transform has no rotation. The old value is then a single value whose payload holds a
    // null handle, which is different from a value of kind EMPTY.
    const std::unique_ptr<Storage> storage = keep(transform, 1);
    const orv::Value none = storage->getOldValue(rotation, kPublic);
    EXPECT_EQ(none.kind, orv::Value::SINGLE);
    EXPECT_EQ(none.type.get(), rotation->getTypeImpl());
    ASSERT_NE(none.payload, nullptr);
    EXPECT_EQ(none.getValue<Rotation>().get(), nullptr);

    const Frame frame = Frame::create(model, kNil);
    frame->setOriginSource(Source::GeometricFeature);
    const std::unique_ptr<Storage> frameStorage = keep(frame, 3);
    // Changed after keeping, so that old and current value differ: the storage has to answer
    // GeometricFeature although the frame now says CenterOfMassFrame.
    frame->setOriginSource(Source::CenterOfMassFrame);
    const orv::meta::Property originSource = frame->getPropertyByIndex(3);
    EXPECT_EQ(frameStorage->getOldValue(originSource, kPublic).getValue<Source>(), Source::GeometricFeature);
    frameStorage->m_changes.reset(3);
    // With the bit clear the framework answers; for a storage it did not make, with no value.
    EXPECT_EQ(frameStorage->getOldValue(originSource, kPublic).kind, orv::Value::EMPTY);
    // A storage made by the recorder is needed for the other half of the rule. The frame has one
    // only after its first change in the transaction, hence the setName before getChangeStorage.
    orv::Transaction transaction = model->beginTransaction(false);
    frame->setName(u"moved");
    const Storage* recorded = frame->getChangeStorage();
    ASSERT_NE(recorded, nullptr);
    EXPECT_EQ(recorded->getOldValue(frame->getPropertyByIndex(1), kPublic).getValue<std::u16string>(), u"");
    // Only the name was changed in this transaction, so the bit of index 3 is clear and the
    // framework falls back on the element.
    EXPECT_EQ(recorded->getOldValue(originSource, kPublic).getValue<Source>(), Source::CenterOfMassFrame)
        << "for one it made, the current value";
}

TEST(Storage, CopyStateWritesBackOnlyThePropertiesMarked) {
    const orv::Model model = newModel();
    const Surface surface = Surface::create(model, kNil);
    surface->setName(u"old");
    const std::unique_ptr<Storage> storage = keep(surface, 1);
    surface->copyValue(storage.get(), 4); // faces: empty, so no copy is kept
    storage->m_changes.set(4);
    // Four properties change from here on, but only name and faces, indexes 1 and 4, are marked in
    // the storage.
    surface->setName(u"new");
    surface->setHasFaceNormals(true);
    surface->getFacesMutable()->push_back(Face::create(model, kNil));
    surface->getVerticesMutable()->push_back(Vector3::create(model, kNil));

    // Writes back the name and the empty faces. The normals flag and the vertices have no bit, so
    // they keep their new values even though they changed just the same.
    surface->copyStateFromStorage(storage.get());
    EXPECT_EQ(surface->getName(), u"old");
    EXPECT_FALSE(surface->hasFaces());
    EXPECT_TRUE(surface->getHasFaceNormals());
    EXPECT_TRUE(surface->hasVertices());
}

TEST(Storage, AnAbandonedTransactionPutsEveryKindOfPropertyBack) {
    const orv::Model model = newModel();
    const Surface surface = Surface::create(model, kNil);
    const Vector3 vertex = Vector3::create(model, kNil);
    surface->getVerticesMutable()->push_back(vertex);
    const Face face = Face::create(model, kNil);
    face->getIndicesMutable()->push_back(2);
    const Direction direction = Direction::create(model, kNil);
    const Vector3 dir = Vector3::create(model, kNil);
    direction->setDir(dir);
    {
        // Never committed, so leaving the block abandons it and undoes what was done inside.
        orv::Transaction transaction = model->beginTransaction(false);
        surface->setName(u"changed");
        surface->getVerticesMutable()->push_back(Vector3::create(model, kNil));
        face->getIndicesMutable()->push_back(9);
        direction->setDir(vertex); // moves the vertex out of the surface
        // Checks that the move did take the vertex out, since otherwise the restored state below
        // would prove nothing about it.
        EXPECT_FALSE(surface->getVertices()->contains(vertex));
    }
    EXPECT_EQ(surface->getName(), u"");
    // An ASSERT, because the next line reads the first element and needs it to be there.
    ASSERT_EQ(surface->getVertices()->size(), 1u);
    EXPECT_EQ(surface->getVertices()->values()[0].get(), vertex.get());
    // The move touched both ends, so the vertex has to be back in the list and also point to the
    // surface as its container again.
    EXPECT_EQ(vertex->getContainerImpl(), surface.get());
    EXPECT_EQ(std::vector<unsigned long>(face->getIndices()->begin(), face->getIndices()->end()),
              std::vector<unsigned long>{2});
    EXPECT_EQ(direction->getDir().get(), dir.get());
    EXPECT_EQ(dir->getContainerImpl(), direction.get());
}

// ---- Storages kept for reuse ------------------------------------------------------------------
// A committed transaction that changed one element keeps that element's storage when its class
// has attributes only, and hands it to the next element of the class to change.

/// Runs `change` inside a transaction of its own and commits it.
template <class F>
void committed(const orv::Model& model, F&& change) {
    // If change throws, commit is not reached and the transaction is abandoned as it goes out of
    // scope.
    orv::Transaction transaction = model->beginTransaction(false);
    change();
    transaction.commit();
}

TEST(StorageReuse, AReusedStorageHoldsOnlyTheNewElementsChangeAndAnAbandonRestoresThatElement) {
    const orv::Model model = newModel();
    // The fixed, different uuids let the test tell whose uuid a reused storage carries.
    const Vector3 first = Vector3::create(model, uuidOf("5e000000-0000-4000-8000-000000000001"));
    const Vector3 second = Vector3::create(model, uuidOf("5e000000-0000-4000-8000-000000000002"));
    committed(model, [&] { first->setY(1.0); }); // its storage (bit of y, old 0.0) is kept
    second->setX(7.0);                            // and serves these two changes
    second->setZ(9.0);
    {
        orv::Transaction transaction = model->beginTransaction(false);
        second->setX(2.0);
        const Storage* storage = second->getChangeStorage();
        ASSERT_NE(storage, nullptr);
        // The storage served the first vector before, so its element and uuid must have been
        // replaced on reuse.
        EXPECT_EQ(storage->getElement(), second.get());
        EXPECT_EQ(storage->getUuid(), second->getUuid());
        // The index of x is 1, so its bit alone makes the block 2. A bit of y left over from the
        // first vector would add 4 and give 6.
        EXPECT_EQ(storage->m_changes.firstBlock(), std::uint64_t{1} << 1) << "only the bit of x";
        EXPECT_EQ(storage->getOldValue(second->getPropertyByIndex(1), kPublic).getValue<double>(), 7.0);
        EXPECT_EQ(storage->getOldValue(second->getPropertyByIndex(2), kPublic).getValue<double>(), 0.0)
            << "y is unchanged: its old value is the current one, not the first element's";
        // Comes after the checks, so y is first seen unmarked and then recorded. The abandon must
        // bring back 0.0 for it, and 7.0 for x.
        second->setY(3.0);
    }
    EXPECT_EQ(second->getX(), 7.0);
    EXPECT_EQ(second->getY(), 0.0);
    EXPECT_EQ(second->getZ(), 9.0);
    EXPECT_EQ(first->getY(), 1.0);
    // The next committed change starts clean again after the abandon.
    committed(model, [&] { second->setZ(4.0); });
    EXPECT_EQ(second->getZ(), 4.0);
    // Once the change is committed, the element no longer has a storage attached, even if the
    // model keeps that storage for reuse.
    EXPECT_EQ(second->getChangeStorage(), nullptr);
}

TEST(StorageReuse, AKeptStorageHoldsNoReferenceAndRecordsTheNextElementsContainer) {
    const orv::Model model = newModel();
    const Surface surface = Surface::create(model, kNil);
    const Vector3 vertex = Vector3::create(model, kNil);
    const Vector3 other = Vector3::create(model, kNil);
    surface->getVerticesMutable()->push_back(vertex);
    surface->getVerticesMutable()->push_back(other);
    const orv::meta::Property vertices = surface->getPropertyByIndex(2);
    // Taken when both vertices are contained and no transaction is open, as the mark to return to.
    const std::uint32_t references = surface->getRefCount();
    // Clears the container on the vertex directly instead of removing it from the surface's list,
    // so that the vertex is the only element changed, as reuse requires.
    const auto uncontain = [](const Vector3& element) {
        element->basicSetContainer(nullptr, orv::meta::Property(), orv::ModelElement::Impl::NO_INDEX);
    };
    // One element changed: its container is recorded (a reference on the surface), and the
    // storage, its container bit still set, is kept.
    committed(model, [&] { uncontain(vertex); });
    EXPECT_EQ(vertex->getContainerImpl(), nullptr);
    // A kept storage that still held the recorded container would leave the count one higher.
    EXPECT_EQ(surface->getRefCount(), references);
    {
        orv::Transaction transaction = model->beginTransaction(false);
        // The storage kept from the first vertex serves here with its container bit already set,
        // so it must still record this vertex's container anew.
        uncontain(other);
    }
    // Had the old container not been recorded, the abandon would leave null here, as the commit
    // did for the first vertex.
    EXPECT_EQ(other->getContainerImpl(), surface.get());
    EXPECT_EQ(other->getContainingProperty().get(), vertices.get());
}

TEST(StorageReuse, StoragesOfClassesWithCollectionsAreNotReused) {
    // A reused storage of a class with a collection would keep the first element's copy of its
    // indices, and an abandon would write them into the second element.
    const orv::Model model = newModel();
    const Face first = Face::create(model, kNil);
    first->getIndicesMutable()->push_back(2);
    const Face second = Face::create(model, kNil);
    // One element changed and committed, so the collection in its class is all that stands against
    // reuse. The copy made here holds {2}, the indices before the 9.
    committed(model, [&] { first->getIndicesMutable()->push_back(9); });
    {
        orv::Transaction transaction = model->beginTransaction(false);
        second->getIndicesMutable()->push_back(5);
    }
    // The second face was empty before the transaction. Finding {2} here would mean that the first
    // face's storage had been written into it.
    EXPECT_TRUE(second->getIndices()->empty());
    // The committed change stays: abandoning the second transaction must not take the 9 out again.
    EXPECT_EQ(std::vector<unsigned long>(first->getIndices()->begin(), first->getIndices()->end()),
              (std::vector<unsigned long>{2, 9}));
}

} // namespace
