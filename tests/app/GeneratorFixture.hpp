// GeneratorFixture.hpp - a clean bus, a private installation root and helpers for generator tests.
#pragma once

#include <kel/gui/app/HoopsSceneGenerator.hpp>
#include <kel/gui/app/ViewerChannels.hpp>

#include <tolvar/loopback.hpp>
#include <zk/filesystem/InstallPath.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace kel::gui::app::testing {

// Gives each test an empty loopback bus, its own install root on disk with a small model file, and
// an empty static cache, and cleans up afterwards. The bus, the cache, the install path and the
// environment belong to the process, so SetUp resets them even if an earlier test stopped
// half-way. Tests change the file through writeEmptyModel, which has to happen before the
// constructor that is to read it, and compare the cache or a stream with framed(). The channel
// helpers build the names on which tests emit viewer events and expect commands.
class GeneratorFixture : public ::testing::Test {
protected:
    static constexpr const char* generatorId = "g";

    void SetUp() override
    {
        tolvar::loopback::reset();
        // A value left in the environment would win over set_install_path below and lead the
        // generator away from this test's folder.
        unsetenv("KEL_INSTALL_PATH");
        HoopsSceneGenerator::mEmptyStreamCacheData.clear();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id, suite and test name keep processes running side by side out of each other's
        // folders.
        mInstallRoot = std::filesystem::temp_directory_path() / ("kel-app-test-" + std::to_string(::getpid()) + "-" +
                                                                 test->test_suite_name() + "-" + test->name());
        std::filesystem::remove_all(mInstallRoot);
        // An ofstream does not create folders, so they must exist before writeEmptyModel runs.
        std::filesystem::create_directories(modelFile().parent_path());
        zk::filesystem::set_install_path(mInstallRoot.u16string());
        writeEmptyModel("empty model bytes");
    }

    void TearDown() override
    {
        tolvar::loopback::reset();
        HoopsSceneGenerator::mEmptyStreamCacheData.clear();
        zk::filesystem::set_install_path(u"");
        std::filesystem::remove_all(mInstallRoot);
    }

    [[nodiscard]] std::filesystem::path modelFile() const
    {
        return mInstallRoot / "kitdir/vardyn/kel/gui/appdevel/m/empty_model.scs";
    }

    void writeEmptyModel(std::string_view bytes) const
    {
        // Truncation drops the rest of a longer earlier content, and the file is closed on return,
        // so a generator built next reads exactly these bytes.
        std::ofstream file(modelFile(), std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    // 'Z', the length (32-bit little-endian), the bytes.
    [[nodiscard]] static std::string framed(std::string_view bytes)
    {
        std::string frame = "Z";
        const auto length = static_cast<std::uint32_t>(bytes.size());
        // Lowest byte first: a length of 300, 0x012C, adds 2c 01 00 00.
        for (int shift = 0; shift < 32; shift += 8) {
            frame += static_cast<char>((length >> shift) & 0xFF);
        }
        frame += bytes;
        return frame;
    }

    [[nodiscard]] static std::string cachedEmptyModel()
    {
        const auto& cache = HoopsSceneGenerator::mEmptyStreamCacheData;
        return {cache.begin(), cache.end()};
    }

    [[nodiscard]] static std::vector<std::string> streamed(const std::string& id = generatorId)
    {
        return tolvar::loopback::streamed("SceneGraphStream" + id);
    }

    [[nodiscard]] static std::string commandChannel(const std::string& command, const std::string& id = generatorId)
    {
        return "/HoopsSceneGenerator/" + id + "/serverCommands/" + command;
    }

    [[nodiscard]] static std::string eventChannel(const std::string& event, const std::string& id = generatorId)
    {
        return "/HoopsSceneGenerator/" + id + "/clientCommands/" + event;
    }

    // The payload of "sendMessage": the generator's "initialized" channel as a JSON string.
    [[nodiscard]] static tolvar::loopback::Message sendMessage(const std::string& id = generatorId)
    {
        return {commandChannel("sendMessage", id), "\"" + eventChannel("initialized", id) + "\""};
    }

    std::filesystem::path mInstallRoot;
};

// The same, with a generator of id `generatorId` made after the set-up and destroyed before the
// tear-down.
class LiveGeneratorFixture : public GeneratorFixture {
protected:
    void SetUp() override
    {
        GeneratorFixture::SetUp();
        mGenerator = std::make_unique<HoopsSceneGenerator>(generatorId);
    }
    void TearDown() override
    {
        mGenerator.reset();
        GeneratorFixture::TearDown();
    }

    std::unique_ptr<HoopsSceneGenerator> mGenerator;
};

} // namespace kel::gui::app::testing
