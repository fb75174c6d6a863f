// RenderableTest.cpp - the renderable's frames and transform, and HoopsRenderable's commands.
#include "FakeSceneGenerator.hpp"
#include "GeneratorFixture.hpp"
#include "ModelJson.hpp"

#include <kel/gui/app/HoopsRenderable.hpp>

#include <rigo/SimpleVisualProperties.hpp>
#include <rigo/geom/SphereGeometry.hpp>

#include <gmock/gmock.h>

#include <numbers>
#include <stdexcept>

namespace kel::gui::app::testing {
namespace {

using ::testing::ElementsAre;
using dax::NqId;

// Specs made here differ from each other only in their name, so a test can tell by name which spec
// a renderable currently holds.
rigo::FrameSpec named(std::u16string name)
{
    return rigo::FrameSpec(true).setName(std::move(name));
}

// Names come back in the order getFrames() gives them. The ElementsAre checks built on this
// therefore pin the order of the frames as well as their content.
std::vector<std::u16string> frameNames(const Renderable& renderable)
{
    std::vector<std::u16string> names;
    for (const rigo::FrameSpec& spec : renderable.getFrames()) {
        names.push_back(spec.name());
    }
    return names;
}

TEST(Renderable, StartsWithItsGeometryNoFramesAndTheIdentityTransform)
{
    const auto brep = rigo::geom::getTriangulatedBrep(std::make_shared<rigo::geom::SphereGeometry>(1.0));
    FakeRenderable renderable(brep);
    EXPECT_EQ(renderable.getBRep(), brep);
    EXPECT_TRUE(renderable.getFrames().empty());
    // A default-constructed Transform stands for the identity here, so a new renderable must
    // compare equal to it before anything is set.
    EXPECT_EQ(renderable.getCenterOfMassTransform(), Renderable::Transform());

    // The four rotation numbers have unit length, since cos² + sin² = 1, and the three offsets all
    // differ, so a swapped or dropped component would show in the comparison below.
    const Renderable::Transform moved({std::cos(0.5), 0.0, std::sin(0.5), 0.0}, {1.0, -2.0, 3.5});
    renderable.setCenterOfMassTransform(moved);
    EXPECT_EQ(renderable.getCenterOfMassTransform(), moved);
    renderable.applyVisualProperties(rigo::SimpleVisualProperties(), {}); // nothing to apply here
}

TEST(Renderable, FramesChangeThroughTheSolid)
{
    FakeRenderable renderable;
    const NqId first = renderable.addFrame(named(u"a"), true);
    const NqId second = renderable.addFrame(named(u"b"), false);
    // Generated ids start at F1 on a new renderable. Tests further down rely on this when they
    // expect "F1" in a payload or in getFrameIds().
    EXPECT_EQ(first, NqId("F1"));
    renderable.updateFrame(second, named(u"b2"), true);
    renderable.removeFrame(first);
    EXPECT_THAT(renderable.getFrameIds(), ElementsAre(second));
    EXPECT_THAT(frameNames(renderable), ElementsAre(u"b2"));
    // An id stops being valid once its frame is removed: updating or removing it again raises, and
    // does not create the frame anew.
    EXPECT_THROW(renderable.updateFrame(first, named(u"x"), false), std::out_of_range);
    EXPECT_THROW(renderable.removeFrame(first), std::out_of_range);
    // Both values of the flag were passed above, and neither led to a show call on the fake.
    EXPECT_EQ(renderable.showCalls, 0);
}

TEST(Renderable, GivenIdsReplaceOneByOneButNotInBulk)
{
    FakeRenderable renderable;
    // The three-argument addFrame always lets the solid replace, whatever its flag.
    for (const bool flag : {false, true}) {
        // The first pass adds A as a1. The second finds A present and puts a2 in its place, so one
        // frame remains, and the given id is returned both times.
        EXPECT_EQ(renderable.addFrame(NqId("A"), named(flag ? u"a2" : u"a1"), flag), NqId("A"));
    }
    EXPECT_THAT(frameNames(renderable), ElementsAre(u"a2"));

    // Ids and specs are paired by position. Three ids for two specs is accepted: B and C are used,
    // the surplus id creates no frame.
    renderable.addFrames({NqId("B"), NqId("C"), NqId("unused")}, {named(u"b"), named(u"c")});
    EXPECT_THAT(renderable.getFrameIds(), ElementsAre(NqId("A"), NqId("B"), NqId("C")));
    // addFrames does not replace: the frames before the duplicate are added, the rest are not.
    EXPECT_THROW(renderable.addFrames({NqId("D"), NqId("A"), NqId("E")}, {named(u"d"), named(u"a3"), named(u"e")}),
                 std::invalid_argument);
    // D came before the duplicate A and stays; A keeps a2 rather than a3, and E is never reached.
    // A caller that catches the exception must expect a partly applied list.
    EXPECT_THAT(frameNames(renderable), ElementsAre(u"a2", u"b", u"c", u"d"));
    // Fewer ids than frame specs: refused before anything is added.
    EXPECT_THROW(renderable.addFrames({NqId("F")}, {named(u"f"), named(u"g")}), std::invalid_argument);
    // Still the four frames A, B, C and D: although F had a matching spec, the length check came
    // first.
    EXPECT_EQ(renderable.getFrames().size(), 4u);
}

// Drives a HoopsRenderable built directly, without a generator and with a null geometry. Frame and
// display commands work in that state; only the model buffer needs a geometry.
class HoopsRenderableCommands : public GeneratorFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first because constructing the renderable already creates a
        // messaging service.
        GeneratorFixture::SetUp();
        mRenderable = std::make_unique<HoopsRenderable>(generatorId, nullptr, Renderable::RenderSettingsTag{});
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the renderable is destroyed while the base fixture is still in
        // place.
        mRenderable.reset();
        GeneratorFixture::TearDown();
    }

