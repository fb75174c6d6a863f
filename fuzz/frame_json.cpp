// frame_json.cpp - frame ids and names of any bytes through the frame commands and the model buffer.
//
// A renderable whose one surface has a name of any UTF-16 units gets frames under ids of any bytes,
// with names and feature names of any units; each frame is published with "updateFrame", one more
// is added and published with "addFrames", the model buffer is written, and every frame is removed
// again with "removeFrame". Every text published or written must parse as UTF-8 JSON, and each id
// must read the same everywhere: its bytes decoded leniently (a byte that begins no well-formed
// sequence as U+FFFD), each name its units in UTF-8 with unpaired surrogates as U+FFFD. The
// frames' translations and the colour are doubles of any bits, each written as a number that reads
// back to the same double, or as "NaN", "Infinity" or "-Infinity".
#include "support/FuzzCheck.hpp"
#include "support/FuzzInput.hpp"
#include "support/JsonChecks.hpp"
#include "support/ReferenceUtf.hpp"

#include <kel/gui/app/HoopsRenderable.hpp>

#include <rigo/FrameSpec.hpp>
#include <rigo/SimpleVisualProperties.hpp>
#include <rigo/Solid.hpp>
#include <rigo/geom/MeshGeometry.hpp>
#include <tolvar/loopback.hpp>

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace ref = kel::fuzz::reference;
using kel::fuzz::hexBytes;
using kel::fuzz::member;
using kel::fuzz::parseJson;
using kel::fuzz::parseJsonString;

constexpr std::size_t maxFrames = 4;
constexpr std::size_t maxIdBytes = 24;
constexpr std::size_t maxNameUnits = 24;

using Vector = spat3d::Vector3_T<vd_math::comp_trace::Traced>;

struct ExpectedFrame {
    dax::NqId id;
    rigo::FrameSpec spec;
    std::array<double, 3> translation{};
};

// A double as the model writes it: a number that reads back to it, or the string of a value that
// JSON numbers cannot hold.
void checkNumber(const nlohmann::json& written, double value, const std::string& where)
{
    if (std::isnan(value)) {
        KEL_FUZZ_REQUIRE(written == "NaN", where + " is written as " + written.dump());
    } else if (std::isinf(value)) {
        KEL_FUZZ_REQUIRE(written == (value > 0 ? "Infinity" : "-Infinity"), where + " is written as " + written.dump());
    } else {
        KEL_FUZZ_REQUIRE(written.is_number() && written.get<double>() == value,
                         where + " is written as " + written.dump() + ", not " + std::to_string(value));
    }
}

std::array<double, 3> consumeTranslation(FuzzedDataProvider& input)
{
    std::array<double, 3> xyz{};
    for (double& value : xyz) {
        value = input.ConsumeFloatingPoint<double>();
    }
    return xyz;
}

std::string idText(const dax::NqId& id)
{
    return ref::utf16ToUtf8Replacing(ref::utf8ToUtf16Replacing(std::string(id.data(), id.size())));
}

std::string nameText(const std::u16string& name)
{
    return ref::utf16ToUtf8Replacing(name);
}

// A frame object of a model text against the frame it was made from.
void checkFrame(const nlohmann::json& frame, const ExpectedFrame& expected, const std::string& where)
{
    const std::string id = member(frame, "id").get<std::string>();
    KEL_FUZZ_REQUIRE(id == idText(expected.id),
                     where + ": the id " + hexBytes(std::string(expected.id.data(), expected.id.size())) +
                         " is written as " + hexBytes(id) + ", not " + hexBytes(idText(expected.id)));
    KEL_FUZZ_REQUIRE(member(frame, "name") == nameText(expected.spec.name()), where + ": the frame's name");
    KEL_FUZZ_REQUIRE(member(frame, "originFeatureName") == nameText(expected.spec.originFeatureName()),
                     where + ": the frame's origin feature name");
    const nlohmann::json& translation = member(member(frame, "toRefTransform"), "translation");
    checkNumber(member(translation, "x"), expected.translation[0], where + ": the translation's x");
    checkNumber(member(translation, "y"), expected.translation[1], where + ": the translation's y");
    checkNumber(member(translation, "z"), expected.translation[2], where + ": the translation's z");
}

// The one frame of the one-frame model that a frame command publishes last.
nlohmann::json lastFrameModel(const char* command)
{
    const auto published = tolvar::loopback::published();
    KEL_FUZZ_REQUIRE(!published.empty() && published.back().channel.ends_with(command),
                     std::string("no \"") + command + "\" was published");
    const nlohmann::json model = parseJson(published.back().payload, command);
    const nlohmann::json& roots = member(model, "roots");
    KEL_FUZZ_REQUIRE(roots.size() == 1, std::string(command) + " carries " + std::to_string(roots.size()) + " roots");
    return roots.at(0);
}

