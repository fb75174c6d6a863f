// EmptyModelTest.cpp - construction, and the framed empty model read once per process.
#include "GeneratorFixture.hpp"

#include <gmock/gmock.h>

#include <stdexcept>

namespace kel::gui::app::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

using EmptyModel = GeneratorFixture;

// Builds generators over a real file on disk and checks what the constructor creates on the
// messaging side, how it frames the file and what it leaves in mEmptyStreamCacheData. That cache
// is static: once a constructor has filled it, later generators reuse it and do not read the file
// again. Tests that loop over cases therefore need it empty before each case, or they would see an
// earlier case's bytes. Where construction fails, a std::runtime_error is expected, and the next
// generator must be able to try again.
TEST_F(EmptyModel, ConstructionCreatesTheStreamAndTheService)
{
    const HoopsSceneGenerator generator("viewer-7");
    EXPECT_THAT(tolvar::loopback::createdStreams(), ElementsAre("SceneGraphStreamviewer-7"));
    EXPECT_THAT(tolvar::loopback::createdServices(), ElementsAre("HoopsSceneGenerator"));
    EXPECT_TRUE(tolvar::loopback::published().empty());
}

TEST_F(EmptyModel, FileIsFramedAsMarkerLittleEndianLengthAndBytes)
{
    std::string binary(300, '\0');
    // Counts down from 255 to 0 and starts over, ending at 212 for index 299, so the content holds
    // every byte value, zero and line ends included.
    for (std::size_t i = 0; i < binary.size(); ++i) {
        binary[i] = static_cast<char>(255 - i % 256);
    }
    const struct {
        const char* name;
        std::string bytes;
        // Built with an explicit size of 5 because the header holds zero bytes, where a plain C
        // string would stop. For 300 bytes, 0x012C, the length is 2c 01 00 00.
        std::string expectedHeader;
    } cases[] = {
        {"empty file", "", std::string("Z\0\0\0\0", 5)},
        {"text", "abc", std::string("Z\x03\0\0\0", 5)},
        {"300 binary bytes", binary, std::string("Z\x2c\x01\0\0", 5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp cleared the cache for the first case only; without this, "text" would be compared
        // with the frame of the empty file.
        HoopsSceneGenerator::mEmptyStreamCacheData.clear();
        writeEmptyModel(c.bytes);
        const HoopsSceneGenerator generator(generatorId);
        EXPECT_EQ(cachedEmptyModel(), c.expectedHeader + c.bytes);
    }
}

TEST_F(EmptyModel, FileIsReadOncePerProcessAndEveryHandshakeSendsTheSameBytes)
{
    writeEmptyModel("first contents");
    HoopsSceneGenerator first("first");
    // Rewritten after the first construction, so a second read would show up as "changed later" in
    // the cache or on a stream.
    writeEmptyModel("changed later");
    HoopsSceneGenerator second("second");
    EXPECT_EQ(cachedEmptyModel(), framed("first contents"));

    first.initializeScene();
    second.initializeScene();
    tolvar::loopback::emit(eventChannel("ready", "first"), "");
    tolvar::loopback::emit(eventChannel("ready", "second"), "");
    EXPECT_THAT(streamed("first"), ElementsAre(framed("first contents")));
    EXPECT_THAT(streamed("second"), ElementsAre(framed("first contents")));
}

TEST_F(EmptyModel, UnusableFileRaisesNamingThePathAndTheNextGeneratorTriesAgain)
{
    const std::string path = modelFile().string();
    const struct {
        const char* name;
        void (*spoil)(const std::filesystem::path& file);
        const char* reason;
    } cases[] = {
        {"missing", [](const std::filesystem::path& file) { std::filesystem::remove(file); }, "no such file"},
        {"a folder",
         [](const std::filesystem::path& file) {
             std::filesystem::remove(file);
             std::filesystem::create_directory(file);
         },
         "not a regular file"},
        {"too large for the 32-bit length",
         [](const std::filesystem::path& file) {
             std::ofstream(file, std::ios::binary).put('x');
             // The limit covers the whole frame: 4294967291 bytes of content plus 5 of marker and
             // length make 4294967296, one more than 32 bits can hold, though the content's length
             // alone would fit.
             std::filesystem::resize_file(file, 0xFFFF'FFFFull - 4); // sparse: nothing is written
         },
         "exceed the 32-bit framing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.spoil(modelFile());
        try {
            const HoopsSceneGenerator generator(generatorId);
            ADD_FAILURE() << "constructed";
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), HasSubstr("\"" + path + "\""));
            EXPECT_THAT(error.what(), HasSubstr(c.reason));
        }
        EXPECT_TRUE(HoopsSceneGenerator::mEmptyStreamCacheData.empty());

        // Copes with each spoiled state: nothing there, a folder, or a huge file. With the folder
        // left in place, writeEmptyModel could not open its file.
        std::filesystem::remove_all(modelFile());
        writeEmptyModel("repaired");
        {
            const HoopsSceneGenerator generator(generatorId);
        }
        EXPECT_EQ(cachedEmptyModel(), framed("repaired"));
        // Otherwise the next case would construct from the cached "repaired" and never meet its
        // spoiled file.
        HoopsSceneGenerator::mEmptyStreamCacheData.clear();
    }
}

TEST_F(EmptyModel, InstallRootFromTheEnvironmentWithTrailingSeparator)
{
    setenv("KEL_INSTALL_PATH", (mInstallRoot.string() + "//").c_str(), 1);
    // Points the other source of the root at a folder without the model, so success shows that
    // KEL_INSTALL_PATH takes precedence.
    zk::filesystem::set_install_path(u"/nonexistent");
    writeEmptyModel("via environment");
    const HoopsSceneGenerator generator(generatorId);
    EXPECT_EQ(cachedEmptyModel(), framed("via environment"));
    unsetenv("KEL_INSTALL_PATH");
}

// The root is the user's bytes: a backslash is part of a name, and a root that is not UTF-8 is
// opened as given; a missing file under either is reported naming exactly those bytes.
TEST_F(EmptyModel, InstallRootBytesAreKeptAsGiven)
{
    for (const std::string folder : {"back\\slash", "caf\xe9-\xff"}) {
        SCOPED_TRACE(folder);
        const std::string root = (mInstallRoot / folder).string();
        // Joined as plain strings so that the expected message holds the root's exact bytes; the
        // tail must match the one in modelFile().
        const std::string file = root + "/kitdir/vardyn/kel/gui/appdevel/m/empty_model.scs";
        setenv("KEL_INSTALL_PATH", root.c_str(), 1);
        // Nothing exists under this root yet, so the first construction has to fail; the file is
        // then created at the reported path and the second one reads it.
        try {
            const HoopsSceneGenerator generator(generatorId);
            ADD_FAILURE() << "constructed without the file";
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), HasSubstr("\"" + file + "\": no such file"));
        }

        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        std::ofstream(file, std::ios::binary) << "under " << folder;
        {
            const HoopsSceneGenerator generator(generatorId);
        }
        EXPECT_EQ(cachedEmptyModel(), framed("under " + folder));
        HoopsSceneGenerator::mEmptyStreamCacheData.clear();
    }
    unsetenv("KEL_INSTALL_PATH");
}

TEST_F(EmptyModel, FailedCreationsPropagateAndLeaveTheCacheUntouched)
{
    using tolvar::loopback::Operation;
    const struct {
        const char* name;
        Operation operation;
        bool cancel;
        const char* expected;
    } cases[] = {
        {"stream fails", Operation::createStream, false, "injected"},
        {"stream cancelled", Operation::createStream, true, "Future has been cancelled."},
        {"service fails", Operation::createService, false, "injected"},
        {"service cancelled", Operation::createService, true, "Future has been cancelled."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.cancel) {
            tolvar::loopback::cancelNext(c.operation);
        } else {
            tolvar::loopback::failNext(c.operation, std::make_exception_ptr(std::runtime_error("injected")));
        }
        try {
            const HoopsSceneGenerator generator(generatorId);
            ADD_FAILURE() << "constructed";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), c.expected);
        }
        // Holds for the service cases too, so the model stays cached only if both creations
        // succeed, and the next case needs no clearing.
        EXPECT_TRUE(HoopsSceneGenerator::mEmptyStreamCacheData.empty());
    }
}

} // namespace
} // namespace kel::gui::app::testing
