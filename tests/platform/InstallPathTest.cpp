// InstallPathTest.cpp - installation root, native path forms and UTF-16-path file streams.
#include <zk/filesystem/InstallPath.hpp>
#include <zk/filesystem/NativePath.hpp>
#include <zk/filesystem/fstream.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = zk::filesystem;

class InstallPath : public ::testing::Test {
protected:
    void SetUp() override
    {
        unsetenv("KEL_INSTALL_PATH");
        fs::set_install_path(u"");
    }
    void TearDown() override { SetUp(); }
};

TEST_F(InstallPath, EnvironmentOverridesTheConfiguredRootWhichOverridesTheWorkingFolder)
{
    EXPECT_EQ(fs::get_install_path(), std::filesystem::current_path().u16string());
    fs::set_install_path(u"/opt/host");
    EXPECT_EQ(fs::get_install_path(), u"/opt/host");
    setenv("KEL_INSTALL_PATH", "/srv/kel-\xc3\xb6", 1);
    EXPECT_EQ(fs::get_install_path(), u"/srv/kel-\u00f6");
    setenv("KEL_INSTALL_PATH", "", 1); // empty counts as unset
    EXPECT_EQ(fs::get_install_path(), u"/opt/host");
}

TEST(NativePath, BackslashesBecomeSlashesAndRunsCollapseOnRequest)
{
    EXPECT_EQ(fs::detail::make_native_form(u"C:\\kit\\\\m//x.scs", true), u"C:/kit/m/x.scs");
    EXPECT_EQ(fs::detail::make_native_form(u"/root//kitdir", false), u"/root//kitdir");
    EXPECT_EQ(fs::detail::make_native_form(u"", true), u"");
    EXPECT_EQ(fs::detail::make_native_access_form(u"/tmp/\u00e9"), "/tmp/\xc3\xa9");
}

TEST(NativePath, FileStreamOpensANonAsciiUtf16Path)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("zk-fstream-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::u16string path = folder.u16string() + u"/mod\u00e8le.bin";
    {
        fs::basic_fstream<char> out(path, std::ios::out | std::ios::binary);
        ASSERT_TRUE(out.is_open());
        out << "bytes";
    }
    fs::basic_fstream<char> in(path, std::ios::in | std::ios::binary);
    std::string read;
    in >> read;
    EXPECT_EQ(read, "bytes");
    std::filesystem::remove_all(folder);
}

} // namespace