    // For the id "g" and the command "removeFrame" this gives
    // "/HoopsRenderable/g/serverCommands/removeFrame".
    static std::string renderableChannel(const std::string& command)
    {
        return "/HoopsRenderable/" + std::string(generatorId) + "/serverCommands/" + command;
    }

    std::unique_ptr<HoopsRenderable> mRenderable;
};

TEST_F(HoopsRenderableCommands, ConstructionCreatesTheRenderablesOwnService)
{
    EXPECT_THAT(tolvar::loopback::createdServices(), ElementsAre("HoopsRenderable"));
    using tolvar::loopback::Operation;
    // The failure is armed for the next createService only, so it must directly precede the
    // construction meant to meet it.
    tolvar::loopback::failNext(Operation::createService, std::make_exception_ptr(std::runtime_error("no service")));
    EXPECT_THROW(HoopsRenderable("x", nullptr, {}), std::runtime_error);
    tolvar::loopback::cancelNext(Operation::createService);
    try {
        HoopsRenderable renderable("x", nullptr, {});
        ADD_FAILURE() << "constructed";
    } catch (const std::runtime_error& error) {
        // A cancelled service creation also leaves the constructor as a runtime_error, told apart
        // from a failed one by its text.
        EXPECT_STREQ(error.what(), "Future has been cancelled.");
    }
}

TEST_F(HoopsRenderableCommands, ShowPointsAndCurvesPublishesOnOrOff)
{
    mRenderable->showPointsAndCurves(true);
    mRenderable->showPointsAndCurves(false);
    // The payload is a JSON string with its quotes, not a JSON boolean.
    EXPECT_THAT(tolvar::loopback::published(),
                ElementsAre(tolvar::loopback::Message{renderableChannel("showPointsAndCurves"), "\"on\""},
                            tolvar::loopback::Message{renderableChannel("showPointsAndCurves"), "\"off\""}));
}

