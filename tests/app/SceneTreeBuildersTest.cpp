// SceneTreeBuildersTest.cpp - scene trees built from a compiled system or a single geometry.
#include "FakeSceneGenerator.hpp"
#include "GeneratorFixture.hpp"

#include "SceneTreeBuilders.hpp"

#include <rigo/geom/SphereGeometry.hpp>

#include <gmock/gmock.h>

namespace kel::gui::app::testing {
namespace {

using ::testing::ElementsAre;
using vd_math::comp_trace::Traced;
using vd_math::comp_trace::Variable;
using TracedTransform = rigo::compiler::System::Transform;

using SceneTreeBuilders = GeneratorFixture;

// Two components; the second has a frame tree of depth two whose deepest transform reads "depth".
rigo::compiler::System sampleSystem()
{
    rigo::compiler::System system;
    system.addRigidComponent();
    const unsigned long component = system.addRigidComponent();
    // Traced(1.0) is a constant, so this frame evaluates without bindings. The returned index is
    // the parent of the next frame, which is what makes the tree two deep.
    const unsigned long child = system.addFrame(component, 0, TracedTransform({}, {Traced(1.0), 0.0, 0.0}));
    // The one transform here that needs a binding. Hung under "child", it is reached only by a
    // walk that goes below the first level.
    system.addFrame(component, child, TracedTransform({}, {0.0, 0.0, Traced(Variable{"depth"})}));
    system.addFrame(component, 0, {});
    return system;
}

TEST_F(SceneTreeBuilders, TheFrameTreeSceneEvaluatesEveryTransformAndKeepsTheTreeAsMade)
{
    auto generator = std::make_shared<FakeSceneGenerator>();
    const rigo::compiler::System system = sampleSystem();
    // Every frame-tree transform is evaluated, the deepest one too.
    EXPECT_THROW((void)buildFrameTreeScene(system, {}, generator), vd_math::comp_trace::UnboundVariable);

    // Only the bindings differ from the call above, so the throw there comes from "depth" being
    // unbound.
    const std::unique_ptr<VirtualSceneGraph> scene = buildFrameTreeScene(system, {{Variable{"depth"}, 2.0}}, generator);
    // Building attaches nothing to node 0 and asks nothing of the generator; the first call comes
    // with the push.
    EXPECT_TRUE(generator->calls().empty());
    EXPECT_EQ(scene->getRenderable(0), nullptr);
    scene->pushToRealScene(true);
    EXPECT_THAT(generator->calls(),
                ElementsAre("clearScene /VirtualSceneGraph/uniqueid/sceneGraphResponses/clearedScene"));
}

TEST_F(SceneTreeBuilders, TheSingleRenderableSceneAttachesItsRenderableToTheRoot)
{
    auto generator = std::make_shared<FakeSceneGenerator>();
    const rigo::geom::SphereGeometry sphere(1.0);
    Renderable::RenderSettingsTag settings;
    // Not a default value, so the 4 that ends the recorded call shows that the caller's settings
    // were passed on.
    settings.tessellationParameter = 4;
    const std::unique_ptr<VirtualSceneGraph> scene = buildSingleRenderableScene(&sphere, generator, settings);
    EXPECT_THAT(generator->calls(), ElementsAre("createRenderable 0 4"));
    // Compared by address: the generator is handed the caller's own geometry. The sphere is
    // declared before the scene and so outlives it.
    EXPECT_EQ(generator->lastGeometry(), &sphere);
    EXPECT_NE(scene->getRenderable(0), nullptr);
}

} // namespace
} // namespace kel::gui::app::testing
