// BuilderTest.cpp - the package's builders: what they hold and give, which values and child
// builders they take, and how doCreate constructs the element inside or outside a creation run.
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

#include <orv/io/JSONSerializer.hpp>
#include <orv/io/SerializationOutput.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace sgtest;
using kel_test::raisedKey;
using namespace kel_gui_scenegraph;
using Kind = orv::FrameworkError::Kind;

namespace {

// Writes the model as JSON into a string, so that two models can be compared with one string
// equality. The output object writes through to text, which is therefore declared first and
// outlives it.
std::string modelJson(const orv::Model& model) {
    std::string text;
    orv::io::SerializationOutput output = orv::io::SerializationOutput::forUTF8String(text);
    orv::io::JSONSerializer().serialize(model, output);
    return text;
}

/// The indexes of the bits that are set.
std::vector<std::size_t> setBits(const orv::ModelElement::Builder& builder) {
    std::vector<std::size_t> bits;
    // Walks the bits upwards, so the result is in ascending order and a test can compare it with a
    // sorted list such as {1, 2, 3, 5, 12}, whatever order the values were given in.
    for (std::size_t i = 0; i < builder.m_setProperties.size(); ++i) {
        if (builder.m_setProperties.test(i)) {
            bits.push_back(i);
        }
    }
    return bits;
}

// Pairs two ways of making an element of one class: its static create and a builder that was given
// nothing. std::function hides the class, which lets cases for different classes share one array.
struct EmptyBuilderCase {
    const char* name;
    std::function<orv::ModelElement(const orv::Model&)> create;
    std::function<orv::ModelElement(const orv::Model&)> build;
};

// Fills a case for the class X. The builder is a temporary that dies as soon as doCreate has
// returned, so the element has to stand without it.
template <class X>
EmptyBuilderCase emptyBuilderCase(const char* name) {
    return {name, [](const orv::Model& model) -> orv::ModelElement { return X::create(model, kNil); },
            [](const orv::Model& model) { return typename X::Builder(model).doCreate(false, kNil); }};
}

// Compares, class by class, an element from an empty builder with one from create. The two are
// made in separate models, so the JSON texts describe one element each and can be equal.
TEST(Builder, GivenNothingCreatesWhatCreateMakes) {
    const EmptyBuilderCase cases[] = {
        emptyBuilderCase<Color>("Color"),           emptyBuilderCase<Curve>("Curve"),
        emptyBuilderCase<Direction>("Direction"),   emptyBuilderCase<Face>("Face"),
        emptyBuilderCase<Frame>("Frame"),           emptyBuilderCase<Point>("Point"),
        emptyBuilderCase<Renderable>("Renderable"), emptyBuilderCase<Rotation>("Rotation"),
        emptyBuilderCase<SceneGraph>("SceneGraph"), emptyBuilderCase<Surface>("Surface"),
        emptyBuilderCase<Transform3>("Transform3"), emptyBuilderCase<Vector3>("Vector3"),
    };
    for (const EmptyBuilderCase& c : cases) {
        SCOPED_TRACE(c.name);
        const orv::Model created = newModel();
        // The returned handle is dropped here. The model itself has to keep the element, or the
        // JSON comparison below would have nothing to compare with.
        c.create(created);
        const orv::Model built = newModel();
        const orv::ModelElement element = c.build(built);
        EXPECT_TRUE(element);
        EXPECT_EQ(built->getElementCount(), 1u);
        // A depth of 0 shows that doCreate closed the transactions it opened.
        EXPECT_EQ(built->getTransactionDepth(), 0u);
        EXPECT_EQ(modelJson(built), modelJson(created));
    }

    // The comparison above would also pass if both ways gave the same wrong default, so some
    // defaults are checked against literal values here.
    const orv::Model model = newModel();
    const Frame frame(Frame::Builder(model).doCreate(false, kNil));
    EXPECT_EQ(frame->getName(), u"");
    EXPECT_EQ(frame->getOriginSource(), Source::ReferenceFrame);
    EXPECT_EQ(frame->getSecondaryAxisSourceDir(), DirectedAxis::PLUS_X);
    EXPECT_FALSE(frame->hasToRefTransform());
    const Color color(Color::Builder(model).doCreate(false, kNil));
    EXPECT_EQ(color->getR(), 0.5);
    EXPECT_EQ(color->getB(), 0.5);
    EXPECT_EQ(color->getA(), 1.0);
}

// A builder made without a model refuses to create, but the refusal does not spoil it: the same
// object works once setModel has been called.
TEST(Builder, AnUnboundBuilderCreatesOnceBound) {
    const orv::Model model = newModel();
    Vector3::Builder builder;
    EXPECT_EQ(frameworkErrorOf([&] { builder.doCreate(false, kNil); }), Kind::EmptyHandle);
    builder.setModel(model);
    // The uuid passed to doCreate becomes the element's identity, which is why findElement can
    // look it up two lines below.
    const Vector3 vector(builder.doCreate(false, uuidOf("b0000000-0000-4000-8000-000000000001")));
    EXPECT_EQ(vector->getModelImpl(), model.get());
    EXPECT_EQ(model->findElement(uuidOf("b0000000-0000-4000-8000-000000000001")).get(), vector.get());
}

// setOrAdd does two things that belong together: it stores the value and sets the property's bit.
// The test reads the bits, then the stored values, then the created element.
TEST(Builder, ValuesGivenThroughSetOrAddSetTheirBitsAndReachTheElement) {
    const orv::Model model = newModel();
    // Probe is used where a test has to read the builder's stored values through values().
    Probe<Frame> builder(model);
    builder.setOrAdd(Frame::name().getProperty(), textValue(u"tip"));
    builder.setOrAdd(Frame::id().getProperty(), textValue(u"F1"));
    builder.setOrAdd(Frame::originSource().getProperty(), enumValue(Source::GeometricFeature));
    builder.setOrAdd(Frame::primaryAxis().getProperty(), enumValue(DirectedAxis::MINUS_Z));
    builder.setOrAdd(Frame::secondaryAxisFeatureName().getProperty(), textValue(u"Face +X"));
    // Five values set five bits. The indexes are specific to the class: name is bit 1 of Frame,
    // while indices is bit 1 of Face and vertices is bit 2 of Curve.
    EXPECT_EQ(setBits(builder), (std::vector<std::size_t>{1, 2, 3, 5, 12}));
    EXPECT_EQ(builder.values().getName(), u"tip");
    EXPECT_EQ(builder.values().getPrimaryAxis(), DirectedAxis::MINUS_Z);
    EXPECT_EQ(builder.values().getSecondaryAxis(), DirectedAxis::PLUS_X) << "a default while its bit is clear";

    const Frame frame(builder.doCreate(false, kNil));
    EXPECT_EQ(frame->getName(), u"tip");
    EXPECT_EQ(frame->getId(), u"F1");
    EXPECT_EQ(frame->getOriginSource(), Source::GeometricFeature);
    EXPECT_EQ(frame->getPrimaryAxis(), DirectedAxis::MINUS_Z);
    EXPECT_EQ(frame->getSecondaryAxisFeatureName(), u"Face +X");
    EXPECT_EQ(frame->getSecondaryAxis(), DirectedAxis::PLUS_X);

    // Boolean and real values take the same route on other classes, as the Frame above was given
    // text and enumeration values alone.
    Probe<Surface> surface(model);
    surface.setOrAdd(Surface::hasFaceNormals().getProperty(), booleanValue(true));
    Probe<Rotation> rotation(model);
    rotation.setOrAdd(Rotation::angle().getProperty(), realValue(0.25));
    EXPECT_TRUE(Surface(surface.doCreate(false, kNil))->getHasFaceNormals());
    EXPECT_EQ(Rotation(rotation.doCreate(false, kNil))->getAngle(), 0.25);
}

// The bit decides, not the storage. A value written straight into the values part stays hidden
// from the getters there and from doCreate, because doSetName and doSetPrimaryAxis leave the bit
// clear.
TEST(Builder, AValueStoredWithoutSetOrAddIsIgnored) {
    const orv::Model model = newModel();
    Probe<Frame> builder(model);
    builder.values().doSetName(u"unseen");
    builder.values().doSetPrimaryAxis(DirectedAxis::MINUS_Y);
    EXPECT_FALSE(builder.m_setProperties.any());
    EXPECT_EQ(builder.values().getName(), u"");
    EXPECT_EQ(builder.values().getPrimaryAxis(), DirectedAxis::PLUS_X);
    const Frame frame(builder.doCreate(false, kNil));
    EXPECT_EQ(frame->getName(), u"");
    EXPECT_EQ(frame->getPrimaryAxis(), DirectedAxis::PLUS_X);
}

TEST(Builder, AValueOfAnotherTypeIsRefusedAndLeavesTheBitClear) {
    // One wrong pairing of property and value. The label names it in the failure output, since the
    // cases all expect the same error key.
    struct Case {
        const char* label;
        std::function<void(const orv::Model&)> give;
    };
    const Case cases[] = {
        {"Frame.name, a Real",
         [](const orv::Model& m) { Frame::Builder(m).setOrAdd(Frame::name().getProperty(), realValue(1.0)); }},
        {"Frame.originSource, a DirectedAxis",
         [](const orv::Model& m) {
             // Both are enumerations, so this case fails unless the check looks at the exact
             // enumeration type.
             Frame::Builder(m).setOrAdd(Frame::originSource().getProperty(), enumValue(DirectedAxis::PLUS_Y));
         }},
        {"Vector3.x, a Boolean",
         [](const orv::Model& m) { Vector3::Builder(m).setOrAdd(Vector3::x().getProperty(), booleanValue(true)); }},
        {"Surface.hasFaceNormals, a String",
         [](const orv::Model& m) {
             // The text "true" is not converted to a Boolean; the type of the value counts, not
             // what it spells.
             Surface::Builder(m).setOrAdd(Surface::hasFaceNormals().getProperty(), textValue(u"true"));
         }},
        {"Face.indices, a Real",
         [](const orv::Model& m) { Face::Builder(m).setOrAdd(propertyOf<Face>(u"indices"), realValue(7.0)); }},
    };
    // One model serves all cases, because they stop at setOrAdd and create no element.
    const orv::Model model = newModel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(raisedKey([&] { c.give(model); }), "CannotCastIncompatibleTypes");
    }

