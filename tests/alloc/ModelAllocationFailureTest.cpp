// ModelAllocationFailureTest.cpp - the object model's own operations with each of their
// allocations failing in turn (FailureSweep.hpp): an abandon of a level holding many changes, a
// builder tree's doCreate, a createInto member and reflective replacements of children. After
// every failure the model's JSON is what it was before the operation and its containment is whole;
// an abandon allocates nothing, so it restores the model whatever fails around it.
#include "FailingAllocator.hpp"
#include "FailureSweep.hpp"

#include <RenderableRoads.hpp>

#include <kel_gui_scenegraph/Color.hpp>
#include <kel_gui_scenegraph/Face.hpp>
#include <kel_gui_scenegraph/Frame.hpp>
#include <kel_gui_scenegraph/Renderable.hpp>
#include <kel_gui_scenegraph/Rotation.hpp>
#include <kel_gui_scenegraph/SceneGraph.hpp>
#include <kel_gui_scenegraph/Surface.hpp>
#include <kel_gui_scenegraph/Transform3.hpp>
#include <kel_gui_scenegraph/Vector3.hpp>

#include <kel_test/ModelConsistency.hpp>

#include <orv/ElementSequence.hpp>
#include <orv/Model.hpp>
#include <orv/ModelImpl.hpp>
#include <orv/PrimitiveSequence.hpp>
#include <orv/Proxy.hpp>
#include <orv/Transaction.hpp>
#include <orv/TypedValue.hpp>
#include <orv/meta/MetaHandles.hpp>
#include <orv/meta/MetaRegistry.hpp>
#include <orv/meta/Package.hpp>

#include <boost/uuid/nil_generator.hpp>
#include <boost/uuid/string_generator.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace kel::gui::app::testing {
namespace {

namespace sg = kel_gui_scenegraph;
using kel::testing::alloc::Attempt;
using kel::testing::alloc::sweepAllocationFailures;

const boost::uuids::uuid kNil = boost::uuids::nil_uuid();
const boost::uuids::uuid kIdentified = boost::uuids::string_generator()("a1000000-0000-4000-8000-000000000001");

/// A model that holds content: a scene graph with a renderable made through the setters (a
/// surface with its vertices, normals and faces, two frames with their transforms, a colour), an
/// element found by its UUID, and spare elements for the operations to take.
struct Content {
    orv::Model model = orv::Model::create(kNil, orv::ModelConstellation(), orv::DefaultWorkQueueFactory());
    sg::SceneGraph scene = sg::SceneGraph::create(model, kNil);
    sg::Renderable renderable = kel_roads::makeWithSetters(model, kel_roads::sampleRenderable(1, 2));
    sg::Vector3 identified = sg::Vector3::create(model, kIdentified);
    sg::Surface donor = sg::Surface::create(model, kNil);
    sg::Color spareColor = sg::Color::create(model, kNil);
    sg::Vector3 spareVector = sg::Vector3::create(model, kNil);
    /// A builder tree an operation creates from.
    std::unique_ptr<sg::Renderable::Builder> tree;
    std::string before;

    Content()
    {
        scene->getRenderablesMutable()->push_back(renderable);
        identified->setX(2.0);
        for (int vertex = 0; vertex < 3; ++vertex) {
            donor->getVerticesMutable()->push_back(sg::Vector3::create(model, kNil));
        }
        spareColor->setR(0.25);
        before = kel_roads::modelJson(model);
    }

