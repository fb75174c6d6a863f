// EmptyModelFile.cpp
#include "EmptyModelFile.hpp"

#include <zk/filesystem/InstallPath.hpp>
#include <zk/filesystem/NativePath.hpp>
#include <zk/filesystem/fstream.hpp>

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace kel::gui::app {

namespace {

// Builds the path of the empty model and reads that file into one block: a marker byte, four
// length bytes, then the contents. The checks run from the cheapest to the read itself, and each
// failure leaves through failToRead, so a caller gets either a complete block or an exception.
constexpr char frameMarker = 'Z';
constexpr std::size_t frameHeaderBytes = 5;

[[noreturn]] void failToRead(const std::string& path, const std::string& reason)
{
    throw std::runtime_error("Cannot read the viewer's empty model file \"" + path + "\": " + reason);
}

} // namespace

std::u16string emptyModelPath()
{
    std::u16string path = zk::filesystem::get_install_path() + u"/kitdir/vardyn/kel/gui/appdevel/m/empty_model.scs";
    return zk::filesystem::detail::make_native_form(path, true);
}

std::vector<char> readFramedEmptyModel(const std::u16string& nativePath)
{
    const std::string accessPath = zk::filesystem::detail::make_native_access_form(nativePath);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(accessPath, error);
    // Tested before the error code, which a missing file may set as well, so that this case keeps
    // its own message.
    if (status.type() == std::filesystem::file_type::not_found) {
        failToRead(accessPath, "no such file");
    }
    if (error) {
        failToRead(accessPath, error.message());
    }
    // A folder opens and seeks like a file of enormous length: refuse anything but a file.
    if (!std::filesystem::is_regular_file(status)) {
        failToRead(accessPath, "not a regular file");
    }
    zk::filesystem::basic_fstream<char> file(nativePath, std::ios::in | std::ios::binary);
    if (!file.is_open()) {
        failToRead(accessPath, "cannot open it");
    }
    file.seekg(0, std::ios::end);
    const std::streamoff end = file.tellg();
    // A failed tellg gives -1, which the cast below would turn into a huge length.
    if (!file || end < 0) {
        failToRead(accessPath, "cannot find its length");
    }
    const auto length = static_cast<std::uint64_t>(end);
    if (length > maxEmptyModelFileBytes) {
        failToRead(accessPath, "its " + std::to_string(length) + " bytes exceed the 32-bit framing (at most " +
                                   std::to_string(maxEmptyModelFileBytes) + ")");
    }

    std::vector<char> framed(frameHeaderBytes + length);
    framed[0] = frameMarker;
    for (std::size_t i = 0; i < 4; ++i) {
        // A length of 300 is 0x012C and gives the bytes 2C 01 00 00; an empty file gives four
        // zeros and a block of just 5 bytes.
        framed[1 + i] = static_cast<char>((length >> (8 * i)) & 0xFF);
    }
    file.seekg(0, std::ios::beg);
    file.read(framed.data() + frameHeaderBytes, static_cast<std::streamsize>(length));
    // The file can shrink after it was measured; a short read must not go out under the longer
    // length.
    if (static_cast<std::uint64_t>(file.gcount()) != length) {
        failToRead(accessPath,
                   "it ended after " + std::to_string(file.gcount()) + " of " + std::to_string(length) + " bytes");
    }
    return framed;
}

} // namespace kel::gui::app