    // The builders in the table are temporaries and cannot be looked at after the throw. Here they
    // live on, which shows that the refusal came before the value or the bit was changed.
    Probe<Frame> frame(model);
    EXPECT_EQ(raisedKey([&] { frame.setOrAdd(Frame::name().getProperty(), realValue(1.0)); }),
              "CannotCastIncompatibleTypes");
    EXPECT_FALSE(frame.m_setProperties.test(1));
    EXPECT_EQ(frame.values().getName(), u"");
    Probe<Face> face(model);
    EXPECT_EQ(raisedKey([&] { face.setOrAdd(propertyOf<Face>(u"indices"), realValue(7.0)); }),
              "CannotCastIncompatibleTypes");
    // For a list property a refusal must also leave the list as it was, here empty.
    EXPECT_TRUE(face.values().listed<Face::Impl::BuilderImpl::Bindings::Indices>().empty());
    EXPECT_FALSE(face.m_setProperties.any());
}

// A list property takes one value per setOrAdd call and appends it, unlike a single property,
// where a later value replaces the earlier one.
TEST(Builder, FaceIndicesAreListedOneValueAtATime) {
    const orv::Model model = newModel();
    Probe<Face> builder(model);
    // The same value is given three times on purpose: the list has to keep duplicates and not
    // behave like a set.
    for (int i = 0; i < 3; ++i) {
        builder.setOrAdd(propertyOf<Face>(u"indices"), indexValue(7));
    }
    using Indices = Face::Impl::BuilderImpl::Bindings::Indices;
    EXPECT_EQ(builder.values().listed<Indices>(), (std::vector<unsigned long>{7, 7, 7}));
    // The list shares one bit, however many values it holds.
    EXPECT_EQ(setBits(builder), (std::vector<std::size_t>{1}));
    const Face face(builder.doCreate(false, kNil));
    EXPECT_EQ(std::vector<unsigned long>(face->getIndices()->begin(), face->getIndices()->end()),
              (std::vector<unsigned long>{7, 7, 7}));

    // Appends a batch straight to the stored list: {7, 7, 7} and {1, 2} give five entries. The bit
    // is already set from the calls above.
    builder.values().doAddIndices({1, 2});
    EXPECT_EQ(builder.values().listed<Indices>(), (std::vector<unsigned long>{7, 7, 7, 1, 2}));
    // Read before clearing, so that the comparison below shows that the list keeps its buffer.
    const std::size_t capacity = builder.values().listed<Indices>().capacity();
    builder.values().doClearIndices();
    EXPECT_TRUE(builder.values().listed<Indices>().empty());
    EXPECT_EQ(builder.values().listed<Indices>().capacity(), capacity);
    EXPECT_EQ(setBits(builder), (std::vector<std::size_t>{1})) << "clearing leaves the bit";
    // A set bit with an empty list gives an element without indices. This second doCreate on the
    // same builder makes a new Face and leaves the earlier one alone.
    EXPECT_FALSE(Face(builder.doCreate(false, kNil))->hasIndices());
}

