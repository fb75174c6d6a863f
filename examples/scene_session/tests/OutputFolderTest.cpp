// OutputFolderTest.cpp - the output folder is checked before the session and its earlier model
// buffers are replaced.
#include "OutputFolder.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace scene_session {
namespace {

// Runs prepareOutputFolder and writeModelBuffers against real folders below a root of the test's
// own, which is made afresh before each test and removed after it. Refusals are compared as text
// through refusal(), and written files are read back through contents().
class OutputFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running at the same time apart; the removal below
        // clears what an earlier process with the same id may have left.
        mRoot = std::filesystem::temp_directory_path() / ("output-folder-test-" + std::to_string(::getpid()));
        std::filesystem::remove_all(mRoot);
        std::filesystem::create_directories(mRoot);
    }
    void TearDown() override { std::filesystem::remove_all(mRoot); }

    static std::string contents(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Turns the outcome into text, so that an unexpected success shows up as "accepted" in the
    // failed comparison. std::filesystem::filesystem_error derives from std::runtime_error and is
    // caught too, so the tests must check the wording to tell the two apart.
    static std::string refusal(const std::filesystem::path& folder)
    {
        try {
            prepareOutputFolder(folder);
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        return "accepted";
    }

    std::filesystem::path mRoot;
};

TEST_F(OutputFolder, IsCreatedWhenMissingAndLeftEmpty)
{
    const auto folder = mRoot / "a" / "b";
    prepareOutputFolder(folder);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(std::filesystem::is_empty(folder)) << "the probe file is removed";
    // A folder that already exists must be accepted as well; an exception here fails the test.
    prepareOutputFolder(folder);
}

TEST_F(OutputFolder, ThatCannotBeCreatedOrWrittenIsRefusedWithTheReason)
{
    const auto file = mRoot / "file";
    std::ofstream(file) << "x";
    EXPECT_THAT(refusal(file),
                ::testing::HasSubstr("cannot use the output folder " + file.string() + ": it is not a folder"));
    // The parent is a regular file, so no folder can be made below it. The match stops at the
    // colon, leaving the reason after it open.
    EXPECT_THAT(refusal(file / "sub"),
                ::testing::StartsWith("cannot create the output folder " + (file / "sub").string() + ": "));
    // Creation succeeds nowhere in /proc, whoever runs the test; its own folders refuse files.
    EXPECT_THAT(refusal("/proc/forbidden"), ::testing::StartsWith("cannot create the output folder /proc/forbidden: "));
    EXPECT_THAT(refusal("/proc/self"), ::testing::StartsWith("cannot write to the output folder /proc/self: "));
    // The folder is there: the reason is not that something is missing.
    EXPECT_EQ(refusal("/proc"), "cannot write to the output folder /proc: its file system takes no new files");
}

TEST_F(OutputFolder, WritingReplacesTheEarlierModelBuffersOnly)
{
    // One name that is written again, one left over from a longer run, and two that differ from
    // the pattern in stem or extension and must survive.
    for (const char* name : {"model-buffer-1.json", "model-buffer-7.json", "notes.txt", "model-buffer-1.txt"}) {
        std::ofstream(mRoot / name) << "earlier";
    }
    // The explicit length 3 keeps the zero byte and the "c" after it; without it the string would
    // end at "b".
    const auto files = writeModelBuffers(mRoot, {std::make_shared<const std::string>("{\"a\":1}"),
                                                 std::make_shared<const std::string>(std::string("b\0c", 3))});
    ASSERT_EQ(files.size(), 2u);
    // Files are numbered from 1, so index 1 is "model-buffer-2.json".
    EXPECT_EQ(files[1], mRoot / "model-buffer-2.json");
    EXPECT_EQ(contents(files[0]), "{\"a\":1}");
    EXPECT_EQ(contents(files[1]), std::string("b\0c", 3));
    EXPECT_FALSE(std::filesystem::exists(mRoot / "model-buffer-7.json"));
    EXPECT_EQ(contents(mRoot / "notes.txt"), "earlier");
    EXPECT_EQ(contents(mRoot / "model-buffer-1.txt"), "earlier");
}

} // namespace
} // namespace scene_session