TEST_F(HoopsRenderableCommands, RemoveFramePublishesTheIdAsAJsonString)
{
    const struct {
        const char* name;
        // Held as std::string because ids may be arbitrary bytes. The explicit length 7 below
        // counts a, quote, b, backslash, c, newline and the byte 0x01.
        std::string id;
        std::string payload;
    } cases[] = {
        {"generated", "F1", "\"F1\""},
        {"quote, backslash and control", std::string("a\"b\\c\n\x01", 7), "\"a\\\"b\\\\c\\n\\u0001\""},
        {"UTF-8 kept byte for byte", "Rahmen \xc3\xa4", "\"Rahmen \xc3\xa4\""},
        // Ill-formed bytes are decoded as in the model: each becomes U+FFFD (EF BF BD).
        {"a byte that begins nothing", "\xff", "\"\xef\xbf\xbd\""},
        {"a truncated sequence", "a\xe2\x82", "\"a\xef\xbf\xbd\xef\xbf\xbd\""},
        {"an encoded surrogate", "\xed\xa0\x80", "\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's message, since the check below expects exactly one.
        tolvar::loopback::reset();
        const NqId id(c.id);
        // The true passed here publishes nothing, unlike in the two-argument addFrame: the only
        // message expected afterwards is the one from removeFrame.
        mRenderable->addFrame(id, named(u"frame"), true);
        mRenderable->removeFrame(id);
        EXPECT_THAT(tolvar::loopback::published(),
                    ElementsAre(tolvar::loopback::Message{renderableChannel("removeFrame"), c.payload}));
        EXPECT_TRUE(mRenderable->getFrames().empty());
    }
    // The solid refuses an id it does not hold: nothing is published.
    tolvar::loopback::reset();
    EXPECT_THROW(mRenderable->removeFrame(NqId("F9")), std::out_of_range);
    EXPECT_TRUE(tolvar::loopback::published().empty());
}

TEST_F(HoopsRenderableCommands, FrameChangesPublishOnlyWhenAsked)
{
    const NqId id = mRenderable->addFrame(named(u"a"), false);
    mRenderable->updateFrame(id, named(u"a2"), false);
    // The solid takes the new name even though no message is sent.
    EXPECT_THAT(frameNames(*mRenderable), ElementsAre(u"a2"));
    EXPECT_TRUE(tolvar::loopback::published().empty());
}

// With publish true the command carries the JSON of a model whose only root is the frame.
TEST_F(HoopsRenderableCommands, PublishedFrameChangesCarryTheOneFrameModel)
{
    ::testing::internal::CaptureStdout();
    const NqId id = mRenderable->addFrame(named(u"a"), true);
    // Origin source 1 is written as "CenterOfMassFrame"; the frame added before, which sets none,
    // is written as "ReferenceFrame".
    mRenderable->updateFrame(id, named(u"a2").setOriginSource(1), true);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << "a frame command prints nothing";

    const auto published = tolvar::loopback::published();
    // Fatal on purpose, because the lines below index both messages.
    ASSERT_EQ(published.size(), 2u);
    EXPECT_EQ(published[0].channel, renderableChannel("addFrames"));
    EXPECT_EQ(published[1].channel, renderableChannel("updateFrame"));
    const Json added = onlyRoot(published[0].payload);
    EXPECT_EQ(added.at("@type"), "kel_gui_scenegraph.Frame");
    EXPECT_EQ(added.at("id"), "F1");
    EXPECT_EQ(added.at("name"), "a");
    EXPECT_EQ(added.at("originSource"), "ReferenceFrame");
    EXPECT_EQ(added.at("toRefTransform").at("scale"), 1.0);
    const Json updated = onlyRoot(published[1].payload);
    EXPECT_EQ(updated.at("id"), "F1");
    EXPECT_EQ(updated.at("name"), "a2");
    EXPECT_EQ(updated.at("originSource"), "CenterOfMassFrame");
    EXPECT_THAT(frameNames(*mRenderable), ElementsAre(u"a2"));
}

TEST_F(HoopsRenderableCommands, AFrameIdOutsideAsciiIsTheSameInTheModelAndInRemoveFrame)
{
    for (const std::string bytes : {"Rahmen \xc3\xa4", "\xff", "a\x80\"\xc0\xaf\\", "\xf0\x9f\x99"}) {
        SCOPED_TRACE(::testing::PrintToString(bytes));
        tolvar::loopback::reset();
        const NqId id(bytes);
        // Added without publishing, so the messages are the update, whose model holds the id,
        // followed by the removal, whose whole payload is the id.
        mRenderable->addFrame(id, named(u"a"), false);
        mRenderable->updateFrame(id, named(u"a"), true);
        mRenderable->removeFrame(id);
        const auto published = tolvar::loopback::published();
        ASSERT_EQ(published.size(), 2u);
        // Json::parse raises for a text that is not UTF-8 JSON.
        EXPECT_EQ(onlyRoot(published[0].payload).at("id"), Json::parse(published[1].payload));
    }
}

// A frame whose transform cannot be evaluated fails after the solid has changed; nothing is published.
TEST_F(HoopsRenderableCommands, AFrameThatCannotBeWrittenIsKeptButNotPublished)
{
    rigo::FrameSpec unbound(true);
    // The rotation stays at its default; the first component of the offset is a variable without a
    // value, so building the spec succeeds and only evaluating it raises.
    unbound.setFrameToRefTransform(
        {{},
         spat3d::Vector3_T<vd_math::comp_trace::Traced>(vd_math::comp_trace::Traced(vd_math::comp_trace::Variable{"x"}),
                                                        0.0, 0.0)});
    EXPECT_THROW(mRenderable->addFrame(unbound, true), vd_math::comp_trace::UnboundVariable);
    // The frame keeps its id F1 after the exception, so a caller that wants it gone has to remove
    // it.
    EXPECT_THAT(mRenderable->getFrameIds(), ElementsAre(NqId("F1")));
    EXPECT_TRUE(tolvar::loopback::published().empty());
}

TEST_F(HoopsRenderableCommands, AModelBufferNeedsAGeometry)
{
    // The fixture passed a null geometry, and that is reported when the buffer is requested, not
    // at construction.
    EXPECT_THROW((void)mRenderable->getMeshDataBuffer(), std::logic_error);
}

TEST_F(HoopsRenderableCommands, VisualPropertiesThatCannotBeEvaluatedRaise)
{
    const vd_math::comp_trace::Traced red(vd_math::comp_trace::Variable{"red"});
    const rigo::SimpleVisualProperties traced(rigo::Color<vd_math::comp_trace::Traced>(red, 0.0, 0.0));
    EXPECT_THROW(mRenderable->applyVisualProperties(traced, {}), vd_math::comp_trace::UnboundVariable);
    // The same properties are accepted once red is bound to 1.0, which shows that the missing
    // binding caused the exception above.
    mRenderable->applyVisualProperties(traced, {{vd_math::comp_trace::Variable{"red"}, 1.0}});
}

} // namespace
} // namespace kel::gui::app::testing
