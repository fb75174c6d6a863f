// FramesTest.cpp - frame specs and the frames of a solid.
#include <rigo/FrameSpec.hpp>
#include <rigo/Solid.hpp>

#include <gmock/gmock.h>

#include <stdexcept>

namespace {

using ::testing::ElementsAre;
using Axis = rigo::FrameSpec::Axis;
using dax::NqId;

// Tests frame specs by themselves and then the ordered, id-keyed list of frames that a solid
// holds. The solid tests tell frames apart by name: this helper makes a named spec and names()
// reads the names back in the solid's order. A check of names after a change therefore covers
// content and position together.
rigo::FrameSpec named(std::u16string name)
{
    return rigo::FrameSpec(true).setName(std::move(name));
}

std::vector<std::u16string> names(const rigo::Solid& solid)
{
    std::vector<std::u16string> result;
    for (const rigo::FrameSpec& spec : solid.frames()) {
        result.push_back(spec.name());
    }
    return result;
}

TEST(FrameSpec, AlignedWithTheReferenceFrameOrUndefined)
{
    const rigo::FrameSpec aligned(true);
    EXPECT_EQ(aligned.originSource(), 0);
    // Direction codes in these tests: 0 stands for +X and 2 for +Y, so an aligned spec maps each
    // axis onto itself.
    EXPECT_EQ(aligned.axisDefinedDirection(Axis::Primary), 0);   // +X
    EXPECT_EQ(aligned.axisSourceDirection(Axis::Primary), 0);
    EXPECT_EQ(aligned.axisDefinedDirection(Axis::Secondary), 2); // +Y
    EXPECT_EQ(aligned.axisSourceDirection(Axis::Secondary), 2);
    EXPECT_EQ(aligned.axisSource(Axis::Secondary), 0);

    const rigo::FrameSpec undefined(false);
    for (const Axis axis : {Axis::Primary, Axis::Secondary}) {
        EXPECT_EQ(undefined.axisDefinedDirection(axis), rigo::FrameSpec::undefinedCode);
        EXPECT_EQ(undefined.axisSource(axis), rigo::FrameSpec::undefinedCode);
        EXPECT_EQ(undefined.axisSourceDirection(axis), rigo::FrameSpec::undefinedCode);
    }
    EXPECT_EQ(undefined.originSource(), rigo::FrameSpec::undefinedCode);
    // Names and transform do not depend on the constructor's flag: both specs have empty names and
    // a rotation whose w is 1.
    for (const rigo::FrameSpec* spec : {&aligned, &undefined}) {
        EXPECT_TRUE(spec->name().empty());
        EXPECT_TRUE(spec->originFeatureName().empty());
        EXPECT_TRUE(spec->axisFeatureName(Axis::Primary).empty());
        // Being constant, w can be evaluated with no bindings in the next check.
        EXPECT_TRUE(spec->frameToRefTransform().rotation.w.isConstant());
        EXPECT_EQ(spec->frameToRefTransform().rotation.w.evaluate({}).value(), 1.0);
    }
    // The enumeration's two axes are 0 and 1, so 2 is the first value out of range.
    EXPECT_THROW((void)aligned.axis(static_cast<Axis>(2)), std::out_of_range);
}

TEST(FrameSpec, SettersChangeOnlyTheirAxis)
{
    rigo::FrameSpec spec(true);
    // The braces hold, in order, the defined direction, the source, the source direction and the
    // feature name. The setters return the spec, which allows the chain.
    spec.setAxis(Axis::Secondary, {5, 2, 3, u"Edge +X+Y"}).setOriginSource(7).setOriginFeatureName(u"Face +Z");
    EXPECT_EQ(spec.axisDefinedDirection(Axis::Secondary), 5);
    EXPECT_EQ(spec.axisSource(Axis::Secondary), 2);
    EXPECT_EQ(spec.axisSourceDirection(Axis::Secondary), 3);
    EXPECT_EQ(spec.axisFeatureName(Axis::Secondary), u"Edge +X+Y");
    EXPECT_EQ(spec.axisDefinedDirection(Axis::Primary), 0);
    EXPECT_EQ(spec.originSource(), 7); // codes are not range-tested
    EXPECT_EQ(spec.originFeatureName(), u"Face +Z");
}

TEST(Solid, GeneratedIdsCountUpAndSkipIdsTheSolidHolds)
{
    rigo::Solid solid;
    EXPECT_EQ(solid.addFrame(named(u"a")), NqId("F1"));
    // F2 is taken by hand before the counter reaches it, so the next generated id has to step over
    // it to F3.
    EXPECT_EQ(solid.addFrame(named(u"b"), NqId("F2"), false), NqId("F2"));
    EXPECT_EQ(solid.addFrame(named(u"c")), NqId("F3"));
    solid.removeFrame(NqId("F3"));
    EXPECT_EQ(solid.addFrame(named(u"d")), NqId("F4")); // a removed id is not handed out again
    EXPECT_THAT(solid.frameIds(), ElementsAre(NqId("F1"), NqId("F2"), NqId("F4")));
    EXPECT_THAT(names(solid), ElementsAre(u"a", u"b", u"d"));
    EXPECT_EQ(rigo::Solid::framePortId(), NqId("Port"));
}

TEST(Solid, GivenIdsAreReplacedInPlaceOnlyWhenAsked)
{
    rigo::Solid solid;
    solid.addFrame(named(u"a"), NqId("A"), false);
    solid.addFrame(named(u"b"), NqId("B"), false);
    // Replacing keeps the frame's position: a2 stays ahead of b instead of moving to the end.
    EXPECT_EQ(solid.addFrame(named(u"a2"), NqId("A"), true), NqId("A"));
    EXPECT_THAT(names(solid), ElementsAre(u"a2", u"b"));
    EXPECT_THROW(solid.addFrame(named(u"a3"), NqId("A"), false), std::invalid_argument);
    // An empty id and the reserved port id are refused even though replacing is allowed.
    EXPECT_THROW(solid.addFrame(named(u"x"), NqId(""), true), std::invalid_argument);
    EXPECT_THROW(solid.addFrame(named(u"x"), rigo::Solid::framePortId(), true), std::invalid_argument);
    // The three refused calls must leave the list as it was.
    EXPECT_THAT(names(solid), ElementsAre(u"a2", u"b"));
    EXPECT_EQ(solid.frameIds().size(), solid.frames().size());
}

TEST(Solid, FramesAreReadReplacedAndRemovedById)
{
    rigo::Solid solid;
    const NqId first = solid.addFrame(named(u"a"));
    const NqId second = solid.addFrame(named(u"b"));
    // With a second argument frame() replaces the spec under an existing id; with the id alone it
    // reads it.
    solid.frame(second, named(u"b2"));
    EXPECT_EQ(solid.frame(second).name(), u"b2");
    solid.removeFrame(first);
    EXPECT_THAT(solid.frameIds(), ElementsAre(second));
    // Three ways to be unknown: an id already removed, the reserved port id, which is not stored
    // as a frame, and the empty id. Reading, replacing and removing must all throw, and replacing
    // must not add a frame.
    for (const NqId& unknown : {first, NqId("Port"), NqId("")}) {
        EXPECT_THROW((void)solid.frame(unknown), std::out_of_range);
        EXPECT_THROW(solid.frame(unknown, named(u"x")), std::out_of_range);
        EXPECT_THROW(solid.removeFrame(unknown), std::out_of_range);
    }
    EXPECT_THAT(names(solid), ElementsAre(u"b2"));
}

} // namespace
