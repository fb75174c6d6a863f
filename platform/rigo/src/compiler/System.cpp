// System.cpp
#include <rigo/compiler/System.hpp>

#include <stdexcept>
#include <string>
#include <utility>

namespace rigo::compiler {

// Builds rigid components, each with a tree of frames and a list of transforms in which the entry
// at a node's number is that node's transform. Callers address a component by the index that
// addRigidComponent returned, and an unknown index raises std::out_of_range.
unsigned long System::addRigidComponent()
{
    mComponents.emplace_back();
    return numRigidComponents() - 1;
}

unsigned long System::addFrame(unsigned long componentIndex, unsigned long parentNode, Transform transform)
{
    requireComponent(componentIndex);
    Component& target = mComponents[componentIndex];
    // Growing the list before addNode means a failed allocation leaves the tree untouched;
    // afterwards it would leave a node without a transform. The + 1 lets an empty list grow as
    // well: full lists of 0, 1 and 3 entries reserve 1, 3 and 7.
    if (target.transforms.size() == target.transforms.capacity()) { // so that the push below cannot fail
        target.transforms.reserve(2 * target.transforms.size() + 1);
    }
    const unsigned long node = target.frameTree.addNode(parentNode);
    target.transforms.push_back(std::move(transform));
    return node;
}

const IndexTree& System::frameTree(unsigned long componentIndex) const
{
    return component(componentIndex).frameTree;
}

System::Transform System::frameTreeTransform(unsigned long componentIndex, unsigned long node) const
{
    const Component& target = component(componentIndex);
    if (node >= target.transforms.size()) {
        throw std::out_of_range("rigo::compiler::System: component " + std::to_string(componentIndex) +
                                " has no frame-tree node " + std::to_string(node));
    }
    return target.transforms[node];
}

const System::Component& System::component(unsigned long index) const
{
    requireComponent(index);
    return mComponents[index];
}

void System::requireComponent(unsigned long index) const
{
    if (index >= mComponents.size()) {
        throw std::out_of_range("rigo::compiler::System: no rigid component " + std::to_string(index));
    }
}

} // namespace rigo::compiler
