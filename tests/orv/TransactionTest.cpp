// TransactionTest.cpp - nesting, commit and abandon of transactions, and the change recorder.
#include "Expect.hpp"
#include "TestValues.hpp"

#include <orv/Transaction.hpp>

using namespace orvtest;
using Kind = orv::FrameworkError::Kind;

namespace {

// A new node has weight 1.0, which is the value the tests expect to see again after an abandon.
class Transactions : public ::testing::Test {
protected:
    orv::Model model = newModel();
    Node parent = Node::create(model);
};

TEST_F(Transactions, OnlyTheOutermostCommitCompletesAndAnOuterAbandonUndoesCommittedInnerLevels) {
    {
        // Leaving the block without a commit abandons this level. The weight goes from 1.0 to 2.0
        // and back, although the setter had already committed its own level.
        orv::Transaction outer = model->beginTransaction(false);
        parent->setWeight(2.0); // the setter's own level, committed inside the outer one
        EXPECT_EQ(parent->getWeight(), 2.0);
        EXPECT_NE(parent->getChangeStorage(), nullptr);
    }
    EXPECT_EQ(parent->getWeight(), 1.0);
    // Once the outermost level has ended, the recorder leaves no storage on the element and no
    // level is open.
    EXPECT_EQ(parent->getChangeStorage(), nullptr);
    EXPECT_EQ(model->getTransactionDepth(), 0u);
}

TEST_F(Transactions, AnInnerAbandonRestoresOnlyWhatChangedInsideIt) {
    orv::Transaction outer = model->beginTransaction(false);
    parent->setWeight(2.0);
    {
        // This level ends without a commit, so the weight returns from 3.0 to 2.0, the value set
        // in the outer level, and not to the initial 1.0. The pushed node goes as well.
        orv::Transaction inner = model->beginTransaction(false);
        parent->setWeight(3.0);
        parent->getChildren()->push_back(Node::create(model));
    }
    EXPECT_EQ(parent->getWeight(), 2.0);
    EXPECT_TRUE(parent->getChildren()->empty());
    outer.commit();
    EXPECT_EQ(parent->getWeight(), 2.0);
}

TEST_F(Transactions, RecorderKeepsTheOldValueFromTheFirstChangeOfEachLevel) {
    using Tags = orv::ModelElement::Impl;
    orv::Transaction outer = model->beginTransaction(false);
    parent->changeWeightInOpenTransaction(5.0);
    // The second change must not overwrite the recorded old value, which stays 1.0 and does not
    // become 5.0.
    parent->changeWeightInOpenTransaction(6.0);
    // The cast reaches the change bits of the node's own storage class. It is valid because the
    // element is a Node.
    const auto* storage = static_cast<const Node::Impl::Storage*>(parent->getChangeStorage());
    ASSERT_NE(storage, nullptr);
    // Bit 1 stands for the weight, the only property changed so far.
    EXPECT_TRUE(storage->m_changes.test(1));
    EXPECT_FALSE(storage->m_changes.test(2));
    EXPECT_EQ(realOf(storage->getOldValue(pkg().weight, Tags::NO_PROXY_RESOLVE)), 1.0);
    // A property whose bit is clear reads its current value.
    EXPECT_EQ(nodeOf(storage->getOldValue(pkg().child, Tags::NO_PROXY_RESOLVE)).get(), nullptr);
    {
        orv::Transaction inner = model->beginTransaction(false);
        parent->setWeight(7.0);
        const auto* innerStorage = parent->getChangeStorage();
        ASSERT_NE(innerStorage, storage);
        // Each level records for itself. The outer one keeps 1.0, while the inner one holds 6.0,
        // the weight when it first made a change.
        EXPECT_EQ(realOf(innerStorage->getOldValue(pkg().weight, Tags::NO_PROXY_RESOLVE)), 6.0);
    }
    // Abandoning the inner level removes its storage and puts the outer one back in place.
    EXPECT_EQ(parent->getChangeStorage(), storage);
    EXPECT_EQ(parent->getWeight(), 6.0);
    // An inner level that commits a property the enclosing level has already recorded leaves no
    // storage of its own behind.
    parent->setWeight(8.0);
    EXPECT_EQ(parent->getChangeStorage(), storage);
}

// The weight goes 1.0, 2.0, 1.0 in the first transaction, so its bit must be clear at the end. The
// second one starts from 1.0 again and ends at 2.0, so the bit must stay set.
TEST_F(Transactions, OutermostCommitClearsTheBitsOfPropertiesThatEndedUnchanged) {
    {
        orv::Transaction transaction = model->beginTransaction(false);
        parent->setWeight(2.0);
        parent->setWeight(1.0);
        transaction.commit();
    }
    // The bits are kept in a static member shared by all storages, so they are read right after
    // the commit they belong to. The mask picks out bit 1, the weight.
    EXPECT_EQ(Node::Impl::Storage::bitsAfterRevert & 0b10, 0u);
    {
        orv::Transaction transaction = model->beginTransaction(false);
        parent->setWeight(2.0);
        transaction.commit();
    }
    EXPECT_EQ(Node::Impl::Storage::bitsAfterRevert & 0b10, 0b10u);
}

TEST_F(Transactions, AbandonInvalidatesCreatedElementsAndRestoresContainers) {
    Node other = Node::create(model);
    Node moved = Node::create(model);
    other->setChild(moved);
    // The count is taken after the two lasting nodes exist, so only the node made in the
    // transaction can change it.
    const long before = Node::liveCount;
    Node created;
    {
        orv::Transaction transaction = model->beginTransaction(false);
        created = Node::create(model);
        parent->setChild(created);
        // An element has one container at a time, so this single push changes two parents. The
        // abandon has to undo both sides.
        parent->getChildren()->push_back(moved); // takes `moved` out of `other` first
        EXPECT_FALSE(other->hasChild());
        EXPECT_EQ(moved->getContainerImpl(), parent.get());
    }
    EXPECT_FALSE(created);
    EXPECT_FALSE(parent->hasChild());
    EXPECT_TRUE(parent->getChildren()->empty());
    EXPECT_EQ(other->getChild().get(), moved.get());
    EXPECT_EQ(moved->getContainerImpl(), other.get());
    // The property that contains the node is restored along with the container: it is the single
    // child again, not the list of children.
    EXPECT_EQ(moved->getContainingProperty().get(), pkg().child.get());
    // The abandoned creation is invalid, but this handle still holds its memory until it is reset.
    created.reset();
    EXPECT_EQ(Node::liveCount, before);
}

TEST_F(Transactions, AbandonBringsBackElementsDestroyedInIt) {
    const boost::uuids::uuid id = uuidOf("7d000000-0000-4000-8000-000000000001");
    Node child = Node::create(model, id);
    Node grandChild = Node::create(model);
    child->getChildren()->push_back(grandChild);
    parent->setChild(child);
    {
        orv::Transaction transaction = model->beginTransaction(false);
        // Destroying the child takes the grandchild with it and empties the parent's field, so the
        // abandon has three things to bring back.
        child->destroy();
        EXPECT_FALSE(child);
        EXPECT_FALSE(grandChild);
        EXPECT_FALSE(parent->hasChild());
        EXPECT_FALSE(model->findElement(id));
        // The successor takes over the UUID inside the transaction. The abandon must remove it and
        // return the UUID to the revived child, as the lookup at the end confirms.
        const Node successor = Node::create(model, id);
        EXPECT_EQ(model->findElement(id).get(), successor.get()) << "the UUID is free for a new element";
    }
    EXPECT_TRUE(child);
    EXPECT_TRUE(grandChild);
    EXPECT_EQ(parent->getChild().get(), child.get());
    EXPECT_EQ(child->getContainerImpl(), parent.get());
    EXPECT_EQ(grandChild->getContainerImpl(), child.get());
    EXPECT_EQ(child->getChildren()->size(), 1u);
    EXPECT_EQ(model->findElement(id).get(), child.get());
}

TEST_F(Transactions, CollectionChangesWorkWithAndWithoutAnOpenTransaction) {
    parent->getChildren()->push_back(Node::create(model));
    EXPECT_EQ(parent->getChildren()->size(), 1u);
    // A change made with no transaction open leaves none open behind it.
    EXPECT_EQ(model->getTransactionDepth(), 0u);
    orv::Transaction transaction = model->beginTransaction(false);
    parent->getChildren()->push_back(Node::create(model));
    transaction.commit();
    EXPECT_EQ(parent->getChildren()->size(), 2u);
}

TEST_F(Transactions, RestoringRecordsNothing) {
    orv::Transaction outer = model->beginTransaction(false);
    {
        orv::Transaction inner = model->beginTransaction(false);
        parent->getChildren()->push_back(Node::create(model));
    }
    // The restore wrote the sequence back through its own change protocol without recording.
    EXPECT_EQ(parent->getChangeStorage(), nullptr);
    outer.commit();
}

TEST_F(Transactions, MisuseIsRefusedAndOutOfOrderEndsStayConsistent) {
    orv::Transaction once = model->beginTransaction(false);
    once.commit();
    EXPECT_EQ(frameworkErrorOf([&] { once.commit(); }), Kind::TransactionMisuse);

    orv::Transaction outer = model->beginTransaction(false);
    orv::Transaction inner = model->beginTransaction(false);
    parent->setWeight(9.0);
    // The outer level cannot be committed while an inner one is open. The refusal leaves it
    // active, so it can still be ended afterwards.
    EXPECT_EQ(frameworkErrorOf([&] { outer.commit(); }), Kind::TransactionMisuse);
    EXPECT_TRUE(outer.isActive());
    // Assigning an empty transaction abandons the old level. The weight of 9.0 was set in the
    // inner level, which ends too, so it returns to 1.0.
    outer = orv::Transaction(); // ends the outer level, and the inner one with it
    EXPECT_EQ(model->getTransactionDepth(), 0u);
    EXPECT_EQ(parent->getWeight(), 1.0);
    // The inner object outlived its level, so using it is refused and does not affect the model.
    EXPECT_EQ(frameworkErrorOf([&] { inner.commit(); }), Kind::TransactionMisuse);
}

} // namespace