TEST(Builder, ChildBuildersAreListedInOrderAndAReplacedOneIsDestroyed) {
    const orv::Model model = newModel();
    Probe<Curve> curve(model);
    ChildBuilder first = vectorBuilder(1, 0, 0);
    ChildBuilder second = vectorBuilder(2, 0, 0);
    // setOrAdd empties the caller's pointer when it takes a child builder, so the addresses must
    // be noted before. They serve for comparison and own nothing.
    const orv::ModelElement::Builder* const firstAddress = first.get();
    const orv::ModelElement::Builder* const secondAddress = second.get();
    curve.setOrAdd(Curve::vertices().getProperty(), first);
    curve.setOrAdd(Curve::vertices().getProperty(), second);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second, nullptr);
    const auto& vertices = curve.values().listed<Curve::Impl::BuilderImpl::Bindings::Vertices>();
    ASSERT_EQ(vertices.size(), 2u);
    EXPECT_EQ(vertices[0].get(), firstAddress);
    EXPECT_EQ(vertices[1].get(), secondAddress);
    EXPECT_EQ(setBits(curve), (std::vector<std::size_t>{2}));

    Frame::Builder frame(model);
    {
        // live counts the CountedBuilder objects that exist. The block ends the life of a, b and
        // given, so a builder that is still counted afterwards must be held by frame.
        auto a = std::make_unique<CountedBuilder<Transform3>>();
        a->setOrAdd(Transform3::scale().getProperty(), realValue(2.0));
        auto b = std::make_unique<CountedBuilder<Transform3>>();
        b->setOrAdd(Transform3::scale().getProperty(), realValue(3.0));
        ChildBuilder given = std::move(a);
        frame.setOrAdd(Frame::toRefTransform().getProperty(), given);
        // given is empty at this point, as the first setOrAdd took its content. The assignment
        // destroys nothing; the first builder goes when the second setOrAdd replaces it.
        given = std::move(b);
        frame.setOrAdd(Frame::toRefTransform().getProperty(), given);
    }
    EXPECT_EQ(CountedBuilder<Transform3>::live, 1) << "the replaced child builder is destroyed";
    const Frame created(frame.doCreate(false, kNil));
    // A scale of 3.0, not 2.0, shows that the later child builder is the one that was used.
    EXPECT_EQ(created->getToRefTransform()->getScale(), 3.0);
}

