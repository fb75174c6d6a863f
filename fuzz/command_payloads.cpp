// command_payloads.cpp - the generator's commands with arguments of any bytes or code units.
//
// A generator under an id of any bytes completes the handshake, then runs a sequence of commands
// whose texts (response channels, view names, error messages) and colours come from the input.
// Every command either publishes exactly one payload on its channel, which must be valid UTF-8
// JSON holding exactly the text given, or raises its documented error and publishes nothing:
// std::invalid_argument for an id or a channel that is not UTF-8 and for a view name that is not
// UTF-16, the JSON library's type error for an error message that is not UTF-8.
#include "support/FuzzCheck.hpp"
#include "support/FuzzInput.hpp"
#include "support/JsonChecks.hpp"
#include "support/ReferenceUtf.hpp"

#include <kel/gui/app/HoopsSceneGenerator.hpp>
#include <kel/gui/app/ViewerChannels.hpp>

#include <dax/Message.hpp>
#include <rigo/Color.hpp>
#include <tolvar/loopback.hpp>
#include <zk/filesystem/InstallPath.hpp>

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace ref = kel::fuzz::reference;
using kel::fuzz::hexBytes;
using kel::fuzz::hexUnits;
using kel::gui::app::HoopsSceneGenerator;

constexpr std::size_t maxTextBytes = 48;

bool isUtf8(const std::string& bytes)
{
    return ref::utf8ToUtf16(bytes).text.has_value();
}

// Runs `command`, which must publish one payload on the generator's channel of `name` or raise E
// and publish nothing; returns the payload's JSON value, or null after the error.
template <class E>
nlohmann::json publishedBy(const std::string& id, const char* name, bool mustRaise,
                           const std::function<void()>& command, const std::string& what)
{
    const std::size_t before = tolvar::loopback::published().size();
    bool raised = false;
    try {
        command();
    } catch (const E&) {
        raised = true;
    }
    const auto published = tolvar::loopback::published();
    KEL_FUZZ_REQUIRE(raised == mustRaise, what + (mustRaise ? " did not raise" : " raised"));
    if (raised) {
        KEL_FUZZ_REQUIRE(published.size() == before, what + " raised after publishing");
        return nullptr;
    }
    KEL_FUZZ_REQUIRE(published.size() == before + 1, what + " published " + std::to_string(published.size() - before));
    KEL_FUZZ_REQUIRE(published.back().channel == kel::gui::app::serverCommandChannel(id, name),
                     what + " published on " + published.back().channel);
    return kel::fuzz::parseJson(published.back().payload, what);
}

// What printf's %.6g writes, as the colour components are documented to be written; a NaN of
// either sign is "nan".
std::string component(double value)
{
    if (std::isnan(value)) {
        return "nan";
    }
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "%.6g", value);
    return text.data();
}

