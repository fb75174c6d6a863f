// OptionsTest.cpp - the scene session's command line.
#include "Options.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace scene_session {
namespace {

// Runs tables of argument lists through parseOptions: accepted lists are checked by the fields
// they set, refused ones by the exact text of the std::invalid_argument they raise. The last test
// checks how the usage text begins.
TEST(SceneSessionOptions, ValuesFollowTheOptionOrItsEqualsSign)
{
    struct Case {
        std::vector<std::string> arguments;
        std::uint32_t density;
        const char* output;
    };
    // An empty list gives the defaults, 8 and "scene-session-output". The first equals sign ends
    // the name, so "--output=a=b" yields "a=b". A repeated option keeps its last value: 2 and then
    // 1024 gives 1024.
    const Case cases[] = {
        {{}, 8, "scene-session-output"},
        {{"--density", "4", "--output", "out"}, 4, "out"},
        {{"--density=4", "--output=out"}, 4, "out"},
        {{"--output=a=b"}, 8, "a=b"},
        {{"--density=2", "--density", "1024"}, 1024, "scene-session-output"},
    };
    for (const Case& c : cases) {
        const Options options = parseOptions(c.arguments);
        EXPECT_EQ(options.density, c.density);
        EXPECT_EQ(options.outputFolder, c.output);
        EXPECT_FALSE(options.help);
    }
    EXPECT_TRUE(parseOptions({"--density=3", "-h"}).help);
}

TEST(SceneSessionOptions, BadArgumentsAreRefusedWithTheirReason)
{
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    };
    // A bare "--density" lacks a value, while "--density=" has an empty one, and the messages
    // differ. "4x" shows that trailing characters are not ignored.
    const Case cases[] = {
        {{"--densit=4"}, "unknown option \"--densit=4\""},
        {{"--help=yes"}, "unknown option \"--help=yes\""},
        {{"--density"}, "--density needs a value"},
        {{"--density="}, "--density takes a whole number from 1 to 1024, not \"\""},
        {{"--density=0"}, "--density takes a whole number from 1 to 1024, not \"0\""},
        {{"--density", "4x"}, "--density takes a whole number from 1 to 1024, not \"4x\""},
        {{"--output="}, "--output needs a folder"},
        {{"--output", ""}, "--output needs a folder"},
    };
    for (const Case& c : cases) {
        try {
            (void)parseOptions(c.arguments);
            ADD_FAILURE() << c.message << ": no exception";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(SceneSessionOptions, UsageNamesTheCommandItIsGiven)
{
    // Searching backwards from position 0 can match only at the start, so 0 means the text has
    // this prefix.
    EXPECT_EQ(usage("scripts/run-example.sh").rfind("usage: scripts/run-example.sh [--density N]", 0), 0u);
}

} // namespace
} // namespace scene_session