TEST(Builder, WhatTheBuilderDoesNotTakeGoesToTheFramework) {
    const orv::Model model = newModel();
    Curve::Builder curve(model);
    Frame::Builder frame(model);
    // A Point builder cannot go into vertices, which takes Vector3 builders.
    ChildBuilder point = std::make_unique<Point::Builder>();
    EXPECT_EQ(raisedKey([&] { curve.setOrAdd(Curve::vertices().getProperty(), point); }), "CannotAddIncompatibleTypes");
    EXPECT_NE(point, nullptr) << "the caller keeps a child builder that was not taken";
    ChildBuilder none;
    EXPECT_EQ(raisedKey([&] { curve.setOrAdd(Curve::vertices().getProperty(), none); }), "CannotAddNonExistentObject");
    // name is an attribute, so a child builder for it is an unsupported operation. That differs
    // from a builder of the wrong class for a containment, as above.
    ChildBuilder transform = std::make_unique<Transform3::Builder>();
    EXPECT_EQ(frameworkErrorOf([&] { frame.setOrAdd(Frame::name().getProperty(), transform); }),
              Kind::UnsupportedOperation);
    EXPECT_NE(transform, nullptr);
    EXPECT_EQ(frameworkErrorOf([&] { frame.setOrAdd(Frame::toRefTransform().getProperty(), realValue(1.0)); }),
              Kind::UnsupportedOperation)
        << "a value for a containment";
    // x belongs to Vector3 and means nothing to a Frame builder, hence UnknownProperty and not
    // UnsupportedOperation.
    EXPECT_EQ(frameworkErrorOf([&] { frame.setOrAdd(Vector3::x().getProperty(), realValue(1.0)); }),
              Kind::UnknownProperty);
    // The same refusal on another class, once for a value and once for a child builder, as
    // setOrAdd has a form for either.
    SceneGraph::Builder scene(model);
    EXPECT_EQ(frameworkErrorOf([&] { scene.setOrAdd(Frame::name().getProperty(), textValue(u"x")); }),
              Kind::UnknownProperty);
    ChildBuilder vector = vectorBuilder(0, 0, 1);
    EXPECT_EQ(frameworkErrorOf([&] { scene.setOrAdd(Curve::vertices().getProperty(), vector); }),
              Kind::UnknownProperty);
    EXPECT_NE(vector, nullptr);
    EXPECT_FALSE(curve.m_setProperties.any());
    EXPECT_FALSE(frame.m_setProperties.any());
    EXPECT_FALSE(scene.m_setProperties.any());
}