rigo::geom::MeshGeometry oneTriangle(std::u16string name)
{
    std::vector<rigo::geom::MeshSurface> surfaces;
    surfaces.push_back({{std::move(name), Vector(0, 0, 0), u"c", Vector(0, 0, 1), u"n"},
                        rigo::geom::PolygonSet({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}, {{0, 1, 2}}, {})});
    return rigo::geom::MeshGeometry(std::move(surfaces));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    // The model buffer reports its time and size on standard output; the runs need none of it.
    std::cout.setstate(std::ios::failbit);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    tolvar::loopback::reset();
    const std::u16string surfaceName = kel::fuzz::consumeUnits(input, maxNameUnits);
    const rigo::geom::MeshGeometry geometry = oneTriangle(surfaceName);
    const std::shared_ptr<const rigo::geom::Geometry> borrowed(std::shared_ptr<void>(), &geometry);
    kel::gui::app::HoopsRenderable renderable("g", rigo::geom::getTriangulatedBrep(borrowed), {});

    std::vector<ExpectedFrame> frames;
    const std::size_t count = input.ConsumeIntegralInRange<std::size_t>(1, maxFrames);
    for (std::size_t k = 0; k < count; ++k) {
        const dax::NqId id(input.ConsumeRandomLengthString(maxIdBytes));
        rigo::FrameSpec spec(true);
        spec.setName(kel::fuzz::consumeUnits(input, maxNameUnits));
        spec.setOriginFeatureName(kel::fuzz::consumeUnits(input, maxNameUnits));
        const std::array<double, 3> translation = consumeTranslation(input);
        spec.setFrameToRefTransform({{}, Vector(translation[0], translation[1], translation[2])});
        if (id.empty() || id == rigo::Solid::framePortId()) {
            bool refused = false;
            try {
                renderable.addFrame(id, spec, false);
            } catch (const std::invalid_argument&) {
                refused = true;
            }
            KEL_FUZZ_REQUIRE(refused, "the id " + hexBytes(std::string(id.data(), id.size())) + " was taken");
            continue;
        }
        renderable.addFrame(id, spec, false);
        const auto held =
            std::find_if(frames.begin(), frames.end(), [&](const ExpectedFrame& f) { return f.id == id; });
        if (held == frames.end()) {
            frames.push_back({id, spec, translation});
        } else {
            *held = {id, spec, translation}; // given ids replace
        }
        renderable.updateFrame(id, spec, true);
        checkFrame(lastFrameModel("/updateFrame"), {id, spec, translation}, "updateFrame");
    }

    rigo::FrameSpec added(true);
    added.setName(kel::fuzz::consumeUnits(input, maxNameUnits));
    const dax::NqId addedId = renderable.addFrame(added, true);
    checkFrame(lastFrameModel("/addFrames"), {addedId, added, {}}, "addFrames");
    frames.push_back({addedId, added, {}});

    std::array<double, 4> rgba{};
    for (double& value : rgba) {
        value = input.ConsumeFloatingPoint<double>();
    }
    using Traced = vd_math::comp_trace::Traced;
    renderable.applyVisualProperties(rigo::SimpleVisualProperties(rigo::Color<Traced>(Traced(rgba[0]), Traced(rgba[1]),
                                                                                      Traced(rgba[2]),
                                                                                      Traced(rgba[3]))),
                                     {});

    const nlohmann::json buffer = parseJson(renderable.getMeshDataBuffer(), "the model buffer");
    const nlohmann::json& root = member(buffer, "roots").at(0);
    KEL_FUZZ_REQUIRE(member(member(root, "surfaces").at(0), "name") == nameText(surfaceName), "the surface's name");
    const nlohmann::json& color = member(root, "color");
    checkNumber(member(color, "r"), rgba[0], "the colour's red");
    checkNumber(member(color, "g"), rgba[1], "the colour's green");
    checkNumber(member(color, "b"), rgba[2], "the colour's blue");
    checkNumber(member(color, "a"), rgba[3], "the colour's alpha");
    const nlohmann::json& written = member(root, "frames");
    KEL_FUZZ_REQUIRE(written.size() == frames.size() + 1,
                     "the model buffer holds " + std::to_string(written.size()) + " frames");
    KEL_FUZZ_REQUIRE(member(written.at(0), "id") == "Port", "the port frame comes first");
    for (std::size_t k = 0; k < frames.size(); ++k) {
        checkFrame(written.at(k + 1), frames[k], "the model buffer");
    }

    for (const ExpectedFrame& frame : frames) {
        renderable.removeFrame(frame.id);
        const tolvar::loopback::Message removed = tolvar::loopback::published().back();
        KEL_FUZZ_REQUIRE(removed.channel.ends_with("/removeFrame"), "no \"removeFrame\" was published");
        const std::string id = parseJsonString(removed.payload, "removeFrame");
        KEL_FUZZ_REQUIRE(id == idText(frame.id),
                         "removeFrame names " + hexBytes(id) + ", not " + hexBytes(idText(frame.id)));
    }
    kel::fuzz::requirePublishedJson();
    return 0;
}
