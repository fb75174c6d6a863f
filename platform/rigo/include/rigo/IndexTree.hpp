// IndexTree.hpp - a tree of node indices.
#pragma once

#include <climits>
#include <vector>

namespace rigo {

// Nodes are numbered 0, 1, 2, ... in the order they are added; the first node is the root.
// Children keep the order in which they were added. Nodes are never removed.
class IndexTree {
public:
    // "No node": the parent of the root, and the root of an empty tree.
    static constexpr unsigned long noNode = ULONG_MAX;

    // withRoot true: a tree of one node, the root 0; false: an empty tree.
    explicit IndexTree(bool withRoot);

    [[nodiscard]] unsigned long size() const noexcept { return static_cast<unsigned long>(mParents.size()); }
    // 0, or noNode for an empty tree.
    [[nodiscard]] unsigned long root() const noexcept { return mParents.empty() ? noNode : 0; }

    // Adds a node under `parent` and returns its index. In an empty tree the parent must be
    // noNode, and the node becomes the root; otherwise the parent must be a node of the tree.
    // Anything else raises std::out_of_range.
    unsigned long addNode(unsigned long parent);

    // The children of `node` in the order they were added; noNode for the root's parent.
    // Both raise std::out_of_range for a node outside the tree.
    [[nodiscard]] const std::vector<unsigned long>& children(unsigned long node) const;
    [[nodiscard]] unsigned long parent(unsigned long node) const;

    // Replaces `order` with every node of the tree, depth first from the root, children in their
    // order: each node before its children when preOrder is true (so a parent always comes
    // before its children), after them when false. Walks with its own stack, not by recursion.
    void compTraversal(bool preOrder, std::vector<unsigned long>& order) const;

private:
    void requireNode(unsigned long node) const;

    std::vector<unsigned long> mParents;
    std::vector<std::vector<unsigned long>> mChildren;
};

} // namespace rigo