// With true as its first argument, doCreate makes the element with its attributes and skips the
// child builders. A count of 1 shows that the vertex was not made at all, rather than made and
// left unattached.
TEST(Builder, ConstructingOnlyGivesTheAttributesAndNoChild) {
    const orv::Model model = newModel();
    Curve::Builder builder(model);
    builder.setOrAdd(Curve::name().getProperty(), textValue(u"edge"));
    builder.setOrAdd(Curve::isClosed().getProperty(), booleanValue(true));
    give(builder, Curve::vertices().getProperty(), vectorBuilder(1, 2, 3));
    const Curve curve(builder.doCreate(true, uuidOf("c0000000-0000-4000-8000-000000000001")));
    EXPECT_EQ(curve->getName(), u"edge");
    EXPECT_TRUE(curve->getIsClosed());
    EXPECT_FALSE(curve->hasVertices());
    EXPECT_EQ(model->getElementCount(), 1u);
    EXPECT_EQ(model->getTransactionDepth(), 0u);
}

TEST(Builder, AnAbandonTakesBackWhatItsLevelDidToElementsConstructedAlone) {
    const orv::Model model = newModel();
    const Color before(Color::Builder(model).doCreate(true, kNil));
    // Declared outside the block so that the handles can be tested after the level has ended.
    orv::ModelElement announced;
    orv::ModelElement constructed;
    {
        // Nothing commits this transaction, so leaving the block abandons it, and with it the
        // change to r and both Curve elements.
        orv::Transaction abandoned = model->beginTransaction(false);
        before->setR(0.0);
        announced = Curve::Builder(model).doCreate(false, kNil);
        constructed = Curve::Builder(model).doCreate(true, kNil);
        // Announced only now: its creation came before the level, which does not take it back.
        before->notifyCreated();
    }
    EXPECT_EQ(before->getR(), 0.5) << "the change made in the level is undone";
    EXPECT_TRUE(before);
    EXPECT_FALSE(announced);
    EXPECT_FALSE(constructed) << "constructed in the level, taken back with it";
    // What remains is the Color from before the level.
    EXPECT_EQ(model->getElementCount(), 1u);
}

