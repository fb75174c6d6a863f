// SceneTreeBuilders.hpp - scene trees made from a compiled system's frame trees or one geometry.
//
// Internal: nothing in the library calls them, and they are not installed.
#pragma once

#include <kel/gui/app/Renderable.hpp>
#include <kel/gui/app/SceneGenerator.hpp>
#include <kel/gui/app/VirtualSceneGraph.hpp>

#include <rigo/compiler/System.hpp>
#include <rigo/geom/Geometry.hpp>
#include <vd_math/comp_trace/BindingSet.hpp>

#include <memory>

namespace kel::gui::app {

// A new tree named "uniqueid" on `generator`. For each rigid component in order: a scene node
// from the tree's createNode(0), then addFrameTreeNodes from the root of the component's frame
// tree under that node.
[[nodiscard]] std::unique_ptr<VirtualSceneGraph> buildFrameTreeScene(const rigo::compiler::System& system,
                                                                     const vd_math::comp_trace::BindingSet& bindings,
                                                                     std::shared_ptr<SceneGenerator> generator);

// Depth first below `frameTreeNode` of the component's frame tree, children in order: each
// child's frame-tree transform evaluated with `bindings`, a scene node made with the tree's
// createNode under the parent's scene node, and the tree's updateTransform with that node and the
// transform. Walks with its own stack, not by recursion.
void addFrameTreeNodes(const rigo::compiler::System& system, const vd_math::comp_trace::BindingSet& bindings,
                       unsigned long component, unsigned long frameTreeNode, VirtualSceneGraph& scene,
                       unsigned long parentSceneNode);

// A new tree named "uniqueid" on `generator` after its createRenderable for node 0 with the
// geometry and the settings (whose result is not looked at).
[[nodiscard]] std::unique_ptr<VirtualSceneGraph>
buildSingleRenderableScene(const rigo::geom::Geometry* geometry, std::shared_ptr<SceneGenerator> generator,
                           const Renderable::RenderSettingsTag& settings);

} // namespace kel::gui::app
