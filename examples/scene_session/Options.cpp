// Options.cpp - parsing the scene session's command line.
#include "Options.hpp"

#include <charconv>
#include <stdexcept>

namespace scene_session {

namespace {

// The bound is also spelled out in the error message below and in the usage text, so a change here
// needs both edited as well.
constexpr std::uint32_t largestDensity = 1024;

std::uint32_t parseDensity(const std::string& text)
{
    std::uint32_t density = 0;
    // from_chars skips no whitespace and takes no sign for an unsigned type, so " 8", "+8", "-1"
    // and "" end in an error, as does 5000000000, which overflows 32 bits. It stops quietly at the
    // first character that is no digit: "64x" yields 64 with `end` on the "x", which is why `end`
    // is compared with the end of the text.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), density);
    if (error != std::errc() || end != text.data() + text.size() || density < 1 || density > largestDensity) {
        throw std::invalid_argument("--density takes a whole number from 1 to 1024, not \"" + text + "\"");
    }
    return density;
}

} // namespace

std::string usage(const std::string& program)
{
    return "usage: " + program +
           " [--density N] [--output FOLDER] [--help]\n"
           "\n"
           "Plays a session between a host and a scripted viewer on the loopback transport: the host\n"
           "builds a box, a sphere and a cylinder with frames and colours, each in a scene tree on one\n"
           "scene generator, and pushes the scene with pushToRealScene(true); the viewer answers\n"
           "\"clearedScene\", \"ready\" and \"initialized\". Prints the traffic and a summary, and writes\n"
           "every model buffer the viewer received to the output folder.\n"
           "\n"
           "  --density N      tessellation density of the shapes, 1 to 1024 (default 8)\n"
           "  --output FOLDER  folder for the model buffers, created if needed; its earlier\n"
           "                   model-buffer-*.json files are replaced (default scene-session-output)\n"
           "  --help           this text\n"
           "\n"
           "An option's value may also follow it after \"=\" (--density=64).\n";
}

Options parseOptions(const std::vector<std::string>& arguments)
{
    // Options not given keep the defaults of the struct, and a repeated one takes its last value.
    // --help does not end the loop, so a wrong argument after it still raises.
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            options.help = true;
            continue;
        }
        // "--name=value" is "--name value".
        const std::size_t equals = argument.find('=');
        // Without "=" `equals` is npos and substr() takes the whole argument; "--density=64" gives
        // "--density".
        const std::string name = argument.substr(0, equals);
        if (name != "--density" && name != "--output") {
            throw std::invalid_argument("unknown option \"" + argument + "\"");
        }
        // Only the two-argument form can lack its value here. "--output=" passes with an empty
        // value, which is refused further down.
        if (equals == std::string::npos && i + 1 == arguments.size()) {
            throw std::invalid_argument(name + " needs a value");
        }
        // Advancing `i` consumes the value, so the loop does not read it as an option: "--output
        // --help" names a folder "--help". Only the first "=" splits, so "--output=a=b" gives
        // "a=b".
        const std::string value = equals == std::string::npos ? arguments[++i] : argument.substr(equals + 1);
        if (name == "--density") {
            options.density = parseDensity(value);
        } else if (value.empty()) {
            throw std::invalid_argument("--output needs a folder");
        } else {
            options.outputFolder = value;
        }
    }
    return options;
}

} // namespace scene_session
