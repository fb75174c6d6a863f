// ModelTest.cpp - models: ownership of their elements, identities, handles and constellations.
#include "Expect.hpp"

#include <orv/Transaction.hpp>
#include <orv/meta/Class.hpp>

#include <string>
#include <vector>

using namespace orvtest;
using Kind = orv::FrameworkError::Kind;

namespace {

// Each of the 50 rounds makes three nodes: a parent, its child, and one pushed into the parent's
// children. That gives 150 elements, of which only the 50 parents have no container and count as
// roots.
TEST(Model, ReleasingTheLastHandleFreesEveryElementAndInvalidatesKeptHandles) {
    const long before = Node::liveCount;
    Node kept;
    {
        orv::Model model = newModel();
        for (int i = 0; i < 50; ++i) {
            Node parent = Node::create(model);
            Node child = Node::create(model);
            parent->setChild(child);
            parent->getChildren()->push_back(Node::create(model));
            // The handle copied here outlives the model, so one node's memory must survive the
            // block while the other 149 nodes are freed.
            if (i == 7) {
                kept = child;
            }
        }
        EXPECT_EQ(model->getElementCount(), 150u);
        EXPECT_EQ(model->getRootElements().size(), 50u);
    }
    EXPECT_EQ(Node::liveCount, before + 1);
    // The kept handle tests false because its element was invalidated, yet it still points at the
    // object. Calls through it therefore answer with an empty model or raise EmptyHandle instead
    // of touching freed memory.
    EXPECT_FALSE(kept);
    EXPECT_FALSE(kept->getModel());
    EXPECT_EQ(frameworkErrorOf([&] { kept->setWeight(3.0); }), Kind::EmptyHandle);
    // Dropping the last handle frees the remaining object, which brings the count back to where it
    // started.
    kept.reset();
    EXPECT_EQ(Node::liveCount, before);
}

// The weight doubles as a creation number, so comparing the list of weights checks both which
// elements survive and their order.
TEST(Model, ElementsStayInCreationOrderWhileManyLeave) {
    const long before = Node::liveCount;
    orv::Model model = newModel();
    std::vector<Node> nodes;
    for (int i = 0; i < 400; ++i) {
        nodes.push_back(Node::create(model));
        nodes.back()->setWeight(i);
    }
    // Two of every three leave (enough for the model to close the holes), then the newest ten.
    std::vector<double> expected;
    for (int i = 0; i < 400; ++i) {
        // The survivors are the multiples of 3 below 390, that is 0, 3, up to 387, or 130 nodes.
        // The second condition also removes 390, 393, 396 and 399, which the first would have
        // kept.
        if (i % 3 != 0 || i >= 390) {
            nodes[i]->destroy();
        } else {
            expected.push_back(i);
        }
    }
    // The vector still holds handles to the destroyed nodes. Clearing it lets their memory go
    // before new nodes are made, and without it the live count at the end could not return to its
    // starting value.
    nodes.clear();
    for (int i = 0; i < 5; ++i) {
        // The temporary handle dies at the end of the statement, but the model keeps the element.
        // The five newcomers must follow weight 387 in the list, making 135 elements in all.
        Node::create(model)->setWeight(1000 + i);
        expected.push_back(1000 + i);
    }
    std::vector<double> weights;
    for (const orv::ModelElement& element : model->getElements()) {
        // The downcast is valid because this model holds nothing but Node elements.
        weights.push_back(static_cast<Node::Impl*>(element.get())->getWeight());
    }
    EXPECT_EQ(weights, expected);
    EXPECT_EQ(model->getElementCount(), expected.size());
    model.reset();
    EXPECT_EQ(Node::liveCount, before);
}

// Two nodes made without a UUID can coexist, because nil is treated as the absence of an identity
// and is never found by lookup.
TEST(Model, NilUuidGivesNoIdentityWhileOtherUuidsAreFoundAndUnique) {
    orv::Model model = newModel();
    Node first = Node::create(model);
    Node second = Node::create(model);
    EXPECT_FALSE(model->findElement(boost::uuids::nil_uuid()));

    const boost::uuids::uuid id = uuidOf("9a3c0000-0000-4000-8000-000000000001");
    Node named = Node::create(model, id);
    EXPECT_EQ(model->findElement(id).get(), named.get());
    // The failed creation leaves the first holder of the UUID in place, and the next lines go on
    // to destroy it.
    EXPECT_EQ(frameworkErrorOf([&] { Node::create(model, id); }), Kind::DuplicateIdentity);

    named->destroy();
    EXPECT_FALSE(model->findElement(id));
    // Destroying the holder frees the UUID for a new element. The old handle still keeps the
    // destroyed object's memory, so the pointer found cannot be the old one by accident.
    Node reborn = Node::create(model, id);
    EXPECT_EQ(model->findElement(id).get(), reborn.get());
}

TEST(Model, AnElementAnswersItsUuidForItsWholeLifeAndItsMemoryTakesNoneOn) {
    // A UUID lives outside its element: it must last as long as the element (destroyed, or kept
    // past its model) and leave with it, so that an element made in the same memory has none.
    const boost::uuids::uuid id = uuidOf("9a3c0000-0000-4000-8000-0000000000aa");
    Node kept;
    {
        orv::Model model = newModel();
        kept = Node::create(model, id);
        EXPECT_EQ(kept->getUuid(), id);
        EXPECT_EQ(Node::create(model)->getUuid(), boost::uuids::nil_uuid());
        // The element is destroyed first and loses its model afterwards, so the UUID is checked
        // after each of the two events.
        kept->destroy();
        EXPECT_EQ(kept->getUuid(), id);
    }
    EXPECT_EQ(kept->getUuid(), id);
    kept.reset();
    // Reuse of an address depends on the allocator, so up to 50 rounds try to provoke it. A run
    // without any reuse still checks that each fresh node has a nil UUID.
    for (int round = 0; round < 50; ++round) {
        orv::Model model = newModel();
        // After the reset this pointer dangles. It is only compared with another address and must
        // not be dereferenced.
        const orv::ModelElement::Impl* freed = Node::create(model, id).get();
        // The old model goes before the new one is made, so that its memory is available for the
        // next allocation.
        model.reset();
        model = newModel();
        const Node fresh = Node::create(model);
        EXPECT_EQ(fresh->getUuid(), boost::uuids::nil_uuid());
        if (fresh.get() == freed) {
            return; // the memory was reused, and the new element has no UUID
        }
    }
}

TEST(Model, EmptyHandlesRaiseFrameworkErrorsInsteadOfCrashing) {
    EXPECT_EQ(frameworkErrorOf([] { orv::Model()->beginTransaction(false); }), Kind::EmptyHandle);
    EXPECT_EQ(frameworkErrorOf([] { Node()->getWeight(); }), Kind::EmptyHandle);
    EXPECT_EQ(frameworkErrorOf([] { orv::meta::Class()->getName(); }), Kind::EmptyHandle);
    EXPECT_EQ(frameworkErrorOf([] { Node::create(orv::Model()); }), Kind::EmptyHandle);
    // Only FrameworkError is turned into text. Another exception type would escape and fail the
    // test, and an action that raises nothing yields a text that matches none of the expected
    // messages.
    const auto textOf = [](auto&& action) -> std::string {
        try {
            action();
        } catch (const orv::FrameworkError& error) {
            return error.what();
        }
        return "nothing raised";
    };
    EXPECT_EQ(textOf([] { orv::meta::Class()->getName(); }), "empty metamodel handle used");
    EXPECT_EQ(textOf([] { Node()->getWeight(); }), "empty model element handle used");
    EXPECT_EQ(textOf([] { orv::Model()->beginTransaction(false); }), "empty model handle used");
    orv::ModelElement empty;
    // Counting references on an empty handle must have no effect, since there is no object whose
    // count could change.
    empty.addRef();
    empty.removeRef();
    EXPECT_FALSE(empty);
}

// The open transaction holds the model after its last named handle is gone, so changes still work.
// The commit gives up that hold, the model goes, and the node handle turns false.
TEST(Model, ReleasedDuringATransactionItLivesUntilTheTransactionEnds) {
    const long before = Node::liveCount;
    orv::Model model = newModel();
    Node node = Node::create(model);
    orv::Transaction transaction = model->beginTransaction(false);
    model.reset();
    node->setWeight(4.0);
    EXPECT_TRUE(node);
    transaction.commit();
    EXPECT_FALSE(node);
    node.reset();
    EXPECT_EQ(Node::liveCount, before);
}

TEST(Model, BorrowedHandleFromAnElementKeepsTheModelAndItsCopyOwnsIt) {
    orv::Model model = newModel();
    Node node = Node::create(model);
    orv::Model borrowed = node->getModel();
    // The copy is taken while the other handles are still alive. Once both of those are reset, it
    // alone keeps the model, as the node turning false after its release shows.
    orv::Model owned = borrowed;
    EXPECT_EQ(borrowed, model);
    model.reset();
    borrowed.reset();
    EXPECT_TRUE(node);
    owned.reset();
    EXPECT_FALSE(node);
}

// A plain lookup stays inside one model, and only IncludeConstellation extends it to the other
// members of the group.
TEST(Model, ConstellationFindsElementsOfTheOtherModels) {
    const orv::ModelConstellation group = orv::ModelConstellation::createGroup();
    orv::Model a = newModel(uuidOf("0b000000-0000-4000-8000-00000000000a"), group);
    orv::Model b = newModel(uuidOf("0b000000-0000-4000-8000-00000000000b"), group);
    const boost::uuids::uuid id = uuidOf("0b000000-0000-4000-8000-000000000001");
    Node inB = Node::create(b, id);
    EXPECT_FALSE(a->findElement(id));
    EXPECT_EQ(a->findElement(id, orv::FindElementBehavior::IncludeConstellation).get(), inB.get());
    // Model UUIDs must be unique within a group, so a second model with the UUID of an existing
    // member is refused.
    EXPECT_EQ(frameworkErrorOf([&] { newModel(b->getUuid(), group); }), Kind::DuplicateIdentity);
    // The handle to the node does not keep its model in the group, so the lookup finds nothing
    // after the model is released.
    b.reset();
    EXPECT_FALSE(a->findElement(id, orv::FindElementBehavior::IncludeConstellation));
}

TEST(Model, DefaultWorkQueueRunsWorkAtOnce) {
    orv::Model model = newModel();
    int runs = 0;
    // The counter is read right after posting, without any waiting, so the work must have finished
    // before post returns.
    model->getWorkQueue().post([&] { ++runs; });
    EXPECT_EQ(runs, 1);
}

TEST(Model, FrozenModelRefusesChangesUntilThawed) {
    orv::Model model = newModel();
    Node node = Node::create(model);
    Node child = Node::create(model);
    orv::Model::Freezer freezer(model);
    // Three kinds of change are tried while frozen: setting a property, adding to a collection and
    // creating an element.
    freezer.freeze();
    EXPECT_EQ(frameworkErrorOf([&] { node->setWeight(2.0); }), Kind::ModelFrozen);
    EXPECT_EQ(frameworkErrorOf([&] { node->getChildren()->push_back(child); }), Kind::ModelFrozen);
    EXPECT_EQ(frameworkErrorOf([&] { Node::create(model); }), Kind::ModelFrozen);
    {
        // Thawing lasts as long as this object lives. The inner block ends it, after which the
        // model is frozen again, while reading the weight still works.
        orv::Model::Thawer thawed = freezer.thaw();
        node->setWeight(2.0);
    }
    EXPECT_EQ(node->getWeight(), 2.0);
    EXPECT_TRUE(freezer.isFrozen());
}

} // namespace
