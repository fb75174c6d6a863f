// InstallPathTest.cpp - installation root, native path forms and UTF-16-path file streams.
#include <zk/filesystem/InstallPath.hpp>
#include <zk/filesystem/NativePath.hpp>
#include <zk/filesystem/fstream.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

namespace fs = zk::filesystem;

// The environment variable and the configured root belong to the whole process and would leak from
// one test into the next, so both are reset before and after each test.
class InstallPath : public ::testing::Test {
protected:
    void SetUp() override
    {
        unsetenv("KEL_INSTALL_PATH");
        fs::set_install_path(u"");
    }
    void TearDown() override { SetUp(); }
};

TEST_F(InstallPath, EnvironmentOverridesTheConfiguredRootWhichOverridesTheLibrarysOwnTree)
{
    // A library in its build folder finds the build's copy of the placeholder tree, whatever the
    // working folder: neither the working folder nor the source tree.
    const std::filesystem::path workingFolder = std::filesystem::current_path();
    // The same question is asked from two working folders, and both answers must be the build's
    // tree. A lookup relative to the current folder would give different ones.
    std::filesystem::current_path(KEL_SOURCE_ROOT);
    const std::filesystem::path fromSourceTree(fs::get_install_path());
    std::filesystem::current_path("/");
    const std::filesystem::path fromFilesystemRoot(fs::get_install_path());
    // The working folder is shared by the whole process, so it is put back before the results are
    // checked.
    std::filesystem::current_path(workingFolder);
    EXPECT_EQ(fromSourceTree, std::filesystem::path(KEL_BUILD_PACKAGE_ROOT));
    EXPECT_EQ(fromFilesystemRoot, std::filesystem::path(KEL_BUILD_PACKAGE_ROOT));
    EXPECT_TRUE(std::filesystem::exists(fromFilesystemRoot / "kitdir/vardyn/kel/gui/appdevel/m/empty_model.scs"));
    fs::set_install_path(u"/opt/host");
    EXPECT_EQ(fs::get_install_path(), u"/opt/host");
    // The bytes C3 B6 are the UTF-8 form of U+00F6, so the root must arrive decoded. It wins
    // although /opt/host is still configured, and /opt/host shows again once the variable is
    // empty.
    setenv("KEL_INSTALL_PATH", "/srv/kel-\xc3\xb6", 1);
    EXPECT_EQ(fs::get_install_path(), u"/srv/kel-\u00f6");
    setenv("KEL_INSTALL_PATH", "", 1); // empty counts as unset
    EXPECT_EQ(fs::get_install_path(), u"/opt/host");
}

// The operating system opens exactly the bytes the user gave, whether or not they are UTF-8.
TEST_F(InstallPath, TheEnvironmentsBytesReachTheAccessFormUnchanged)
{
    // In order: well-formed UTF-8, the bytes E9 and FF that are not, a backslash that must not
    // turn into a slash, and a surrogate encoded as three bytes.
    for (const char* root : {"/srv/kel-\xc3\xb6", "/srv/caf\xe9/\xff", "/srv/back\\slash", "/srv/\xed\xa0\x80"}) {
        SCOPED_TRACE(root);
        setenv("KEL_INSTALL_PATH", root, 1);
        std::u16string root16;
        ASSERT_NO_THROW(root16 = fs::get_install_path());
        // The root passes through UTF-16, the collapsing native form and back to bytes; a
        // replacement character put in at any step would make the comparison fail.
        EXPECT_EQ(fs::detail::make_native_access_form(fs::detail::make_native_form(root16, true)), root);
    }
}

TEST(NativePath, RunsOfSlashesCollapseOnRequestAndBackslashesStay)
{
    // The literal's four backslashes are two in the path, and both stay, while the double slash
    // becomes one.
    EXPECT_EQ(fs::detail::make_native_form(u"/kit\\\\m//x.scs", true), u"/kit\\\\m/x.scs");
    // A run at the end shrinks to one slash; it is not removed.
    EXPECT_EQ(fs::detail::make_native_form(u"/root//kitdir///", true), u"/root/kitdir/");
    EXPECT_EQ(fs::detail::make_native_form(u"/root//kitdir", false), u"/root//kitdir");
    EXPECT_EQ(fs::detail::make_native_form(u"", true), u"");
    EXPECT_EQ(fs::detail::make_native_access_form(u"/tmp/\u00e9"), "/tmp/\xc3\xa9");
    // A lone high surrogate stands for no character and no kept byte, so there are no bytes to
    // give the system.
    EXPECT_THROW((void)fs::detail::make_native_access_form(std::u16string(1, char16_t(0xD800))), std::invalid_argument);
}

TEST(NativePath, FileStreamOpensANonAsciiUtf16Path)
{
    // The process id keeps test runs that share the temporary folder apart.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zk-fstream-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::u16string path = folder.u16string() + u"/mod\u00e8le.bin";
    {
        // The inner scope closes this stream, which flushes the text to disk before the same path
        // is opened for reading.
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
