// frame_json.cpp - frame ids and names of any bytes through the frame commands and the model buffer.
//
// A renderable whose one surface has a name of any UTF-16 units gets frames under ids of any bytes,
// with names and feature names of any units; each frame is published with "updateFrame", one more
// is added and published with "addFrames", the model buffer is written, and every frame is removed
// again with "removeFrame". Every text published or written must parse as UTF-8 JSON, and each id
// must read the same everywhere: its bytes decoded leniently (a byte that begins no well-formed
// sequence as U+FFFD), each name its units in UTF-8 with unpaired surrogates as U+FFFD.
#include "support/FuzzCheck.hpp"
#include "support/FuzzInput.hpp"
#include "support/JsonChecks.hpp"
#include "support/ReferenceUtf.hpp"

#include <kel/gui/app/HoopsRenderable.hpp>

#include <rigo/FrameDefinition.hpp>
#include <rigo/Solid.hpp>
#include <rigo/geom/MeshGeometry.hpp>
#include <tolvar/loopback.hpp>

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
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

struct ExpectedFrame {
    dax::NqId id;
    rigo::FrameSpec spec;
};

std::string idText(const dax::NqId& id)
{
    return ref::utf16ToUtf8Replacing(ref::utf8ToUtf16Replacing(std::string(id.data(), id.size())));
}

std::string nameText(const std::u16string& name) { return ref::utf16ToUtf8Replacing(name); }

// A frame object of a model text against the frame it was made from.
void checkFrame(const nlohmann::json& frame, const ExpectedFrame& expected, const std::string& where)
{
    const std::string id = member(frame, "id").get<std::string>();
    KEL_FUZZ_REQUIRE(id == idText(expected.id), where + ": the id " + hexBytes(std::string(expected.id.data(), expected.id.size())) +
                                                   " is written as " + hexBytes(id) + ", not " + hexBytes(idText(expected.id)));
    KEL_FUZZ_REQUIRE(member(frame, "name") == nameText(expected.spec.name()), where + ": the frame's name");
    KEL_FUZZ_REQUIRE(member(frame, "originFeatureName") == nameText(expected.spec.originFeatureName()),
                     where + ": the frame's origin feature name");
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
    using Vector = spat3d::Vector3_T<vd_math::comp_trace::Traced>;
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
        const auto held = std::find_if(frames.begin(), frames.end(), [&](const ExpectedFrame& f) { return f.id == id; });
        if (held == frames.end()) {
            frames.push_back({id, spec});
        } else {
            held->spec = spec; // given ids replace
        }
        renderable.updateFrame(id, spec, true);
        checkFrame(lastFrameModel("/updateFrame"), {id, spec}, "updateFrame");
    }

    rigo::FrameSpec added(true);
    added.setName(kel::fuzz::consumeUnits(input, maxNameUnits));
    const dax::NqId addedId = renderable.addFrame(added, true);
    checkFrame(lastFrameModel("/addFrames"), {addedId, added}, "addFrames");
    frames.push_back({addedId, added});

    const nlohmann::json buffer = parseJson(renderable.getMeshDataBuffer(), "the model buffer");
    const nlohmann::json& root = member(buffer, "roots").at(0);
    KEL_FUZZ_REQUIRE(member(member(root, "surfaces").at(0), "name") == nameText(surfaceName), "the surface's name");
    const nlohmann::json& written = member(root, "frames");
    KEL_FUZZ_REQUIRE(written.size() == frames.size() + 1, "the model buffer holds " + std::to_string(written.size()) + " frames");
    KEL_FUZZ_REQUIRE(member(written.at(0), "id") == "Port", "the port frame comes first");
    for (std::size_t k = 0; k < frames.size(); ++k) {
        checkFrame(written.at(k + 1), frames[k], "the model buffer");
    }

    for (const ExpectedFrame& frame : frames) {
        renderable.removeFrame(frame.id);
        const tolvar::loopback::Message removed = tolvar::loopback::published().back();
        KEL_FUZZ_REQUIRE(removed.channel.ends_with("/removeFrame"), "no \"removeFrame\" was published");
        const std::string id = parseJsonString(removed.payload, "removeFrame");
        KEL_FUZZ_REQUIRE(id == idText(frame.id), "removeFrame names " + hexBytes(id) + ", not " + hexBytes(idText(frame.id)));
    }
    kel::fuzz::requirePublishedJson();
    return 0;
}
