// SceneTreeBuilders.cpp
#include "SceneTreeBuilders.hpp"

#include <utility>
#include <vector>

namespace kel::gui::app {

namespace {
// Builds scene trees either from the frame trees of a compiled system or from a single geometry.
// For a system, each rigid component gets its own scene node, and the component's frame tree is
// then mirrored below it with one scene node and one evaluated transform per frame. For a
// geometry, the new tree is only asked for a renderable on node 0.
constexpr const char* builtSceneName = "uniqueid";
} // namespace

std::unique_ptr<VirtualSceneGraph> buildFrameTreeScene(const rigo::compiler::System& system,
                                                       const vd_math::comp_trace::BindingSet& bindings,
                                                       std::shared_ptr<SceneGenerator> generator)
{
    auto scene = std::make_unique<VirtualSceneGraph>(builtSceneName, std::move(generator));
    for (unsigned long component = 0; component < system.numRigidComponents(); ++component) {
        const unsigned long node = scene->createNode(0);
        addFrameTreeNodes(system, bindings, component, system.frameTree(component).root(), *scene, node);
    }
    return scene;
}

void addFrameTreeNodes(const rigo::compiler::System& system, const vd_math::comp_trace::BindingSet& bindings,
                       unsigned long component, unsigned long frameTreeNode, VirtualSceneGraph& scene,
                       unsigned long parentSceneNode)
{
    const rigo::IndexTree& frameTree = system.frameTree(component);
    // A frame-tree node whose children are being visited, its scene node, and the next child.
    struct Visit {
        unsigned long frameNode;
        unsigned long sceneNode;
        std::size_t nextChild;
    };
    // The starting frame gets no scene node or transform here; its children go directly under
    // parentSceneNode. If it has children A and B, and A has child C, nodes are created in the
    // order A, C, B.
    std::vector<Visit> stack{{frameTreeNode, parentSceneNode, 0}};
    while (!stack.empty()) {
        Visit& visit = stack.back();
        const std::vector<unsigned long>& children = frameTree.children(visit.frameNode);
        // A leaf is popped on its first look; its parent then resumes at its own nextChild.
        if (visit.nextChild == children.size()) {
            stack.pop_back();
            continue;
        }
        // Advanced before the push, so the parent continues with the following child once this
        // subtree is done.
        const unsigned long child = children[visit.nextChild++];
        // Evaluated before createNode, so a throwing evaluation leaves no node behind for this
        // child.
        const VirtualSceneGraph::Transform transform(system.frameTreeTransform(component, child), bindings);
        const unsigned long node = scene.createNode(visit.sceneNode);
        scene.updateTransform(node, transform);
        stack.push_back({child, node, 0}); // invalidates `visit`
    }
}

std::unique_ptr<VirtualSceneGraph> buildSingleRenderableScene(const rigo::geom::Geometry* geometry,
                                                              std::shared_ptr<SceneGenerator> generator,
                                                              const Renderable::RenderSettingsTag& settings)
{
    auto scene = std::make_unique<VirtualSceneGraph>(builtSceneName, std::move(generator));
    (void)scene->createRenderable(0, geometry, settings);
    return scene;
}

} // namespace kel::gui::app