namespace {

// The hook receives no context of its own, so its calls are collected at namespace scope. The
// stored pointers do not keep anything alive and are only compared.
std::vector<std::pair<orv::ElementImpl*, orv::AbstractOwnedCollection*>> hookCalls;

void recordHookCall(orv::ElementImpl* element, orv::AbstractOwnedCollection* collection) {
    hookCalls.emplace_back(element, collection);
}

TEST(InvalidationHook, IsToldOfEveryCollectionOfAnInvalidatedElement) {
    orv::Model model = newModel();
    Node node = Node::create(model);
    // The node exists before the hook is installed, and old entries are cleared, so the count
    // starts at zero with the destroy below.
    hookCalls.clear();
    orv::ElementImpl::m_callback = &recordHookCall;
    node->destroy();
    {
        orv::Transaction abandoned = model->beginTransaction(false);
        Node::create(model);
    }
    Node kept = Node::create(model);
    model.reset();
    // The hook is a static member that applies to all elements, so it is taken out before the
    // first assertion. A failing check can then not leave it installed for later tests.
    orv::ElementImpl::m_callback = nullptr;
    // Two collections each: the destroyed node, the abandoned creation, the node of the released model.
    ASSERT_EQ(hookCalls.size(), 6u);
    // The calls arrive in the order of the invalidations, two per element: entries 0 and 1 belong
    // to the destroyed node, 5 to the last one. The handles still held keep the addresses of both
    // from being reused.
    EXPECT_EQ(hookCalls[0].first, node.get());
    EXPECT_EQ(hookCalls[0].second, static_cast<orv::AbstractOwnedCollection*>(node->getChildren()));
    EXPECT_EQ(hookCalls[5].first, kept.get());
}

} // namespace

namespace {

TEST(Storage, AStorageMadeOutsideTheRecorderKnowsNoOldValueOfUnchangedProperties) {
    orv::Model model = newModel();
    Node node = Node::create(model);
    // The caller owns the storage that is returned, and the unique_ptr frees it at the end of the
    // test.
    const std::unique_ptr<orv::ModelElement::Impl::Storage> storage(node->createStorage());
    const orv::Value old = storage->getOldValue(pkg().weight, orv::ModelElement::Impl::NO_PROXY_RESOLVE);
    // The node has a weight of 1.0, but this storage answers with an empty value that names only
    // the property. A storage made by the recorder would give the current value for an unchanged
    // property.
    EXPECT_EQ(old.kind, orv::Value::EMPTY);
    EXPECT_EQ(old.property.get(), pkg().weight.get());
    EXPECT_EQ(old.payload, nullptr);
    EXPECT_EQ(frameworkErrorOf(
                  [&] { storage->getOldValue(orv::meta::Property(), orv::ModelElement::Impl::PUBLIC_ACCESS); }),
              Kind::UnknownProperty);
}

} // namespace
