// IndexTree.cpp
#include <rigo/IndexTree.hpp>

#include <stdexcept>
#include <string>
#include <utility>

namespace rigo {

namespace {

// Makes room for one more element, growing geometrically, so that the next push cannot fail.
template <class T>
void makeRoomForOne(std::vector<T>& list)
{
    if (list.size() == list.capacity()) {
        list.reserve(2 * list.size() + 1);
    }
}

} // namespace

IndexTree::IndexTree(bool withRoot)
{
    if (withRoot) {
        addNode(noNode);
    }
}

unsigned long IndexTree::addNode(unsigned long parent)
{
    if (mParents.empty()) {
        if (parent != noNode) {
            throw std::out_of_range("rigo::IndexTree: the root of an empty tree has no parent");
        }
    } else {
        requireNode(parent);
    }
    const unsigned long node = size();
    // Every allocation first, so that a failure leaves the tree unchanged.
    makeRoomForOne(mParents);
    makeRoomForOne(mChildren);
    if (parent != noNode) {
        makeRoomForOne(mChildren[parent]);
    }
    mParents.push_back(parent);
    mChildren.emplace_back();
    if (parent != noNode) {
        mChildren[parent].push_back(node);
    }
    return node;
}

const std::vector<unsigned long>& IndexTree::children(unsigned long node) const
{
    requireNode(node);
    return mChildren[node];
}

unsigned long IndexTree::parent(unsigned long node) const
{
    requireNode(node);
    return mParents[node];
}

void IndexTree::compTraversal(bool preOrder, std::vector<unsigned long>& order) const
{
    order.clear();
    if (mParents.empty()) {
        return;
    }
    order.reserve(mParents.size());
    // Each entry is a node and the position of the next child of it to visit.
    std::vector<std::pair<unsigned long, std::size_t>> stack{{root(), 0}};
    if (preOrder) {
        order.push_back(root());
    }
    while (!stack.empty()) {
        auto& [node, nextChild] = stack.back();
        if (nextChild < mChildren[node].size()) {
            const unsigned long child = mChildren[node][nextChild++];
            if (preOrder) {
                order.push_back(child);
            }
            stack.emplace_back(child, 0); // invalidates node and nextChild
            continue;
        }
        if (!preOrder) {
            order.push_back(node);
        }
        stack.pop_back();
    }
}

void IndexTree::requireNode(unsigned long node) const
{
    if (node >= size()) {
        throw std::out_of_range("rigo::IndexTree: no node " + std::to_string(node) + " in a tree of " +
                                std::to_string(size()));
    }
}

} // namespace rigo
