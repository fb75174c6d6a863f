// CascadeTest.cpp - the children of a builder's element, created in its creation run from the
// child builders, and the createInto members that add one child from a builder to an element.
#include "BuilderValues.hpp"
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

#include <orv/Proxy.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace sgtest;
using namespace kel_gui_scenegraph;
using kel_test::raisedKey;
using Kind = orv::FrameworkError::Kind;

namespace {

// Makes a surface builder without a model. A child builder may stay unbound, because its element
// is created in the model of the builder it is given to.
ChildBuilder namedSurface(const char16_t* name) {
    auto surface = std::make_unique<Surface::Builder>();
    surface->setOrAdd(Surface::name().getProperty(), textValue(name));
    return surface;
}

/// A surface with a face with its indices.
ChildBuilder surfaceWithAFace(const char16_t* name) {
    ChildBuilder surface = namedSurface(name);
    auto face = std::make_unique<Face::Builder>();
    // Three equal corners are enough, since the tests check how many indices arrive and not which
    // face they describe.
    for (unsigned long corner : {0UL, 0UL, 0UL}) {
        face->setOrAdd(propertyOf<Face>(u"indices"), indexValue(corner));
    }
    // give takes the child over, so the face has to be complete before this line; afterwards the
    // local pointer is empty.
    give(*surface, Surface::faces().getProperty(), std::move(face));
    return surface;
}

/// A surface with a vertex, a normal and a face with its indices.
ChildBuilder filledSurface(const char16_t* name) {
    // Adds two vectors to the surface and its face, so a filled surface comes to four elements:
    // the surface, the face, a vertex and a normal. The indices are values and do not count. The
    // totals in the tests below rest on this.
    ChildBuilder surface = surfaceWithAFace(name);
    give(*surface, Surface::vertices().getProperty(), vectorBuilder(0, 0, 1));
    give(*surface, Surface::normals().getProperty(), vectorBuilder(0, 1, 0));
    return surface;
}

// The children are created in an order fixed by the class, not in the order in which their
// builders were given. Surfaces A and B are given before the colour here, yet the colour comes out
// first. Within one list the given order is kept.
TEST(Cascade, ARenderableGetsItsColourFirstThenItsSurfacesInOrder) {
    const orv::Model model = newModel();
    Renderable::Builder builder(model);
    give(builder, Renderable::surfaces().getProperty(), namedSurface(u"A"));
    give(builder, Renderable::surfaces().getProperty(), namedSurface(u"B"));
    auto color = std::make_unique<Color::Builder>();
    color->setOrAdd(Color::r().getProperty(), realValue(0.25));
    give(builder, Renderable::color().getProperty(), std::move(color));

    const Renderable renderable(builder.doCreate(false, kNil));
    // The check relies on getElements listing the elements in the order of their creation:
    // renderable, colour, A, B.
    const std::vector<orv::ModelElement> created = model->getElements();
    ASSERT_EQ(created.size(), 4u);
    EXPECT_EQ(created[0].get(), renderable.get());
    EXPECT_EQ(created[1].get(), renderable->getColor().get()) << "the colour is created first";
    EXPECT_EQ(renderable->getColor()->getR(), 0.25);
    const orv::ElementSequence<Surface>& surfaces = *renderable->getSurfaces();
    ASSERT_EQ(surfaces.size(), 2u);
    EXPECT_EQ(created[2].get(), Surface(surfaces.values()[0]).get());
    EXPECT_EQ(Surface(surfaces.values()[0])->getName(), u"A");
    EXPECT_EQ(Surface(surfaces.values()[1])->getName(), u"B");
    // Being in the list is not enough: the child must also name the renderable as its container.
    EXPECT_EQ(Surface(surfaces.values()[1])->getContainerImpl(), renderable.get());
    // Properties that were given no child builder stay absent on the element.
    EXPECT_FALSE(renderable->hasPoints());
    EXPECT_FALSE(renderable->hasCurves());
    EXPECT_FALSE(renderable->hasFrames());
    // Four elements but one root, because the colour and both surfaces are contained in the
    // renderable.
    EXPECT_EQ(model->getRootElements().size(), 1u);
}

// A child appears when two things hold: the property's bit is set and a child builder is stored.
// The first part has the bit without a builder, the second has builders without the bit, and the
// third has one of two properties given.
TEST(Cascade, OnlyPropertiesWhoseBitIsSetGetChildren) {
    const orv::Model model = newModel();

    Probe<Curve> cleared(model);
    give(cleared, Curve::vertices().getProperty(), vectorBuilder(1, 2, 3));
    // Clearing empties the list and leaves bit 2 set, so the creation meets a property that is
    // marked but has nothing to create.
    cleared.values().doClearVertices();
    EXPECT_TRUE(cleared.m_setProperties.test(2));
    EXPECT_FALSE(Curve(cleared.doCreate(false, kNil))->hasVertices()) << "a cleared list";

    {
        Probe<Curve> unannounced(model);
        // doAddVertices stores the builder without setting the bit. setOrAdd would do both.
        unannounced.values().doAddVertices(std::make_unique<CountedBuilder<Vector3>>());
        unannounced.values().doAddVertices(std::make_unique<CountedBuilder<Vector3>>());
        EXPECT_FALSE(unannounced.m_setProperties.any());
        EXPECT_FALSE(Curve(unannounced.doCreate(false, kNil))->hasVertices()) << "child builders without their bit";
        // Both builders still exist after doCreate: it neither used nor destroyed them. They
        // belong to unannounced and go with it at the end of the block.
        EXPECT_EQ(CountedBuilder<Vector3>::live, 2);
    }
    EXPECT_EQ(CountedBuilder<Vector3>::live, 0) << "destroyed with their builder";

    // Rotation and translation are separate single properties, so giving one must not bring the
    // other into being.
    Transform3::Builder onlyTranslation(model);
    give(onlyTranslation, Transform3::translation().getProperty(), vectorBuilder(4, 5, 6));
    const Transform3 transform(onlyTranslation.doCreate(false, kNil));
    EXPECT_FALSE(transform->hasRotation());
    ASSERT_TRUE(transform->hasTranslation());
    EXPECT_EQ(transform->getTranslation()->getY(), 5.0);
    EXPECT_EQ(transform->getTranslation()->getContainerImpl(), transform.get());
}

// Builds a tree with several levels from one doCreate on its root. Only the scene builder is bound
// to a model; the builders below it are made without one.
TEST(Cascade, AWholeTreeComesWithOneDoCreate) {
    const orv::Model model = newModel();
    SceneGraph::Builder scene(model);
    // The tree is put together from the leaves up. Once a builder has been moved into its parent,
    // the local pointer is empty, so its own children must be given first.
    auto renderable = std::make_unique<Renderable::Builder>();
    give(*renderable, Renderable::surfaces().getProperty(), filledSurface(u"S"));
    auto curve = std::make_unique<Curve::Builder>();
    give(*curve, Curve::vertices().getProperty(), vectorBuilder(1, 1, 1));
    auto point = std::make_unique<Point::Builder>();
    give(*point, Point::coords().getProperty(), vectorBuilder(2, 2, 2));
    give(*curve, Curve::salientPts().getProperty(), std::move(point));
    auto direction = std::make_unique<Direction::Builder>();
    give(*direction, Direction::dir().getProperty(), vectorBuilder(0, 0, 1));
    give(*curve, Curve::salientDirs().getProperty(), std::move(direction));
    give(*renderable, Renderable::curves().getProperty(), std::move(curve));
    auto frame = std::make_unique<Frame::Builder>();
    auto transform = std::make_unique<Transform3::Builder>();
    auto rotation = std::make_unique<Rotation::Builder>();
    give(*rotation, Rotation::axis().getProperty(), vectorBuilder(1, 0, 0));
    give(*transform, Transform3::rotation().getProperty(), std::move(rotation));
    give(*frame, Frame::toRefTransform().getProperty(), std::move(transform));
    give(*renderable, Renderable::frames().getProperty(), std::move(frame));
    give(scene, SceneGraph::renderables().getProperty(), std::move(renderable));
    give(scene, SceneGraph::transforms().getProperty(), std::make_unique<Transform3::Builder>());

    const SceneGraph graph(scene.doCreate(false, kNil));
    // The 17 are the scene and the renderable (2), the filled surface (4), the curve with its
    // vertex, a point with its coordinates and a direction with its vector (6), the frame with
    // transform, rotation and axis (4), and the scene's own transform (1).
    EXPECT_EQ(model->getElementCount(), 17u);
    // A single root shows that the other 16 elements each ended up in a container.
    EXPECT_EQ(model->getRootElements().size(), 1u);
    EXPECT_EQ(model->getTransactionDepth(), 0u);
    // The checks go down from the graph through the containments, so an element that was created
    // but attached in the wrong place would be missed here and fail the test.
    const Renderable made(graph->getRenderables()->values().at(0));
    const Surface surface(made->getSurfaces()->values().at(0));
    EXPECT_EQ(Face(surface->getFaces()->values().at(0))->getIndices()->size(), 3u);
    const Curve madeCurve(made->getCurves()->values().at(0));
    EXPECT_EQ(Point(madeCurve->getSalientPts()->values().at(0))->getCoords()->getZ(), 2.0);
    EXPECT_EQ(Direction(madeCurve->getSalientDirs()->values().at(0))->getDir()->getZ(), 1.0);
    const Frame madeFrame(made->getFrames()->values().at(0));
    EXPECT_EQ(madeFrame->getToRefTransform()->getRotation()->getAxis()->getX(), 1.0);
    EXPECT_EQ(graph->getTransforms()->size(), 1u);
}

/// A tree whose creation fails, and what failed.
struct FailingTree {
    const char* label;
    std::function<std::unique_ptr<orv::ModelElement::Builder>(const orv::Model&)> make;
};

// A creation run is all or nothing. Wherever in the tree a child throws, the elements made before
// it are taken back, the exception reaches the caller unchanged, and the model is as it was.
TEST(Cascade, ARunThatFailsLeavesNoneOfItsElementsInTheModel) {
    const FailingTree trees[] = {
        {"the third surface fails",
         [](const orv::Model& model) {
             // The root is bound to the model here; the children given to it are not.
             auto renderable = std::make_unique<Renderable::Builder>(model);
             give(*renderable, Renderable::color().getProperty(), std::make_unique<Color::Builder>());
             give(*renderable, Renderable::surfaces().getProperty(), surfaceWithAFace(u"first"));
             give(*renderable, Renderable::surfaces().getProperty(), filledSurface(u"second"));
             // By the time this builder throws, much can be in place: the renderable, its colour,
             // two elements of the first surface and four of the second, eight in all. They have
             // to go again.
             give(*renderable, Renderable::surfaces().getProperty(), std::make_unique<FailingBuilder<Surface>>());
             return renderable;
         }},
        {"a single child fails",
         [](const orv::Model& model) {
             auto frame = std::make_unique<Frame::Builder>(model);
             // Covers a single property, where the cases before and after it fail inside a list.
             give(*frame, Frame::toRefTransform().getProperty(), std::make_unique<FailingBuilder<Transform3>>());
             return frame;
         }},
        {"a grandchild fails after its siblings",
         [](const orv::Model& model) {
             auto renderable = std::make_unique<Renderable::Builder>(model);
             ChildBuilder surface = filledSurface(u"deep");
             // The failure lies two levels below the root, so it has to pass through the surface's
             // creation before it ends the run for the renderable.
             give(*surface, Surface::salientPts().getProperty(), std::make_unique<FailingBuilder<Point>>());
             give(*renderable, Renderable::surfaces().getProperty(), std::move(surface));
             return renderable;
         }},
    };
    for (const FailingTree& tree : trees) {
        SCOPED_TRACE(tree.label);
        const orv::Model model = newModel();
        // Created outside the run, so it must survive. Without it, a model emptied by mistake
        // would look the same as one restored correctly.
        const Vector3 before = Vector3::create(model, kNil);
        // Held in a variable and not as a temporary, because the builder itself is examined after
        // the failure.
        const std::unique_ptr<orv::ModelElement::Builder> builder = tree.make(model);
        try {
            builder->doCreate(false, kNil);
            // ADD_FAILURE records the problem and goes on, so the checks on the model still run
            // for this tree and the remaining trees are still tried.
            ADD_FAILURE() << "the creation succeeded";
        } catch (const CreationFailed& failure) {
            EXPECT_STREQ(failure.what(), "this child fails") << "the child's own exception";
        }
        EXPECT_EQ(model->getElementCount(), 1u) << "only what was there before";
        EXPECT_EQ(model->getElements().at(0).get(), before.get());
        EXPECT_EQ(model->getTransactionDepth(), 0u);
        // The builder must have left the failed run; a pointer kept here would refer to a run that
        // no longer exists.
        EXPECT_EQ(builder->getOrchestrator(), nullptr);
    }
}

TEST(Cascade, AChildBuilderBoundToAnotherModelIsRefusedBeforeAnythingIsMade) {
    // A child's element would be made in its own model, outside the run's transaction.
    const orv::Model model = newModel();
    const orv::Model other = newModel();
    // The owner for the two createInto calls below, and the one element that model holds
    // throughout.
    const Renderable renderable = Renderable::create(model, kNil);
    // The surface builder is bound to model and its vertex builder to other. An unbound child
    // would take over the parent's model; one bound elsewhere is a conflict.
    const auto surfaceWithForeignVertex = [&] {
        auto surface = std::make_unique<Surface::Builder>(model);
        give(*surface, Surface::vertices().getProperty(), std::make_unique<Vector3::Builder>(other));
        return surface;
    };
    // The same conflict in a single property instead of a list.
    const auto frameWithForeignTransform = [&] {
        auto frame = std::make_unique<Frame::Builder>(model);
        give(*frame, Frame::toRefTransform().getProperty(), std::make_unique<Transform3::Builder>(other));
        return frame;
    };
    // Four ways in: a list and a single child, each through doCreate and through createInto. In
    // the createInto cases the wrapped builder is a temporary that lives until the end of the full
    // expression, so it is still there during the call.
    const std::function<void()> creations[] = {
        [&] { surfaceWithForeignVertex()->doCreate(false, kNil); },
        [&] { frameWithForeignTransform()->doCreate(false, kNil); },
        [&] { renderable->createIntoSurfaces(Surface::BuilderWrapper(*surfaceWithForeignVertex()), kNil); },
        [&] { renderable->createIntoFrames(Frame::BuilderWrapper(*frameWithForeignTransform()), kNil); },
    };
    for (const auto& create : creations) {
        EXPECT_EQ(raisedKey(create), "CannotCreateCrossModelAssociation");
        EXPECT_EQ(model->getElementCount(), 1u);
        // Checked in the other model as well, since abandoning the run's transaction in model
        // could not take back an element made there.
        EXPECT_EQ(other->getElementCount(), 0u) << "nothing made in the child's model";
        EXPECT_EQ(model->getTransactionDepth(), 0u);
    }
}

// Here the root element itself cannot be made, because its uuid is already in use. The child
// builder has no uuid conflict, so a transform left in the model would show up in the count.
TEST(Cascade, AnElementThatCannotBeConstructedLeavesTheModelAsItWas) {
    const orv::Model model = newModel();
    const boost::uuids::uuid taken = uuidOf("d0000000-0000-4000-8000-000000000001");
    const Frame existing = Frame::create(model, taken);
    Frame::Builder builder(model);
    give(builder, Frame::toRefTransform().getProperty(), std::make_unique<Transform3::Builder>());
    EXPECT_EQ(frameworkErrorOf([&] { builder.doCreate(false, taken); }), Kind::DuplicateIdentity);
    EXPECT_EQ(model->getElementCount(), 1u);
    // The uuid still leads to the first frame: the refused creation did not displace it.
    EXPECT_EQ(model->findElement(taken).get(), existing.get());
}

TEST(Cascade, CreateIntoToRefTransformReplacesTheEarlierTransform) {
    const orv::Model model = newModel();
    const Frame frame = Frame::create(model, kNil);
    // Set by hand beforehand, so that createInto meets an occupied property.
    const Transform3 earlier = Transform3::create(model, kNil);
    frame->setToRefTransform(earlier);

    // Left unbound on purpose: createInto has to supply the frame's model.
    Transform3::Builder builder;
    builder.setOrAdd(Transform3::scale().getProperty(), realValue(2.0));
    const boost::uuids::uuid uuid = uuidOf("e0000000-0000-4000-8000-000000000001");
    // The uuid goes to the new child, not to the frame. The wrapper refers to the builder and does
    // not copy it, which is why the builder shows its new model on the next line.
    const Transform3 created = frame->createIntoToRefTransform(Transform3::BuilderWrapper(builder), uuid);
    EXPECT_EQ(builder.getModel(), model) << "bound to the frame's model";
    ASSERT_TRUE(created);
    EXPECT_EQ(created->getUuid(), uuid);
    EXPECT_EQ(created->getScale(), 2.0);
    EXPECT_EQ(frame->getToRefTransform().get(), created.get());
    EXPECT_EQ(created->getContainerImpl(), frame.get());
    // A single property holds one child. The earlier transform loses its container when the new
    // one is put in its place.
    EXPECT_EQ(earlier->getContainerImpl(), nullptr) << "the earlier transform is no longer contained";
    EXPECT_EQ(model->getTransactionDepth(), 0u);
}

// createInto works in two steps, first making the child and then adding it to the owner. A proxy
// refuses the second step, so the first has to be undone.
TEST(Cascade, CreateIntoAProxyCreatesTheChildThenLeavesNothingOfIt) {
    const orv::Model model = newModel();
    const Curve curve = Curve::create(model, kNil);
    // From here on the curve is a proxy and refuses changes to its properties. It stays an element
    // of the model and is the 1 in the count below.
    orv::makeProxy(curve, orv::ProxyId(u"kel_gui_scenegraph.Curve", u"elsewhere"));
    CountedBuilder<Vector3> builder;
    EXPECT_EQ(raisedKey([&] { curve->createIntoVertices(Vector3::BuilderWrapper(builder), kNil); }),
              "CannotModifyProxy");
    EXPECT_EQ(model->getElementCount(), 1u) << "the vertex made before the refusal is gone";
    EXPECT_EQ(model->getTransactionDepth(), 0u);
    // The same for a single property, in the same model: curve and frame are the 2 elements
    // expected at the end.
    const Frame frame = Frame::create(model, kNil);
    orv::makeProxy(frame, orv::ProxyId(u"kel_gui_scenegraph.Frame", u"elsewhere"));
    Transform3::Builder transform;
    EXPECT_EQ(raisedKey([&] { frame->createIntoToRefTransform(Transform3::BuilderWrapper(transform), kNil); }),
              "CannotModifyProxy");
    EXPECT_EQ(model->getElementCount(), 2u);
}

/// One createInto member: it puts one new child from a builder into its property.
struct CreateIntoCase {
    // Built from the class and the property, as several classes share property names such as
    // salientPts.
    std::string member;
    // Makes an owner and a child in the given model and tells whether the child arrived. It is one
    // bool, so a failure names the member but not which of the conditions was false.
    std::function<bool(const orv::Model&)> createsAndContains;
};

// Builds the case for one createInto member of the owner class X with children of class T. The
// pointer's type contains T and its BuilderWrapper, so a member paired with the wrong child class
// does not compile. Holds is deduced and checks the property itself.
template <class X, class T, class Holds>
CreateIntoCase createInto(const char* member,
                          T (X::Impl::*create)(typename T::BuilderWrapper, const boost::uuids::uuid&), Holds holds) {
    // The member pointer and holds are captured by value, because the case is used after this
    // function has returned.
    return {std::string(X::Impl::kSchemaClass) + "." + member, [create, holds](const orv::Model& model) {
                const X owner = X::create(model, kNil);
                typename T::Builder builder;
                const T child = (owner.get()->*create)(typename T::BuilderWrapper(builder), kNil);
                // The order matters: the child is tested before it is dereferenced. After that
                // come the link from child to owner and, through holds, the link from owner to
                // child; both have to be right.
                return child && child->getContainerImpl() == owner.get() && holds(*owner, child);
            }};
}

// True when the child is the one entry of the sequence. The size is checked first, so at(0) has an
// entry to return. The sequence pointer itself must not be null, which is so after a successful
// add.
template <class Sequence, class T>
bool lists(const Sequence* sequence, const T& child) {
    return sequence->size() == 1 && sequence->values().at(0).get() == child.get();
}

// Runs one table row per containment property. A row names the owner and child classes, the member
// to call and a small predicate that reads the property back.
TEST(Cascade, EveryCreateIntoMemberPutsItsChildIntoItsProperty) {
    const CreateIntoCase cases[] = {
        createInto<Curve, Vector3>("vertices", &Curve::Impl::createIntoVertices,
                                   [](const Curve::Impl& c, const Vector3& v) { return lists(c.getVertices(), v); }),
        createInto<Curve, Point>("salientPts", &Curve::Impl::createIntoSalientPts,
                                 [](const Curve::Impl& c, const Point& p) { return lists(c.getSalientPts(), p); }),
        createInto<Curve, Direction>("salientDirs", &Curve::Impl::createIntoSalientDirs,
                                     [](const Curve::Impl& c, const Direction& d) {
                                         // List properties are checked through lists, so a child
                                         // that was added twice fails as well.
                                         return lists(c.getSalientDirs(), d);
                                     }),
        createInto<Direction, Vector3>("dir", &Direction::Impl::createIntoDir,
                                       [](const Direction::Impl& d, const Vector3& v) {
                                           // Single properties are compared by address: the getter
                                           // has to return the very element that was created, not
                                           // an equal one.
                                           return d.getDir().get() == v.get();
                                       }),
        createInto<Frame, Transform3>("toRefTransform", &Frame::Impl::createIntoToRefTransform,
                                      [](const Frame::Impl& f, const Transform3& t) {
                                          return f.getToRefTransform().get() == t.get();
                                      }),
        createInto<Point, Vector3>("coords", &Point::Impl::createIntoCoords,
                                   [](const Point::Impl& p, const Vector3& v) {
                                       return p.getCoords().get() == v.get();
                                   }),
        createInto<Renderable, Color>("color", &Renderable::Impl::createIntoColor,
                                      [](const Renderable::Impl& r, const Color& c) {
                                          return r.getColor().get() == c.get();
                                      }),
        createInto<Renderable, Point>("points", &Renderable::Impl::createIntoPoints,
                                      [](const Renderable::Impl& r, const Point& p) {
                                          return lists(r.getPoints(), p);
                                      }),
        createInto<Renderable, Curve>("curves", &Renderable::Impl::createIntoCurves,
                                      [](const Renderable::Impl& r, const Curve& c) {
                                          return lists(r.getCurves(), c);
                                      }),
        createInto<Renderable, Surface>("surfaces", &Renderable::Impl::createIntoSurfaces,
                                        [](const Renderable::Impl& r, const Surface& s) {
                                            return lists(r.getSurfaces(), s);
                                        }),
        createInto<Renderable, Frame>("frames", &Renderable::Impl::createIntoFrames,
                                      [](const Renderable::Impl& r, const Frame& f) {
                                          return lists(r.getFrames(), f);
                                      }),
        createInto<Rotation, Vector3>("axis", &Rotation::Impl::createIntoAxis,
                                      [](const Rotation::Impl& r, const Vector3& v) {
                                          return r.getAxis().get() == v.get();
                                      }),
        createInto<SceneGraph, Renderable>("renderables", &SceneGraph::Impl::createIntoRenderables,
                                           [](const SceneGraph::Impl& s, const Renderable& r) {
                                               return lists(s.getRenderables(), r);
                                           }),
        createInto<SceneGraph, Transform3>("transforms", &SceneGraph::Impl::createIntoTransforms,
                                           [](const SceneGraph::Impl& s, const Transform3& t) {
                                               return lists(s.getTransforms(), t);
                                           }),
        createInto<Surface, Vector3>("vertices", &Surface::Impl::createIntoVertices,
                                     [](const Surface::Impl& s, const Vector3& v) {
                                         // vertices and normals both hold Vector3, so the compiler
                                         // cannot tell the two members apart. The predicate has to
                                         // read the matching getter to notice a child that landed
                                         // in the other list.
                                         return lists(s.getVertices(), v);
                                     }),
        createInto<Surface, Vector3>("normals", &Surface::Impl::createIntoNormals,
                                     [](const Surface::Impl& s, const Vector3& v) { return lists(s.getNormals(), v); }),
        createInto<Surface, Face>("faces", &Surface::Impl::createIntoFaces,
                                  [](const Surface::Impl& s, const Face& f) { return lists(s.getFaces(), f); }),
        createInto<Surface, Point>("salientPts", &Surface::Impl::createIntoSalientPts,
                                   [](const Surface::Impl& s, const Point& p) { return lists(s.getSalientPts(), p); }),
        createInto<Surface, Direction>("salientDirs", &Surface::Impl::createIntoSalientDirs,
                                       [](const Surface::Impl& s, const Direction& d) {
                                           return lists(s.getSalientDirs(), d);
                                       }),
        createInto<Transform3, Rotation>("rotation", &Transform3::Impl::createIntoRotation,
                                         [](const Transform3::Impl& t, const Rotation& r) {
                                             return t.getRotation().get() == r.get();
                                         }),
        createInto<Transform3, Vector3>("translation", &Transform3::Impl::createIntoTranslation,
                                        [](const Transform3::Impl& t, const Vector3& v) {
                                            // rotation and translation take different classes, so
                                            // here a mix-up of the members would already fail to
                                            // compile.
                                            return t.getTranslation().get() == v.get();
                                        }),
    };
    // Counted by owner: Curve 3, Direction 1, Frame 1, Point 1, Renderable 5, Rotation 1,
    // SceneGraph 2, Surface 5 and Transform3 2, together 21. Adding a containment property means
    // adding a row and raising this number.
    EXPECT_EQ(std::size(cases), 21u) << "one member per containment property";
    for (const CreateIntoCase& c : cases) {
        SCOPED_TRACE(c.member);
        // A new model per case keeps the count meaningful: 2 is the owner and its child, with
        // nothing left over from another row.
        const orv::Model model = newModel();
        EXPECT_TRUE(c.createsAndContains(model));
        EXPECT_EQ(model->getElementCount(), 2u);
        EXPECT_EQ(model->getTransactionDepth(), 0u);
    }
}

} // namespace
