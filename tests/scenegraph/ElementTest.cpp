// ElementTest.cpp - element handles, creation and the fields of new elements.
#include "Fixture.hpp"

#include <kel_gui_scenegraph/Color.hpp>
#include <kel_gui_scenegraph/Curve.hpp>
#include <kel_gui_scenegraph/Direction.hpp>
#include <kel_gui_scenegraph/Face.hpp>
#include <kel_gui_scenegraph/Frame.hpp>
#include <kel_gui_scenegraph/Point.hpp>
#include <kel_gui_scenegraph/Renderable.hpp>
#include <kel_gui_scenegraph/Rotation.hpp>
#include <kel_gui_scenegraph/SceneGraph.hpp>
#include <kel_gui_scenegraph/Surface.hpp>
#include <kel_gui_scenegraph/Transform3.hpp>
#include <kel_gui_scenegraph/Vector3.hpp>

#include <orv/TypedReferenceCollection.hpp>
#include <orv/detail/ValueTraits.hpp>

#include <gtest/gtest.h>

#include <set>
#include <type_traits>

using namespace sgtest;
using namespace kel_gui_scenegraph;

namespace {

// Every handle is one counted pointer that the framework's values and collections can hold.
static_assert(orv::CollectableElement<Color> && orv::CollectableElement<Curve> && orv::CollectableElement<Direction> &&
              orv::CollectableElement<Face> && orv::CollectableElement<Frame> && orv::CollectableElement<Point> &&
              orv::CollectableElement<Renderable> && orv::CollectableElement<Rotation> &&
              orv::CollectableElement<SceneGraph> && orv::CollectableElement<Surface> &&
              orv::CollectableElement<Transform3> && orv::CollectableElement<Vector3>);
static_assert(std::is_same_v<decltype(Frame().get()), Frame::Impl*>);

TEST(Element, NewElementsHoldTheirInitialValues) {
    const orv::Model model = newModel();

    const Color color = Color::create(model, kNil);
    EXPECT_EQ(color->getR(), 0.5);
    EXPECT_EQ(color->getG(), 0.5);
    EXPECT_EQ(color->getB(), 0.5);
    EXPECT_EQ(color->getA(), 1.0);

    const Vector3 vector = Vector3::create(model, kNil);
    EXPECT_EQ(vector->getX(), 0.0);
    EXPECT_EQ(vector->getY(), 0.0);
    EXPECT_EQ(vector->getZ(), 0.0);

    const Transform3 transform = Transform3::create(model, kNil);
    EXPECT_EQ(transform->getScale(), 0.0) << "scale starts at 0, not 1";
    EXPECT_FALSE(transform->hasRotation());
    EXPECT_FALSE(transform->hasTranslation());
    EXPECT_EQ(Rotation::create(model, kNil)->getAngle(), 0.0);

    const Frame frame = Frame::create(model, kNil);
    for (const std::u16string* text : {&frame->getName(), &frame->getId(), &frame->getOriginFeatureName(),
                                       &frame->getPrimaryAxisFeatureName(), &frame->getSecondaryAxisFeatureName()}) {
        EXPECT_TRUE(text->empty());
    }
    for (const Source source :
         {frame->getOriginSource(), frame->getPrimaryAxisSource(), frame->getSecondaryAxisSource()}) {
        EXPECT_EQ(source, Source::ReferenceFrame);
    }
    for (const DirectedAxis axis : {frame->getPrimaryAxis(), frame->getPrimaryAxisSourceDir(),
                                    frame->getSecondaryAxis(), frame->getSecondaryAxisSourceDir()}) {
        EXPECT_EQ(axis, DirectedAxis::PLUS_X);
    }
    EXPECT_FALSE(frame->hasToRefTransform());

    const Curve curve = Curve::create(model, kNil);
    EXPECT_FALSE(curve->getIsClosed());
    EXPECT_TRUE(curve->getVertices() && curve->getSalientPts() && curve->getSalientDirs());
    EXPECT_FALSE(curve->hasVertices() || curve->hasSalientPts() || curve->hasSalientDirs());

    const Surface surface = Surface::create(model, kNil);
    EXPECT_FALSE(surface->getHasFaceNormals());
    EXPECT_TRUE(surface->getVertices() && surface->getNormals() && surface->getFaces() && surface->getSalientPts() &&
                surface->getSalientDirs());
    EXPECT_FALSE(surface->hasVertices() || surface->hasNormals() || surface->hasFaces() || surface->hasSalientPts() ||
                 surface->hasSalientDirs());

    const Renderable renderable = Renderable::create(model, kNil);
    EXPECT_TRUE(renderable->getPoints() && renderable->getCurves() && renderable->getSurfaces() &&
                renderable->getFrames());
    EXPECT_FALSE(renderable->hasPoints() || renderable->hasCurves() || renderable->hasSurfaces() ||
                 renderable->hasFrames() || renderable->hasColor());

    const SceneGraph scene = SceneGraph::create(model, kNil);
    EXPECT_TRUE(scene->getRenderables() && scene->getTransforms());
    EXPECT_FALSE(scene->hasRenderables() || scene->hasTransforms());

    const Face face = Face::create(model, kNil);
    ASSERT_TRUE(face->getIndices());
    EXPECT_FALSE(face->hasIndices());
    EXPECT_FALSE(face->getIndices()->isUnique()) << "a face may repeat a vertex index";

    EXPECT_FALSE(Point::create(model, kNil)->hasCoords());
    EXPECT_FALSE(Direction::create(model, kNil)->hasDir());
}

TEST(Element, SequencesBelongToTheirElementAndProperty) {
    const orv::Model model = newModel();
    const Surface surface = Surface::create(model, kNil);
    EXPECT_EQ(surface->getVertices()->getOwner(), surface.get());
    EXPECT_EQ(surface->getNormals()->getCollectionProperty().get(), surface->getPropertyByIndex(3).get());
    EXPECT_FALSE(surface->getFaces()->isUnique());
    const Face face = Face::create(model, kNil);
    EXPECT_EQ(face->getIndices()->getOwner(), face.get());
    EXPECT_EQ(face->getIndices()->getCollectionProperty().get(), face->getPropertyByIndex(1).get());
}

TEST(Element, AHandleIsTrueOnlyForALiveElement) {
    const orv::Model model = newModel();
    Vector3 empty;
    EXPECT_FALSE(empty);
    empty.addRef();
    empty.removeRef();
    EXPECT_EQ(empty.get(), nullptr);

    const Vector3 vector = Vector3::create(model, kNil);
    EXPECT_TRUE(vector);
    const Vector3 kept = vector;
    vector->destroy();
    EXPECT_FALSE(kept);
    EXPECT_NE(kept.get(), nullptr);
}

TEST(Element, CreateAndThisHandOutOneReferenceEach) {
    const orv::Model model = newModel();
    const Point point = Point::create(model, kNil);
    const std::uint32_t held = point->getRefCount(); // the model's and the handle's
    EXPECT_EQ(held, 2u);
    {
        const Point again = point->This();
        EXPECT_EQ(again.get(), point.get());
        EXPECT_EQ(point->getRefCount(), held + 1);
    }
    EXPECT_EQ(point->getRefCount(), held);
}

TEST(Element, EachClassHasAUuidAddressOfItsOwn) {
    const std::set<const void*> addresses = {Color::Uuid(),      Curve::Uuid(),   Direction::Uuid(),  Face::Uuid(),
                                             Frame::Uuid(),      Point::Uuid(),   Renderable::Uuid(), Rotation::Uuid(),
                                             SceneGraph::Uuid(), Surface::Uuid(), Transform3::Uuid(), Vector3::Uuid()};
    EXPECT_EQ(addresses.size(), 12u);
    EXPECT_EQ(Frame::Uuid(), Frame::Uuid());
}

TEST(Element, AFailedConstructionLeavesNoElementAndNoTransaction) {
    const orv::Model model = newModel();
    const boost::uuids::uuid uuid = uuidOf("0b0e5a11-0000-4000-8000-000000000001");
    const Vector3 first = Vector3::create(model, uuid);
    const std::size_t count = model->getElementCount();
    EXPECT_EQ(frameworkErrorOf([&] { Vector3::create(model, uuid); }), orv::FrameworkError::Kind::DuplicateIdentity);
    EXPECT_EQ(model->getElementCount(), count);
    EXPECT_EQ(model->getTransactionDepth(), 0u);
    EXPECT_EQ(model->findElement(uuid).get(), first.get());

    EXPECT_EQ(frameworkErrorOf([] { Vector3::create(orv::Model(), kNil); }), orv::FrameworkError::Kind::EmptyHandle);
}

TEST(Element, CreationInsideAnAbandonedTransactionIsUndone) {
    const orv::Model model = newModel();
    Color color;
    {
        orv::Transaction transaction = model->beginTransaction(false);
        color = Color::create(model, kNil);
        EXPECT_TRUE(color);
    }
    EXPECT_FALSE(color);
    EXPECT_EQ(model->getElementCount(), 0u);
}

// A new element keeps no old values of its own while it was made in the open outermost level, so
// an abandon must still give back what it took from elements that existed before.
TEST(Element, ChildrenMovedIntoNewElementsOfAnAbandonedTransactionGoBack) {
    const orv::Model model = newModel();
    const Renderable owner = Renderable::create(model, kNil);
    const Surface surface = Surface::create(model, kNil);
    owner->getSurfacesMutable()->push_back(surface);
    const Frame frame = Frame::create(model, kNil);
    const Transform3 transform = Transform3::create(model, kNil);
    frame->setToRefTransform(transform);
    Renderable newOwner;
    Frame newFrame;
    {
        orv::Transaction transaction = model->beginTransaction(false);
        newOwner = Renderable::create(model, kNil);
        newOwner->getSurfacesMutable()->push_back(surface);
        newFrame = Frame::create(model, kNil);
        newFrame->setToRefTransform(transform);
        EXPECT_EQ(surface->getContainerImpl(), newOwner.get());
        EXPECT_EQ(transform->getContainerImpl(), newFrame.get());
    }
    EXPECT_FALSE(newOwner);
    EXPECT_FALSE(newFrame);
    ASSERT_TRUE(surface);
    EXPECT_EQ(surface->getContainerImpl(), owner.get());
    EXPECT_EQ(owner->getSurfaces()->size(), 1u);
    EXPECT_EQ(transform->getContainerImpl(), frame.get());
    EXPECT_EQ(frame->getToRefTransform().get(), transform.get());
    EXPECT_EQ(model->getElementCount(), 4u);
}

} // namespace
