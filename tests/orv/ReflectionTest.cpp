// ReflectionTest.cpp - the core's bodies of the reflective operations, reached with what a class
// does not handle itself.
#include "Expect.hpp"
#include "TestValues.hpp"

#include <orv/Proxy.hpp>
#include <orv/meta/Class.hpp>
#include <orv/meta/Property.hpp>

using namespace orvtest;
using Kind = orv::FrameworkError::Kind;
using Tags = orv::ModelElement::Impl;

namespace {

// The node and the tag are of different classes in the same model, so a property of one is foreign
// to the other.
class Reflection : public ::testing::Test {
protected:
    orv::Model model = newModel();
    Node node = Node::create(model);
    Tag tag = Tag::create(model);
};

TEST_F(Reflection, PropertiesOfAnotherClassRaiseAClearError) {
    const orv::meta::Property& weight = pkg().weight;
    EXPECT_EQ(frameworkErrorOf([&] { tag->getPropertyValue(weight, Tags::PUBLIC_ACCESS); }), Kind::UnknownProperty);
    EXPECT_EQ(frameworkErrorOf([&] { tag->hasPropertyValue(weight, Tags::PUBLIC_ACCESS); }), Kind::UnknownProperty);
    EXPECT_EQ(frameworkErrorOf([&] { tag->setPropertyValue(weight, realValue(1.0), Tags::PUBLIC_ACCESS); }),
              Kind::UnknownProperty);
    EXPECT_EQ(frameworkErrorOf([&] { tag->inverseAdd(node, pkg().children); }), Kind::UnknownProperty);
    // An empty property handle is told apart from a foreign property: it raises EmptyHandle and
    // not UnknownProperty. An empty operation raises UnsupportedOperation.
    EXPECT_EQ(frameworkErrorOf([&] { node->getPropertyValue(orv::meta::Property(), Tags::PUBLIC_ACCESS); }),
              Kind::EmptyHandle);
    EXPECT_EQ(frameworkErrorOf([&] { tag->invoke(orv::meta::Operation(), {}, Tags::PUBLIC_ACCESS); }),
              Kind::UnsupportedOperation);
}

TEST_F(Reflection, PropertiesByIndexAreTheClassesOwnAndEmptyOutsideThem) {
    // Valid indexes for a node run from 1 to 4, so 0 and 5 just miss at either end and give an
    // empty handle, not an error.
    EXPECT_EQ(node->getPropertyByIndex(3).get(), pkg().children.get());
    EXPECT_FALSE(node->getPropertyByIndex(0));
    EXPECT_FALSE(node->getPropertyByIndex(5));
    EXPECT_FALSE(tag->getPropertyByIndex(1));
    // The core's body answers from the class's registered indexes.
    EXPECT_EQ(node->orv::ModelElement::Impl::getPropertyByIndex(4).get(), pkg().refs.get());
}

TEST_F(Reflection, SettingAManyValuedPropertyReplacesItsContentsWithContainmentUpkeep) {
    Node donor = Node::create(model);
    Node first = Node::create(model);
    Node second = Node::create(model);
    donor->getChildren()->push_back(first);
    donor->getChildren()->push_back(second);
    // This child is there to be pushed out: a replacement must give two children, while appending
    // would give three.
    node->getChildren()->push_back(Node::create(model));

    // The value refers to the donor's live children, and taking each one over removes it from the
    // donor. The source therefore shrinks while it is being copied from, yet both nodes must
    // arrive, in order.
    node->setPropertyValue(pkg().children, donor->getPropertyValue(pkg().children, Tags::PUBLIC_ACCESS),
                           Tags::PUBLIC_ACCESS);
    ASSERT_EQ(node->getChildren()->size(), 2u);
    EXPECT_EQ(node->getChildren()->at(0).get(), first.get());
    EXPECT_EQ(first->getContainerImpl(), node.get());
    EXPECT_TRUE(donor->getChildren()->empty()); // taken out of their previous container

    // A single element is accepted as the whole new contents. The second node is already a child
    // and stays, while the first is dropped and loses its container.
    node->setPropertyValue(pkg().children, nodeValue(second, Node::metaClass()), Tags::PUBLIC_ACCESS);
    EXPECT_EQ(node->getChildren()->size(), 1u);
    EXPECT_EQ(first->getContainerImpl(), nullptr);

    // An empty value clears the collection, whereas a value of the wrong kind raises an error.
    node->setPropertyValue(pkg().children, orv::Value(), Tags::PUBLIC_ACCESS);
    EXPECT_TRUE(node->getChildren()->empty());
    EXPECT_EQ(raisedKey([&] { node->setPropertyValue(pkg().children, realValue(2.0), Tags::PUBLIC_ACCESS); }),
              "CannotCastIncompatibleTypes");
}

// The donor's child belongs to another model and is refused. The node must then still hold its
// earlier child, and that child must still name it as its container.
TEST_F(Reflection, AFailedReplacementLeavesTheCollectionAsItWas) {
    Node kept = Node::create(model);
    node->getChildren()->push_back(kept);
    orv::Model otherModel = newModel();
    Node donor = Node::create(otherModel);
    donor->getChildren()->push_back(Node::create(otherModel));
    EXPECT_EQ(raisedKey([&] {
                  node->setPropertyValue(pkg().children, donor->getPropertyValue(pkg().children, Tags::PUBLIC_ACCESS),
                                         Tags::PUBLIC_ACCESS);
              }),
              "CannotCreateCrossModelAssociation");
    ASSERT_EQ(node->getChildren()->size(), 1u);
    EXPECT_EQ(kept->getContainerImpl(), node.get());
}

TEST_F(Reflection, CollectionValuesReferToTheLiveCollection) {
    const orv::Value value = node->getPropertyValue(pkg().refs, Tags::IN_MEMORY_ONLY);
    EXPECT_EQ(value.kind, orv::Value::SEQUENCE);
    EXPECT_EQ(value.property.get(), pkg().refs.get());
    // The cast gives the address of the collection's base part, which may differ from that of the
    // whole sequence object.
    EXPECT_EQ(value.payload, static_cast<orv::AbstractOwnedCollection*>(node->getRefs()));
    EXPECT_FALSE(value.ownsPayload());
    // For a collection, having a value means not being empty: the answer is false now and true
    // once a node is pushed.
    EXPECT_FALSE(node->hasPropertyValue(pkg().refs, Tags::PUBLIC_ACCESS)); // answered by the core's body
    node->getRefs()->push_back(Node::create(model));
    EXPECT_TRUE(node->hasPropertyValue(pkg().refs, Tags::PUBLIC_ACCESS));
}

TEST_F(Reflection, InverseContainsProxyToLooksAtSingleAndManyValuedProperties) {
    Node target = Node::create(model, uuidOf("4e000000-0000-4000-8000-000000000001"));
    Node inSequence = Node::create(model);
    orv::makeProxy(inSequence, orv::proxyIdOf(target, false));
    node->getChildren()->push_back(inSequence);
    // The query is not a pure read. In finding the match it also replaces the proxy in the
    // sequence with the target.
    EXPECT_TRUE(node->inverseContainsProxyTo(target, pkg().children));
    EXPECT_EQ(node->getChildren()->at(0).get(), target.get()); // the sequence took the element in

    Node single = Node::create(model);
    orv::makeProxy(single, orv::proxyIdOf(target, false));
    Node holder = Node::create(model);
    // The field is filled and then queried without calling getChild in between, because that
    // getter would swap the proxy for its target and leave nothing to find.
    holder->basicSetChild(single);
    EXPECT_TRUE(holder->inverseContainsProxyTo(target, pkg().child));
    // The proxy names the target, so asking about another node gives false.
    EXPECT_FALSE(holder->inverseContainsProxyTo(node, pkg().child));
}

} // namespace
