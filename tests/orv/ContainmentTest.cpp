// ContainmentTest.cpp - containers kept in step, moves between containers, and destruction of
// contained trees.
#include "Expect.hpp"

#include <orv/Transaction.hpp>

using namespace orvtest;
using Kind = orv::FrameworkError::Kind;

namespace {

// Exercises containment on a fresh model with three uncontained nodes per test. Each test links
// nodes through the single `child` property or the `children` sequence, then reads the result from
// both ends: the container's property and the contained node's `getContainerImpl`. The two ends
// must agree after a move, a replacement, a refused call and a destruction. Tests that compare
// `Node::liveCount` also check that the C++ objects are gone, not just invalid.
class Containment : public ::testing::Test {
protected:
    // Declared before the nodes because their initialisers use it; members are destroyed in
    // reverse order, so the node handles go before this one.
    orv::Model model = newModel();
    Node a = Node::create(model);
    Node b = Node::create(model);
    Node c = Node::create(model);
};

TEST_F(Containment, ContainingAnElementTakesItOutOfItsPreviousContainerFirst) {
    a->setChild(c);
    b->setChild(c);
    EXPECT_FALSE(a->hasChild());
    EXPECT_EQ(c->getContainerImpl(), b.get());

    a->getChildren()->push_back(c); // from a single containment into a sequence
    EXPECT_FALSE(b->hasChild());
    EXPECT_EQ(c->getContainerImpl(), a.get());
    EXPECT_EQ(c->getContainingProperty().get(), pkg().children.get());

    a->setChild(c); // same container, another property
    EXPECT_TRUE(a->getChildren()->empty());
    EXPECT_EQ(c->getContainingProperty().get(), pkg().child.get());
}

TEST_F(Containment, AddingAgainToTheSameSequenceKeepsBothEntriesAndTheContainer) {
    a->getChildren()->push_back(c);
    a->getChildren()->push_back(c); // many-valued properties are not unique unless registered so
    EXPECT_EQ(a->getChildren()->size(), 2u);
    EXPECT_EQ(c->getContainerImpl(), a.get());
}

TEST_F(Containment, ReplacingASingleChildLeavesTheOldOneUncontainedInTheModel) {
    a->setChild(b);
    a->setChild(c);
    // Replacing a child only uncontains it: `b` remains a valid element.
    EXPECT_TRUE(b);
    EXPECT_EQ(b->getContainerImpl(), nullptr);
    a->setChild(Node());
    EXPECT_EQ(c->getContainerImpl(), nullptr);
    // With both links gone, a, b and c are all roots again, hence three.
    EXPECT_EQ(model->getRootElements().size(), 3u);
}

TEST_F(Containment, CyclesAreRefusedAndLeaveNothingChanged) {
    a->setChild(b);
    b->getChildren()->push_back(c);
    // a contains b and b contains c, so putting a under c would close the loop a, b, c, a.
    EXPECT_EQ(frameworkErrorOf([&] { c->setChild(a); }), Kind::ContainmentCycle);
    EXPECT_EQ(frameworkErrorOf([&] { c->getChildren()->push_back(a); }), Kind::ContainmentCycle);
    EXPECT_EQ(frameworkErrorOf([&] { a->getChildren()->push_back(a); }), Kind::ContainmentCycle);
    EXPECT_FALSE(c->hasChild());
    EXPECT_TRUE(c->getChildren()->empty());
    EXPECT_TRUE(a->getChildren()->empty());
    EXPECT_EQ(a->getContainerImpl(), nullptr);
}

TEST_F(Containment, ElementsOfAnotherModelAreRefused) {
    orv::Model otherModel = newModel();
    Node stranger = Node::create(otherModel);
    EXPECT_EQ(raisedKey([&] { a->setChild(stranger); }), "CannotCreateCrossModelAssociation");
    EXPECT_EQ(raisedKey([&] { a->getChildren()->push_back(stranger); }), "CannotCreateCrossModelAssociation");
    // `refs` contains nothing, yet it refuses foreign elements too, because the property is
    // registered to forbid them.
    EXPECT_EQ(raisedKey([&] { a->getRefs()->push_back(stranger); }), "CannotCreateCrossModelAssociation");
    EXPECT_FALSE(a->hasChild());
    EXPECT_EQ(stranger->getContainerImpl(), nullptr);
}

TEST_F(Containment, DestroyedElementsCannotBeAdded) {
    c->destroy();
    EXPECT_EQ(raisedKey([&] { a->setChild(c); }), "CannotAddNonExistentObject");
    a->getChildren()->push_back(c); // sequences pass over an invalid element
    EXPECT_TRUE(a->getChildren()->empty());
}

TEST_F(Containment, DestroyingAnElementDestroysItsContainedTreeAndLeavesItsContainer) {
    // Taken while the fixture's three nodes exist. Two more are created and three destroyed (b,
    // grandChild, inSequence), so the final count is before + 2 - 3 = before - 1.
    const long before = Node::liveCount;
    Node grandChild = Node::create(model);
    Node inSequence = Node::create(model);
    b->setChild(grandChild);
    b->getChildren()->push_back(inSequence);
    a->getChildren()->push_back(b);
    a->getRefs()->push_back(c); // not contained: survives

    b->destroy();
    EXPECT_FALSE(b);
    EXPECT_FALSE(grandChild);
    EXPECT_FALSE(inSequence);
    EXPECT_TRUE(c);
    EXPECT_TRUE(a->getChildren()->empty());
    EXPECT_EQ(a->getRefs()->size(), 1u);
    // A destroyed element can still be read through its handle; its object goes once the last
    // handle is reset, which is why the count is checked after the resets.
    EXPECT_EQ(grandChild->getContainerImpl(), nullptr);
    EXPECT_FALSE(b->getModel());
    b.reset();
    grandChild.reset();
    inSequence.reset();
    EXPECT_EQ(Node::liveCount, before - 1);
}

TEST_F(Containment, ReferenceCyclesDoNotOutliveTheModel) {
    const long before = Node::liveCount;
    {
        orv::Model cyclic = newModel();
        Node x = Node::create(cyclic);
        Node y = Node::create(cyclic);
        // x and y now hold each other, so dropping both handles would not free them; the end of
        // the model has to break the cycle.
        x->getRefs()->push_back(y);
        y->getRefs()->push_back(x);
        EXPECT_EQ(Node::liveCount, before + 2);
    }
    EXPECT_EQ(Node::liveCount, before);
}

} // namespace
