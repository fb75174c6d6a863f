// BuilderTest.cpp - builders and the orchestrator of a creation run; constraint sets.
#include "Expect.hpp"
#include "TestValues.hpp"

#include <orv/Constrainables.hpp>
#include <orv/meta/Class.hpp>
#include <orv/meta/MetaRegistry.hpp>

using namespace orvtest;
using Kind = orv::FrameworkError::Kind;

namespace {

/// A builder of the property-less class Tag.
class TagBuilder final : public orv::ModelElement::Builder {
public:
    TagBuilder() : orv::ModelElement::Builder(1) {}
    const orv::meta::Class& getMetaClass() const override { return Tag::metaClass(); }
    // Both arguments' roles stay minimal: the flag is ignored, and the uuid goes straight to the
    // new Tag::Impl in the builder's model.
    orv::ModelElement doCreate(bool, const boost::uuids::uuid& uuid) override {
        return Tag(new Tag::Impl(getModel(), uuid));
    }
};

// Returns the base type because setOrAdd takes a std::unique_ptr of that type by reference.
// Callers therefore need a named variable for each child.
std::unique_ptr<orv::ModelElement::Builder> nodeBuilder(double weight) {
    auto builder = std::make_unique<Node::Builder>();
    builder->setOrAdd(pkg().weight, realValue(weight));
    return builder;
}

TEST(Builder, OneRunCreatesTheElementWithItsContainedChildren) {
    orv::Model model = newModel();
    Node::Builder root(model);
    root.setOrAdd(pkg().weight, realValue(3.0));
    std::unique_ptr<orv::ModelElement::Builder> child = nodeBuilder(4.0);
    root.setOrAdd(pkg().child, child);
    // A child that is accepted is moved out of the caller's pointer.
    EXPECT_EQ(child, nullptr);
    for (double weight : {5.0, 6.0}) {
        std::unique_ptr<orv::ModelElement::Builder> listed = nodeBuilder(weight);
        // Adding to a many-valued property appends, so 5.0 ends at position 0 and 6.0 at position
        // 1.
        root.setOrAdd(pkg().children, listed);
    }
    const Node created(root.create(uuidOf("b0000000-0000-4000-8000-000000000001")));
    EXPECT_EQ(created->getWeight(), 3.0);
    EXPECT_EQ(created->getChild()->getWeight(), 4.0);
    ASSERT_EQ(created->getChildren()->size(), 2u);
    EXPECT_EQ(created->getChildren()->at(1)->getWeight(), 6.0);
    EXPECT_EQ(created->getChildren()->at(0)->getContainerImpl(), created.get());
    // After a successful run no transaction is left open and the builder is detached from its
    // orchestrator.
    EXPECT_EQ(model->getTransactionDepth(), 0u);
    EXPECT_EQ(root.getOrchestrator(), nullptr);
    EXPECT_EQ(model->findElement(uuidOf("b0000000-0000-4000-8000-000000000001")).get(), created.get());
}

TEST(Builder, AFailedRunInvalidatesEverythingItCreated) {
    orv::Model model = newModel();
    // liveCount is shared by all tests, so the test compares it with a starting value instead of
    // zero.
    const long before = Node::liveCount;
    Node::Builder root(model);
    auto failing = std::make_unique<Node::Builder>();
    // Set while the pointer still has the type Node::Builder, since the base type it is moved into
    // next does not offer this member.
    failing->failInCascade = true;
    std::unique_ptr<orv::ModelElement::Builder> child = std::move(failing);
    root.setOrAdd(pkg().children, child);
    // The child's own exception reaches the caller of the root's create() with its type unchanged.
    EXPECT_THROW(root.create(boost::uuids::nil_uuid()), std::runtime_error);
    EXPECT_EQ(model->getElementCount(), 0u);
    EXPECT_EQ(Node::liveCount, before);
    EXPECT_EQ(root.getOrchestrator(), nullptr);
}

TEST(Builder, AnElementChangedBeforeItsAnnouncementLeavesAnAbandonedRunCleanly) {
    // A builder's element may fill its collections while it is constructed, before the run
    // announces it. Abandoning the run then discards the element without restoring those changes.
    orv::Model model = newModel();
    const long before = Node::liveCount;
    {
        orv::Transaction abandoned = model->beginTransaction(false);
        // Built from the Impl directly and not through Node::create, which leaves room for a
        // change before notifyCreated().
        Node node(new Node::Impl(model, boost::uuids::nil_uuid()));
        node->changeWeightInOpenTransaction(2.0);
        node->notifyCreated();
        EXPECT_EQ(node->getChangeStorage(), nullptr) << "nothing kept from before the announcement";
    }
    EXPECT_EQ(model->getElementCount(), 0u);
    EXPECT_EQ(Node::liveCount, before);
}

TEST(Builder, ARunKeepsNoOldValuesOfTheElementsItCreates) {
    orv::Model model = newModel();
    // The contrast to created: this element exists before the run, so its old weight must be kept
    // in case the run is abandoned.
    const Node earlier = Node::create(model);
    orv::Transaction run = model->beginTransaction(false);
    const Node created = Node::create(model);
    created->changeWeightInOpenTransaction(2.0);
    earlier->changeWeightInOpenTransaction(3.0);
    EXPECT_EQ(created->getChangeStorage(), nullptr) << "abandoning the run discards it: nothing to keep";
    EXPECT_NE(earlier->getChangeStorage(), nullptr);
    {
        // Never committed, so the end of this block takes the weight from 4.0 back to 2.0, the
        // value the outer level had set.
        orv::Transaction inner = model->beginTransaction(false);
        created->changeWeightInOpenTransaction(4.0);
        EXPECT_NE(created->getChangeStorage(), nullptr) << "an inner level may be abandoned alone";
    }
    EXPECT_EQ(created->getWeight(), 2.0);
    // Makes 2.0 and 3.0 permanent. The later transaction is abandoned in turn, so its 5.0 falls
    // back to 2.0.
    run.commit();
    {
        orv::Transaction later = model->beginTransaction(false);
        created->changeWeightInOpenTransaction(5.0);
        EXPECT_NE(created->getChangeStorage(), nullptr) << "no longer new in a later transaction";
    }
    EXPECT_EQ(created->getWeight(), 2.0);
    EXPECT_EQ(earlier->getWeight(), 3.0);
}

TEST(Builder, AnElementConstructedOnlyIsTakenBackAndRestoredAsAnyOther) {
    orv::Model model = newModel();
    // doCreate() is called outside any transaction and without an orchestrator, so the element is
    // constructed but no run is around it.
    const Node before(Node::Builder(model).doCreate(true, boost::uuids::nil_uuid()));
    // Declared outside the block so that the handle outlives the abandoned level and can be seen
    // to turn false.
    Node inside;
    {
        orv::Transaction abandoned = model->beginTransaction(false);
        before->changeWeightInOpenTransaction(2.0);
        inside = Node(Node::Builder(model).doCreate(true, boost::uuids::nil_uuid()));
        before->notifyCreated(); // its creation was noted before the level began
    }
    EXPECT_TRUE(before);
    // The abandoned 2.0 gives way to 1.0, the weight the node had before the level began.
    EXPECT_EQ(before->getWeight(), 1.0);
    EXPECT_FALSE(inside);
    EXPECT_EQ(model->getElementCount(), 1u);
}

TEST(Builder, ARunRefusesAChildBoundToAnotherModelBeforeItMakesAnything) {
    orv::Model model = newModel();
    orv::Model other = newModel();
    Node::Builder root(model);
    std::unique_ptr<orv::ModelElement::Builder> child = std::make_unique<Node::Builder>(other);
    // Adding the foreign child succeeds. The refusal comes from create(), and both models must
    // still be empty afterwards.
    root.setOrAdd(pkg().children, child);
    EXPECT_EQ(raisedKey([&] { root.create(boost::uuids::nil_uuid()); }), "CannotCreateCrossModelAssociation");
    EXPECT_EQ(model->getElementCount(), 0u);
    EXPECT_EQ(other->getElementCount(), 0u);
}

TEST(Builder, TheOrchestratorRemembersElementsAndBindsUnboundChildren) {
    orv::Model model = newModel();
    Node::Builder root(model);
    Node::Builder unbound;
    // The orchestrator is made by hand here, so the test can look at the run between its steps.
    // Elsewhere create() on the root brings its own.
    orv::ModelElement::Builder::Orchestrator run(root);
    run.addBuilder(&unbound);
    EXPECT_EQ(unbound.getModel(), model);
    const orv::ModelElement first = unbound.create(boost::uuids::nil_uuid());
    EXPECT_EQ(run.getCreatedElement(&unbound).get(), first.get());
    // A second create() within the same run returns the remembered element instead of making
    // another.
    EXPECT_EQ(unbound.create(boost::uuids::nil_uuid()).get(), first.get());
    // Only the child was created. The root has started the run but has no element yet, so its
    // handle is empty.
    EXPECT_FALSE(run.getCreatedElement(&root));
    run.commit();
    EXPECT_TRUE(first);
    EXPECT_EQ(frameworkErrorOf([] {
                  Node::Builder nowhere;
                  // An orchestrator needs a model from its root builder, and this one was
                  // constructed without any.
                  orv::ModelElement::Builder::Orchestrator orphan(nowhere);
              }),
              Kind::EmptyHandle);
}

TEST(Builder, WhatTheBuilderDoesNotTakeIsRefusedClearly) {
    Node::Builder builder;
    EXPECT_EQ(frameworkErrorOf([&] { builder.setOrAdd(pkg().child, realValue(1.0)); }), Kind::UnsupportedOperation);
    std::unique_ptr<orv::ModelElement::Builder> none;
    EXPECT_EQ(raisedKey([&] { builder.setOrAdd(pkg().children, none); }), "CannotAddNonExistentObject");
    std::unique_ptr<orv::ModelElement::Builder> tag = std::make_unique<TagBuilder>();
    // Caught by hand because the message's arguments are checked as well as its key: the offered
    // class comes first, then the expected one.
    try {
        builder.setOrAdd(pkg().children, tag);
        FAIL() << "a Tag builder was taken for Node children";
    } catch (const std::exception& error) {
        const lexa_core::BaseMsgID* message = basvik::core::except::messageOf(error);
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->key(), "CannotAddIncompatibleTypes");
        EXPECT_EQ(message->arguments(), (std::vector<lexa_core::BaseMsgID::Argument>{std::u16string(u"orvtest.Tag"),
                                                                                     std::u16string(u"orvtest.Node")}));
    }
    EXPECT_NE(tag, nullptr); // the caller keeps a child that was not taken
    TagBuilder tagBuilder;
    EXPECT_EQ(frameworkErrorOf([&] { tagBuilder.setOrAdd(pkg().weight, realValue(1.0)); }), Kind::UnknownProperty);
    // None of the refused calls on this builder may leave a property marked as set.
    EXPECT_FALSE(builder.m_setProperties.any());
}

TEST(Constrainables, KeepQueryClassAndModeAndAttachHandlesToThemselves) {
    struct Query final : orv::query::AbstractQuery {};
    Query query;
    const orv::meta::Class& node = Node::metaClass();
    // Read before the constrainables exist. The count must be the same afterwards, which shows
    // that they hold the class without a counted reference.
    const std::uint32_t references = node->getRefCount();
    orv::ModelElement::Constrainables constrainables(query, node, orv::query::SearchClassMatchMode::IncludeSubclasses);
    EXPECT_EQ(node->getRefCount(), references);
    EXPECT_EQ(&constrainables.getQuery(), &query);
    EXPECT_EQ(constrainables.getClass().get(), node.get());
    EXPECT_EQ(constrainables.getMatchMode(), orv::query::SearchClassMatchMode::IncludeSubclasses);
    const orv::query::InstanceAttachment attachment(constrainables);
    EXPECT_EQ(&attachment.getConstrainables(), &constrainables);
    // The attachment is no larger than a pointer, so it refers to the constrainables and cannot
    // carry a copy of them.
    static_assert(sizeof(orv::query::InstanceAttachment) == sizeof(void*));
}

} // namespace
