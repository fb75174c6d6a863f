// main.cpp - a host that runs the viewer handshake through the installed package, with the
// installation root the libraries find by themselves.
#include <kel/gui/app/HoopsSceneGenerator.hpp>
#include <kel/gui/app/ViewerChannels.hpp>
#include <rigo/FrameSpec.hpp>
#include <tolvar/loopback.hpp>
#include <zk/filesystem/InstallPath.hpp>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

namespace {

// The root the libraries find, with no setting, is the one the package names.
bool installRootIsThePackages()
{
    // Asks the library without setting a root first, so its own search is what gets tested.
    const std::filesystem::path found(zk::filesystem::get_install_path());
    std::error_code error;
    // Compares the file system entries rather than the spelling of the paths. With the error code,
    // a path that does not exist gives false instead of an exception and is reported as a
    // mismatch.
    if (!std::filesystem::equivalent(found, PACKAGE_INSTALL_ROOT, error)) {
        std::fprintf(stderr, "the installation root is %s, not the package's %s\n", found.c_str(),
                     PACKAGE_INSTALL_ROOT);
        return false;
    }
    return true;
}

// A frame description, from its own header.
bool frameSpecIsUsable()
{
    rigo::FrameSpec spec(true);
    spec.setName(u"consumer frame");
    if (spec.originSource() != 0 || spec.axisDefinedDirection(rigo::FrameSpec::Axis::Secondary) != 2) {
        std::fprintf(stderr, "the reference frame's spec is not aligned with it\n");
        return false;
    }
    return true;
}

bool handshake()
{
    // The generator must exist and have its scene initialised before the ready command is emitted,
    // because the checks below look at what that command caused.
    kel::gui::app::HoopsSceneGenerator generator("consumer");
    generator.initializeScene();
    tolvar::loopback::emit(kel::gui::app::clientCommandChannel("consumer", "ready"), "");

    const auto streamed = tolvar::loopback::streamed("SceneGraphStreamconsumer");
    // A frame is the byte 'Z', four length bytes and the body, so five bytes is the least that can
    // be read below. The size tests come first and guard the indexing.
    if (streamed.size() != 1 || streamed[0].size() < 5 || streamed[0][0] != 'Z') {
        std::fprintf(stderr, "the empty model was not streamed\n");
        return false;
    }
    std::uint32_t length = 0;
    for (int i = 0; i < 4; ++i) {
        // The length is little-endian: bytes 2C 01 00 00 give 0x2C + (0x01 << 8) = 300. The cast
        // to unsigned char keeps bytes above 7F from being sign-extended into the higher bits.
        length |= static_cast<std::uint32_t>(static_cast<unsigned char>(streamed[0][1 + i])) << (8 * i);
    }
    // The length leaves out the five header bytes, so a length of 300 needs 305 streamed bytes.
    if (length + 5 != streamed[0].size()) {
        std::fprintf(stderr, "the framed length %u does not match %zu streamed bytes\n", length, streamed[0].size());
        return false;
    }
    const auto published = tolvar::loopback::published();
    const std::string expected = "\"" + kel::gui::app::clientCommandChannel("consumer", "initialized") + "\"";
    if (published.size() != 1 || published[0].payload != expected) {
        std::fprintf(stderr, "no sendMessage naming the initialized channel\n");
        return false;
    }
    std::printf("handshake complete: %u-byte empty model streamed, %s published on %s\n", length,
                published[0].payload.c_str(), published[0].channel.c_str());
    return true;
}

} // namespace

int main()
{
    try {
        // The checks stop at the first failure, so the one message printed belongs to the check
        // that set exit code 1.
        return installRootIsThePackages() && frameSpecIsUsable() && handshake() ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "failed: %s\n", error.what());
        return 1;
    }
}