void runCommand(HoopsSceneGenerator& generator, const std::string& id, FuzzedDataProvider& input)
{
    switch (input.ConsumeIntegralInRange<int>(0, 4)) {
    case 0: {
        const std::string channel = input.ConsumeRandomLengthString(maxTextBytes);
        const nlohmann::json payload = publishedBy<std::invalid_argument>(
            id, "clearScene", !isUtf8(channel), [&] { generator.clearScene(channel); },
            "clearScene " + hexBytes(channel));
        KEL_FUZZ_REQUIRE(payload.is_null() || payload == channel, "clearScene names " + payload.dump());
        break;
    }
    case 1: {
        const std::u16string view = kel::fuzz::consumeUnits(input, maxTextBytes);
        const std::optional<std::string> expected = ref::utf16ToUtf8(view).text;
        const nlohmann::json payload = publishedBy<std::invalid_argument>(
            id, "setView", !expected, [&] { generator.setView(view); }, "setView " + hexUnits(view));
        KEL_FUZZ_REQUIRE(payload.is_null() || payload == *expected, "setView names " + payload.dump());
        break;
    }
    case 2: {
        std::vector<dax::Message> messages;
        nlohmann::json expected = nlohmann::json::array();
        bool allUtf8 = true;
        for (std::size_t n = input.ConsumeIntegralInRange<std::size_t>(0, 3); n > 0; --n) {
            const std::string text = input.ConsumeRandomLengthString(maxTextBytes);
            messages.emplace_back(text);
            allUtf8 = allUtf8 && isUtf8(text);
            expected.push_back(allUtf8 ? text : std::string());
        }
        const nlohmann::json payload = publishedBy<nlohmann::json::type_error>(
            id, "showErrors", !allUtf8, [&] { generator.showErrors(messages); }, "showErrors");
        const nlohmann::json command = {{"errors", expected}};
        KEL_FUZZ_REQUIRE(payload.is_null() || payload == command, "showErrors published " + payload.dump());
        break;
    }
    case 3: {
        std::array<double, 4> rgba{};
        for (double& value : rgba) {
            value = input.ConsumeFloatingPoint<double>();
        }
        const std::string expected =
            component(rgba[0]) + "," + component(rgba[1]) + "," + component(rgba[2]) + "," + component(rgba[3]);
        const nlohmann::json payload = publishedBy<std::exception>(
            id, "setBackgroundColor", false,
            [&] {
                generator.setSceneBackgroundColor(
                    rigo::Color<vd_math::comp_trace::Numeric>(rgba[0], rgba[1], rgba[2], rgba[3]));
            },
            "setSceneBackgroundColor");
        KEL_FUZZ_REQUIRE(payload == expected, "the colour is written as " + payload.dump() + ", not " + expected);
        break;
    }
    default: {
        const bool on = input.ConsumeBool();
        const char* const state = on ? "on" : "off";
        const auto expectSwitch = [&](const char* name, const std::function<void()>& command) {
            KEL_FUZZ_REQUIRE(publishedBy<std::exception>(id, name, false, command, name) == state, name);
        };
        expectSwitch("regionZoom", [&] { generator.zoomToRegion(on); });
        expectSwitch("setFramesVisibility", [&] { generator.displayFrames(on); });
        expectSwitch("activateSalientFeatureSelection", [&] { generator.activateSalientFeatureSelectionMode(on); });
        KEL_FUZZ_REQUIRE(publishedBy<std::exception>(
                             id, "fitView", false, [&] { generator.fitView(); }, "fitView") == "fitView",
                         "fitView");
        KEL_FUZZ_REQUIRE(publishedBy<std::exception>(
                             id, "clearErrors", false, [&] { generator.clearErrors(); }, "clearErrors") == "",
                         "clearErrors");
        break;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    zk::filesystem::set_install_path(u"" KEL_SOURCE_DIR);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    tolvar::loopback::reset();
    std::string id = input.ConsumeRandomLengthString(16);
    if (!isUtf8(id)) {
        bool refused = false;
        try {
            HoopsSceneGenerator refusedGenerator(id);
        } catch (const std::invalid_argument&) {
            refused = true;
        }
        KEL_FUZZ_REQUIRE(refused, "a generator took the id " + hexBytes(id));
        KEL_FUZZ_REQUIRE(tolvar::loopback::createdStreams().empty(), "a refused generator created its stream");
        id = "g";
    }
    HoopsSceneGenerator generator(id);

    // The handshake names the generator's own "initialized" channel.
    generator.initializeScene();
    tolvar::loopback::emit(kel::gui::app::clientCommandChannel(id, "ready"), "{}");
    const nlohmann::json sendMessage = publishedBy<std::exception>(
        id, "sendMessage", false, [&] { generator.initializeScene(); }, "initializeScene once initialised");
    KEL_FUZZ_REQUIRE(sendMessage == kel::gui::app::clientCommandChannel(id, "initialized"),
                     "sendMessage names " + sendMessage.dump());

    while (input.remaining_bytes() > 0) {
        runCommand(generator, id, input);
    }
    kel::fuzz::requirePublishedJson();
    KEL_FUZZ_REQUIRE(tolvar::loopback::callbackErrors().empty(),
                     "a handler failed: " + tolvar::loopback::callbackErrors().front());
    return 0;
}
