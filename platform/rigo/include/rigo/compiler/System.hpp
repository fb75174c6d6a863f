// System.hpp - a compiled mechanical system: its rigid components and their frame trees.
#pragma once

#include <rigo/IndexTree.hpp>

#include <spat3d/Transform3.hpp>
#include <vd_math/comp_trace/Traced.hpp>

#include <vector>

namespace rigo::compiler {

// Each rigid component has a frame tree (a rigo::IndexTree whose root is the component's
// reference frame) and, for every node, the traced transform of that frame relative to its
// parent (the identity for the root).
class System {
public:
    using Transform = spat3d::Transform3_T<vd_math::comp_trace::Traced>;

    [[nodiscard]] unsigned long numRigidComponents() const noexcept
    {
        return static_cast<unsigned long>(mComponents.size());
    }

    // Adds a component whose frame tree holds its root only; returns the component's index.
    unsigned long addRigidComponent();
    // Adds a frame under `parentNode` of the component's frame tree; returns the new node.
    unsigned long addFrame(unsigned long component, unsigned long parentNode, Transform transform);

    // Both raise std::out_of_range for a component or node the system does not hold.
    [[nodiscard]] const IndexTree& frameTree(unsigned long component) const;
    [[nodiscard]] Transform frameTreeTransform(unsigned long component, unsigned long node) const;

private:
    struct Component {
        IndexTree frameTree{true};
        std::vector<Transform> transforms{Transform()};
    };

    [[nodiscard]] const Component& component(unsigned long index) const;
    void requireComponent(unsigned long index) const;

    std::vector<Component> mComponents;
};

} // namespace rigo::compiler