TEST(Builder, ARunThatHoldsTheElementAlreadyGivesItBack) {
    const orv::Model model = newModel();
    Frame::Builder builder(model);
    // Opens a creation run with the builder as its first member. While it is open, the run
    // remembers which element belongs to which builder, so doCreate gives that element back with
    // either flag and makes no second one.
    orv::ModelElement::Builder::Orchestrator run(builder);
    const orv::ModelElement first = builder.create(kNil);
    EXPECT_EQ(run.getCreatedElement(&builder).get(), first.get());
    EXPECT_EQ(builder.doCreate(false, kNil).get(), first.get());
    EXPECT_EQ(builder.doCreate(true, kNil).get(), first.get());
    EXPECT_EQ(model->getElementCount(), 1u);
    run.commit();

    // Outside a run nothing is remembered, and two calls on one builder make two distinct
    // elements.
    Frame::Builder alone(model);
    const orv::ModelElement one = alone.doCreate(false, kNil);
    const orv::ModelElement two = alone.doCreate(false, kNil);
    EXPECT_NE(one.get(), two.get());
    EXPECT_TRUE(one);
    EXPECT_TRUE(two);
}

TEST(Builder, AChildElementIsAskedForOnlyDuringACreationRun) {
    const orv::Model model = newModel();
    Probe<Frame> builder(model);
    EXPECT_FALSE(builder.values().getToRefTransform()) << "no child builder: no element";
    give(builder, Frame::toRefTransform().getProperty(), std::make_unique<Transform3::Builder>());
    // Caught by hand because the message is checked as well as the kind: it has to name the
    // property that was asked for.
    try {
        builder.values().getToRefTransform();
        FAIL() << "a child element outside a run";
    } catch (const orv::FrameworkError& error) {
        EXPECT_EQ(error.kind(), Kind::UnsupportedOperation);
        EXPECT_NE(std::string(error.what()).find("kel_gui_scenegraph.Frame.toRefTransform"), std::string::npos)
            << error.what();
    }
    EXPECT_EQ(model->getElementCount(), 0u);

    // Inside a run the same getter creates the child from its builder. A second call returns that
    // same child and does not make another.
    orv::ModelElement::Builder::Orchestrator run(builder);
    const Transform3 child = builder.values().getToRefTransform();
    EXPECT_TRUE(child);
    EXPECT_EQ(builder.values().getToRefTransform().get(), child.get()) << "the run's element of the child";
    run.commit();
}

TEST(Builder, ChildBuildersDestroyedDuringARunLeaveIt) {
    const orv::Model model = newModel();
    // Declared before run, so both builders are destroyed after it; a run must not outlive the
    // builders it was opened with.
    Probe<Frame> frame(model);
    Probe<Curve> curve(model);
    orv::ModelElement::Builder::Orchestrator run(frame);
    run.addBuilder(&curve);

    ChildBuilder replaced = std::make_unique<Transform3::Builder>();
    // Noted before the hand-over, which empties replaced. The run is given this address while
    // frame owns the builder.
    orv::ModelElement::Builder* const replacedAddress = replaced.get();
    frame.setOrAdd(Frame::toRefTransform().getProperty(), replaced);
    run.addBuilder(replacedAddress);
    // Replaces the transform builder, which destroys one that the run still lists. It has to leave
    // the run at that moment.
    give(frame, Frame::toRefTransform().getProperty(), std::make_unique<Transform3::Builder>());

    for (int i = 0; i < 3; ++i) {
        ChildBuilder vertex = vectorBuilder(i, 0, 0);
        run.addBuilder(vertex.get());
        vertex->create(kNil);
        curve.setOrAdd(Curve::vertices().getProperty(), vertex);
    }
    // Destroys three builders at once that are in the run and have already created their elements.
    curve.values().doClearVertices();

    const Frame created(frame.create(kNil));
    EXPECT_TRUE(created->getToRefTransform());
    run.commit();
    // The run ends here without touching the destroyed builders (AddressSanitizer would say so).
}

TEST(Builder, DestroyedThroughItsValuesPartTheWholeBuilderGoesWithItsChildren) {
    {
        auto probe = std::make_unique<Probe<Frame>>();
        give(*probe, Frame::toRefTransform().getProperty(), std::make_unique<CountedBuilder<Transform3>>());
        EXPECT_EQ(CountedBuilder<Transform3>::live, 1);
        // release gives up the Probe, and the new pointer deletes it through its values part. That
        // is defined behaviour only with a virtual destructor there, and it must reach the child
        // builder too, which the count of 0 below confirms.
        const std::unique_ptr<Frame::Impl::BuilderImpl> values(&probe.release()->values());
    }
    EXPECT_EQ(CountedBuilder<Transform3>::live, 0);
}

} // namespace