    sg::Surface surface() const { return renderable->getSurfaces()->values().at(0); }
    sg::Transform3 transform() const { return renderable->getFrames()->values().at(0)->getToRefTransform(); }
};

/// Many changes of every kind inside the open level: attributes (a text long enough to live on
/// the heap), creations from builders and constructions alone, a destruction of a subtree, an
/// element's identity passed to a new element, single and many-valued children replaced, face
/// indices grown past their inline room, reflective writes, inner levels committed and abandoned,
/// an element made a proxy and given a resolution.
void changeMuch(Content& content)
{
    const orv::Model& model = content.model;
    content.renderable->setName(u"a name long enough to be kept on the heap");
    const sg::Renderable built(kel_roads::builderTree(model, kel_roads::sampleRenderable(1, 1))->doCreate(false, kNil));
    content.scene->getRenderablesMutable()->push_back(built);
    const sg::Face face = content.surface()->getFaces()->values().at(0);
    for (unsigned long index = 10; index < 16; ++index) {
        face->getIndicesMutable()->push_back(index);
    }
    {
        orv::Transaction inner = model->beginTransaction(false);
        content.transform()->setScale(3.0);
        content.transform()->getRotation()->setAxis(sg::Vector3::create(model, kNil));
        content.renderable->setColor(sg::Color::create(model, kNil));
        inner.commit();
    }
    {
        orv::Transaction abandoned = model->beginTransaction(false);
        content.renderable->setName(u"changed in a level abandoned alone");
    }
    content.surface()->destroy();
    content.identified->destroy();
    sg::Vector3::create(model, kIdentified)->setY(5.0);
    const sg::Vector3 constructed(sg::Vector3::Builder(model).doCreate(true, kNil));
    constructed->setZ(4.0);
    content.donor->getVerticesMutable()->push_back(constructed);
    const auto vertices = sg::Surface::metaClass()->getPropertyByName(u"vertices");
    built->getSurfaces()->values().at(0)->setPropertyValue(
        vertices, content.donor->getPropertyValue(vertices, orv::ModelElement::Impl::IN_MEMORY_ONLY),
        orv::ModelElement::Impl::PUBLIC_ACCESS);
    content.renderable->setPropertyValue(sg::Renderable::color().getProperty(),
                                         orv::internal::makeSingleValue<sg::Color>(sg::Color::metaClass(),
                                                                                   content.spareColor),
                                         orv::ModelElement::Impl::PUBLIC_ACCESS);
    content.scene->getRenderablesMutable()->erase(content.scene->getRenderablesMutable()->begin());
    // A transform the model held before the level stands for an element that is not there, then
    // for the transform of the renderable's first frame.
    const sg::Transform3 kept = content.renderable->getFrames()->values().at(1)->getToRefTransform();
    orv::makeProxy(kept, orv::ProxyId(u"kel_gui_scenegraph.Transform3", u"not an identity"));
    orv::setProxyResolution(kept, content.transform());
}

/// Where two texts part, with a little of each around that place.
std::string whereTheyDiffer(const std::string& text, const std::string& expected)
{
    const std::size_t at =
        std::mismatch(text.begin(), text.end(), expected.begin(), expected.end()).first - text.begin();
    const std::size_t from = at < 60 ? 0 : at - 60;
    return "at " + std::to_string(at) + ": ..." + text.substr(from, 160) + "\n  expected ..." +
           expected.substr(from, 160);
}

/// What every run leaves: the model as it was before (when `restored`) and its containment whole.
void expectWhole(const Content& content, bool restored)
{
    if (restored) {
        const std::string text = kel_roads::modelJson(content.model);
        EXPECT_TRUE(text == content.before) << "the model's JSON differs " << whereTheyDiffer(text, content.before);
        const orv::ModelElement found = content.model->findElement(kIdentified);
        EXPECT_EQ(found.get(), content.identified.get()) << "the element with the UUID is found again";
    }
    EXPECT_EQ(kel_test::containmentFault(content.model), "");
    EXPECT_EQ(content.model->getTransactionDepth(), 0u);
}

TEST(ModelAllocationFailure, AnAbandonAllocatesNothingAndRestoresTheLevelWhole)
{
    Content content;
    std::optional<orv::Transaction> level(content.model->beginTransaction(false));
    changeMuch(content);
    ASSERT_NE(kel_roads::modelJson(content.model), content.before);

    kel::testing::alloc::failAllocation(0);
    level.reset();
    const kel::testing::alloc::ArmedRun run = kel::testing::alloc::disarm();
    EXPECT_EQ(run.allocations, 0) << "everything the abandon needs was made while the changes were recorded";
    expectWhole(content, true);
}

TEST(ModelAllocationFailure, AnAbandonedRegistrationAllocatesNothingToKeepWhatItDiscards)
{
    // The registry's model keeps every metamodel object it discards, so the objects of a failed
    // registration stay for the process; the room for them is made while they are created.
    orv::meta::MetaRegistry& registry = *orv::meta::MetaRegistry::getInstance();
    const std::lock_guard lock(registry.getMutex());
    const orv::Model model = registry.getModel();
    const orv::Model::Thawer thawed = registry.getFreezer().thaw();
    const std::size_t elementsBefore = model->getElementCount();
    std::optional<orv::Transaction> registration(model->beginTransaction(true));
    for (int package = 0; package < 100; ++package) {
        orv::meta::Package::create(model, kNil)->setName(u"abandoned");
    }

    kel::testing::alloc::failAllocation(0);
    registration.reset();
    const kel::testing::alloc::ArmedRun run = kel::testing::alloc::disarm();
    EXPECT_EQ(run.allocations, 0);
    EXPECT_EQ(model->getElementCount(), elementsBefore);
}

TEST(ModelAllocationFailure, ALevelHoldingManyChangesIsAbandonedWholeWhereverAnAllocationFails)
{
    std::optional<Content> content;
    sweepAllocationFailures(
        "abandon of many changes", [&] { content.emplace(); },
        [&] {
            orv::Transaction level = content->model->beginTransaction(false);
            changeMuch(*content);
        },
        [&](const Attempt&) {
            expectWhole(*content, true);
            content.reset();
        });
}

/// Sweeps `operation` on fresh content: a failed run leaves the model as it was, one that
/// completes leaves what the run before the sweep left.
template <class Prepare, class Operation>
void sweepOnContent(const std::string& name, Prepare prepare, Operation operation)
{
    std::optional<Content> content;
    std::string completed;
    sweepAllocationFailures(
        name,
        [&] {
            content.emplace();
            prepare(*content);
        },
        [&] { operation(*content); },
        [&](const Attempt& attempt) {
            expectWhole(*content, attempt.failed());
            const std::string after = kel_roads::modelJson(content->model);
            if (attempt.failing < 0) {
                completed = after;
                EXPECT_NE(completed, content->before);
            } else if (!attempt.failed()) {
                EXPECT_TRUE(after == completed)
                    << "the completed run's JSON differs " << whereTheyDiffer(after, completed);
            }
            content.reset();
        });
}

TEST(ModelAllocationFailure, ABuilderTreeIsCreatedWholeOrNotAtAll)
{
    sweepOnContent(
        "builder tree",
        [](Content& content) {
            content.tree = kel_roads::builderTree(content.model, kel_roads::sampleRenderable(1, 2));
        },
        [](Content& content) { content.tree->doCreate(false, kNil); });
}

TEST(ModelAllocationFailure, CreateIntoPutsTheWholeTreeInOrNothing)
{
    sweepOnContent(
        "createInto",
        [](Content& content) {
            content.tree = kel_roads::builderTree(orv::Model(), kel_roads::sampleRenderable(1, 2));
        },
        [](Content& content) {
            content.scene->createIntoRenderables(sg::Renderable::BuilderWrapper(*content.tree), kNil);
        });
}

TEST(ModelAllocationFailure, ReflectiveReplacementsOfChildrenAreMadeWholeOrNotAtAll)
{
    sweepOnContent(
        "reflective replacement", [](Content&) {},
        [](Content& content) {
            using Impl = orv::ModelElement::Impl;
            orv::Transaction level = content.model->beginTransaction(false);
            const auto vertices = sg::Surface::metaClass()->getPropertyByName(u"vertices");
            content.surface()->setPropertyValue(vertices,
                                                content.donor->getPropertyValue(vertices, Impl::IN_MEMORY_ONLY),
                                                Impl::PUBLIC_ACCESS);
            content.renderable->setPropertyValue(sg::Renderable::color().getProperty(),
                                                 orv::internal::makeSingleValue<sg::Color>(sg::Color::metaClass(),
                                                                                           content.spareColor),
                                                 Impl::PUBLIC_ACCESS);
            content.transform()->getRotation()->setPropertyValue(
                sg::Rotation::axis().getProperty(),
                orv::internal::makeSingleValue<sg::Vector3>(sg::Vector3::metaClass(), content.spareVector),
                Impl::PUBLIC_ACCESS);
            level.commit();
        });
}

} // namespace
} // namespace kel::gui::app::testing
