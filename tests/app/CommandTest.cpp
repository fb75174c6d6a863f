// CommandTest.cpp - every command's channel and exact payload bytes.
#include "GeneratorFixture.hpp"

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include <climits>
#include <functional>
#include <stdexcept>

namespace kel::gui::app::testing {
namespace {

using ::testing::ElementsAre;
using Color = rigo::Color<vd_math::comp_trace::Numeric>;

// The tests below act on the inherited mGenerator and then read back what tolvar::loopback
// recorded, so each one judges a command by its message and not by a return value.
class Commands : public LiveGeneratorFixture {};

// One row of the table: a call and the single message it must cause. The name only labels a
// failure; command is the bare name that commandChannel() expands for the comparison.
struct CommandCase {
    const char* name;
    std::function<void(SceneGenerator&)> call;
    const char* command;
    // The payload is compared byte for byte, including the outer JSON quotes, so clearErrors
    // expects the two characters "" and not an empty payload.
    std::string payload;
};

TEST_F(Commands, EachPublishesOneCommandWithItsExactBytes)
{
    // The showErrors row captures this vector by reference, so it must outlive the loop that runs
    // the calls.
    const std::vector<dax::Message> twoErrors{dax::Message("A"), dax::Message("B")};
    const CommandCase cases[] = {
        {"fitView", [](SceneGenerator& g) { g.fitView(); }, "fitView", "\"fitView\""},
        {"zoomToRegion on", [](SceneGenerator& g) { g.zoomToRegion(true); }, "regionZoom", "\"on\""},
        {"zoomToRegion off", [](SceneGenerator& g) { g.zoomToRegion(false); }, "regionZoom", "\"off\""},
        {"displayFrames on", [](SceneGenerator& g) { g.displayFrames(true); }, "setFramesVisibility", "\"on\""},
        {"displayFrames off", [](SceneGenerator& g) { g.displayFrames(false); }, "setFramesVisibility", "\"off\""},
        {"salient selection on", [](SceneGenerator& g) { g.activateSalientFeatureSelectionMode(true); },
         "activateSalientFeatureSelection", "\"on\""},
        {"salient selection off", [](SceneGenerator& g) { g.activateSalientFeatureSelectionMode(false); },
         "activateSalientFeatureSelection", "\"off\""},
        {"clearErrors", [](SceneGenerator& g) { g.clearErrors(); }, "clearErrors", "\"\""},
        {"clearScene",
         [](SceneGenerator& g) { g.clearScene("/VirtualSceneGraph/tree/sceneGraphResponses/clearedScene"); },
         "clearScene", "\"/VirtualSceneGraph/tree/sceneGraphResponses/clearedScene\""},
        {"clearScene escapes", [](SceneGenerator& g) { g.clearScene(std::string("a\"b\\c\n\t\x01", 8)); }, "clearScene",
         "\"a\\\"b\\\\c\\n\\t\\u0001\""},
        {"setView", [](SceneGenerator& g) { g.setView(u"Iso"); }, "setView", "\"Iso\""},
        {"setView with a quote", [](SceneGenerator& g) { g.setView(u"Front \"A\""); }, "setView",
         "\"Front \\\"A\\\"\""},
        {"setView non-ASCII", [](SceneGenerator& g) { g.setView(u"Ansicht \u00f6\u20ac"); }, "setView",
         "\"Ansicht \xc3\xb6\xe2\x82\xac\""},
        {"setView empty", [](SceneGenerator& g) { g.setView(u""); }, "setView", "\"\""},
        {"background colour", [](SceneGenerator& g) { g.setSceneBackgroundColor(Color(0.5, 0.25, 1.0, 1.0)); },
         "setBackgroundColor", "\"0.5,0.25,1,1\""},
        {"background colour precision",
         [](SceneGenerator& g) { g.setSceneBackgroundColor(Color(0.123456789, 0.0, 1e-7, 0.333333333)); },
         "setBackgroundColor", "\"0.123457,0,1e-07,0.333333\""},
        {"showErrors", [&](SceneGenerator& g) { g.showErrors(twoErrors); }, "showErrors", "{\"errors\":[\"A\",\"B\"]}"},
        {"showErrors none", [](SceneGenerator& g) { g.showErrors({}); }, "showErrors", "{\"errors\":[]}"},
        {"showErrors escapes",
         [](SceneGenerator& g) {
             g.showErrors({dax::Message("say \"hi\"\\\n"), dax::Message("Masse \xc3\xb6")});
         },
         "showErrors", "{\"errors\":[\"say \\\"hi\\\"\\\\\\n\",\"Masse \xc3\xb6\"]}"},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the previous row's message; without this the one-element match below would fail
        // from the second row on.
        tolvar::loopback::reset();
        c.call(*mGenerator);
        EXPECT_THAT(tolvar::loopback::published(),
                    ElementsAre(tolvar::loopback::Message{commandChannel(c.command), c.payload}));
    }
}

// The test emits no viewer event before the calls, so the commands must go out without waiting for
// one. Payloads are left to the table above.
TEST_F(Commands, ArePublishedInCallOrderWithoutAHandshake)
{
    mGenerator->fitView();
    mGenerator->setView(u"Top");
    mGenerator->clearErrors();
    const auto published = tolvar::loopback::published();
    // Stops the test on a wrong count, since the indexing below would otherwise read past the end.
    ASSERT_EQ(published.size(), 3u);
    EXPECT_EQ(published[0].channel, commandChannel("fitView"));
    EXPECT_EQ(published[1].channel, commandChannel("setView"));
    EXPECT_EQ(published[2].channel, commandChannel("clearErrors"));
}

TEST_F(Commands, CreateNodeAndCreateEditFramesSendNothing)
{
    // Zero, an ordinary value and the largest unsigned long all give 0, so the result does not
    // depend on the parent.
    for (const unsigned long parent : {0ul, 7ul, ULONG_MAX}) {
        EXPECT_EQ(mGenerator->createNode(parent), 0ul);
    }
    mGenerator->createEditFrames();
    EXPECT_TRUE(tolvar::loopback::published().empty());
}

TEST_F(Commands, InvalidTextsRaiseAndPublishNothing)
{
    // 0xD800 is a high surrogate with no low one after it, which has no UTF-8 form.
    EXPECT_THROW(mGenerator->setView(std::u16string(u"bad ") + char16_t(0xD800)), std::invalid_argument);
    // Caught by hand because the error's text is compared too, not just its type.
    try {
        mGenerator->showErrors({dax::Message("ok"), dax::Message("bad \xff")});
        ADD_FAILURE() << "published";
    } catch (const nlohmann::json::type_error& error) {
        // The index counts within the failing message: "bad " fills 0 to 3, so 0xFF is at 4. The
        // valid "ok" before it must not be sent alone.
        EXPECT_STREQ(error.what(), "[json.exception.type_error.316] invalid UTF-8 byte at index 4: 0xFF");
    }
    EXPECT_TRUE(tolvar::loopback::published().empty());
}

// A hand-written payload is one JSON string of UTF-8 text: a channel that is not UTF-8 cannot be
// named in one, and a generator whose id is not UTF-8 could never name its "initialized" channel.
TEST_F(Commands, TextsThatAreNotUtf8AreRefusedBeforeAnythingIsPublished)
{
    // Four ways to be invalid: a byte UTF-8 never uses, a three-byte sequence cut short, an
    // overlong form of '/', and an encoded surrogate.
    for (const std::string bytes : {"\xff", "/VirtualSceneGraph/a\xe2\x82", "\xc0\xaf", "\xed\xa0\x80"}) {
        SCOPED_TRACE(::testing::PrintToString(bytes));
        EXPECT_THROW(mGenerator->clearScene(bytes), std::invalid_argument);
        tolvar::loopback::reset();
        // The braces matter: with parentheses this statement would declare a variable called bytes
        // instead of passing the string to the constructor.
        EXPECT_THROW(HoopsSceneGenerator{bytes}, std::invalid_argument);
        EXPECT_TRUE(tolvar::loopback::createdStreams().empty()) << "refused before the stream is created";
    }
    EXPECT_TRUE(tolvar::loopback::published().empty());
}

// These functions only build strings, so no fixture is needed. Viewer and host must agree on the
// exact text, because a differing channel name is simply another channel.
TEST(ViewerChannels, AreNamedAfterOwnerIdentifierKindAndName)
{
    EXPECT_EQ(serverCommandChannel("g", "fitView"), "/HoopsSceneGenerator/g/serverCommands/fitView");
    EXPECT_EQ(clientCommandChannel("g", "ready"), "/HoopsSceneGenerator/g/clientCommands/ready");
    // The slash in the identifier adds a path level, so the parts cannot be recovered by splitting
    // at slashes.
    EXPECT_EQ(clientCommandChannel("a/b c", "x"), "/HoopsSceneGenerator/a/b c/clientCommands/x"); // unescaped
    EXPECT_EQ(viewerChannel("VirtualSceneGraph", "tree", "sceneGraphResponses", "clearedScene"),
              "/VirtualSceneGraph/tree/sceneGraphResponses/clearedScene");
    EXPECT_EQ(renderableCommandChannel("g", "removeFrame"), "/HoopsRenderable/g/serverCommands/removeFrame");
    // Same layout as the viewerChannel() result above, with only the identifier left to the
    // caller.
    EXPECT_EQ(clearedSceneResponseChannel("a b"), "/VirtualSceneGraph/a b/sceneGraphResponses/clearedScene");
}

} // namespace
} // namespace kel::gui::app::testing
