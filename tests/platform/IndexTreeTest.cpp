// IndexTreeTest.cpp - index trees, their traversals, and the frame trees of a compiled system.
#include <rigo/IndexTree.hpp>
#include <rigo/compiler/System.hpp>

#include <gmock/gmock.h>

#include <stdexcept>

namespace {

using ::testing::ElementsAre;
using rigo::IndexTree;

// The root 0 with the children 1, 2 and 5; node 1 with the children 3 and 4.
IndexTree sampleTree()
{
    // Passing true starts the tree with its root, node 0, so the first addNode returns 1. Each
    // call takes the parent's index, and the trailing numbers are the indices the new nodes get.
    IndexTree tree(true);
    tree.addNode(0); // 1
    tree.addNode(0); // 2
    tree.addNode(1); // 3
    tree.addNode(1); // 4
    tree.addNode(0); // 5
    return tree;
}

TEST(IndexTree, NewTreesHoldTheRootOrNothing)
{
    const IndexTree rooted(true);
    EXPECT_EQ(rooted.size(), 1ul);
    EXPECT_EQ(rooted.root(), 0ul);
    EXPECT_EQ(rooted.parent(0), IndexTree::noNode);
    EXPECT_TRUE(rooted.children(0).empty());

    IndexTree empty(false);
    EXPECT_EQ(empty.size(), 0ul);
    EXPECT_EQ(empty.root(), IndexTree::noNode);
    // The leftover 7 shows that compTraversal clears the vector it is given: a walk that merely
    // appended nothing would leave it in place.
    std::vector<unsigned long> order{7};
    empty.compTraversal(true, order);
    EXPECT_TRUE(order.empty());
    // Without a root there is no node 0 to hang a child on. The refused call must leave the tree
    // empty, because the next line expects noNode as parent to create the root at index 0.
    EXPECT_THROW(empty.addNode(0), std::out_of_range);
    EXPECT_EQ(empty.addNode(IndexTree::noNode), 0ul);
    EXPECT_EQ(empty.root(), 0ul);
}

TEST(IndexTree, TraversalsAreDepthFirstInChildOrder)
{
    const IndexTree tree = sampleTree();
    // Two stale entries, which each walk has to replace rather than extend.
    std::vector<unsigned long> order{99, 98};
    tree.compTraversal(true, order);
    // With true a parent comes before its children, with false after them: 3 and 4 precede 1 in
    // the second order, and the root is last.
    EXPECT_THAT(order, ElementsAre(0, 1, 3, 4, 2, 5));
    tree.compTraversal(false, order);
    EXPECT_THAT(order, ElementsAre(3, 4, 1, 2, 5, 0));
    EXPECT_THAT(tree.children(1), ElementsAre(3, 4));
    EXPECT_EQ(tree.parent(4), 1ul);
}

TEST(IndexTree, NodesOutsideTheTreeRaiseAndChangeNothing)
{
    IndexTree tree = sampleTree();
    // The tree has nodes 0 to 5, so 6 is the first index past the end.
    EXPECT_THROW(tree.addNode(6), std::out_of_range);
    // noNode is a valid parent just while the tree is empty; a second root is refused.
    EXPECT_THROW(tree.addNode(IndexTree::noNode), std::out_of_range);
    EXPECT_THROW((void)tree.parent(6), std::out_of_range);
    EXPECT_THROW((void)tree.children(6), std::out_of_range);
    EXPECT_EQ(tree.size(), 6ul);
}

TEST(IndexTree, ADeepChainIsWalkedWithoutRecursion)
{
    IndexTree chain(true);
    constexpr unsigned long depth = 200'000;
    // Each node becomes the parent of the next. The loop adds 199,999 nodes to the root, which
    // gives 200,000 levels, and the children-first walk starts at the deepest, 199,999.
    for (unsigned long node = 0; node + 1 < depth; ++node) {
        chain.addNode(node);
    }
    std::vector<unsigned long> order;
    chain.compTraversal(false, order);
    ASSERT_EQ(order.size(), depth);
    EXPECT_EQ(order.front(), depth - 1);
    EXPECT_EQ(order.back(), 0ul);
}

TEST(CompiledSystem, HoldsOneFrameTreeWithTransformsPerComponent)
{
    using Traced = vd_math::comp_trace::Traced;
    rigo::compiler::System system;
    EXPECT_EQ(system.addRigidComponent(), 0ul);
    EXPECT_EQ(system.addRigidComponent(), 1ul);
    const spat3d::Transform3_T<Traced> shifted({}, {Traced(1.0), Traced(2.0), Traced(3.0)});
    // The arguments are the component, the parent frame in that component's tree, and the
    // transform. Frame numbers count per component, so the new frame is 1 here while component 0
    // still has its root alone.
    EXPECT_EQ(system.addFrame(1, 0, shifted), 1ul);
    EXPECT_EQ(system.numRigidComponents(), 2ul);
    EXPECT_EQ(system.frameTree(0).size(), 1ul);
    EXPECT_THAT(system.frameTree(1).children(0), ElementsAre(1));
    EXPECT_EQ(system.frameTreeTransform(1, 1).translation.y.evaluate({}).value(), 2.0);
    EXPECT_EQ(system.frameTreeTransform(1, 0).rotation.w.evaluate({}).value(), 1.0); // the root: identity
    EXPECT_THROW((void)system.frameTree(2), std::out_of_range);
    EXPECT_THROW((void)system.frameTreeTransform(0, 1), std::out_of_range);
    // Component 0 has no frame 5 to act as parent; the size check that follows shows that the
    // refused call added nothing.
    EXPECT_THROW(system.addFrame(0, 5, shifted), std::out_of_range);
    EXPECT_EQ(system.frameTree(0).size(), 1ul);
}

} // namespace
