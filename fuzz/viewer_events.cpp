// viewer_events.cpp - the viewer's events, with payloads of any bytes and on channels of any name,
// delivered to a live generator and scene tree.
//
// A generator and a scene tree holding one renderable go through the host's calls and the
// viewer's events in the order the input gives. The viewer's events are "ready", "initialized",
// "selectedFeature", the tree's "clearedScene" answer, a made-up event on the generator's
// channels and a channel of any bytes. Whatever arrives: a "selectedFeature" either calls the
// host's callback with the feature's name, decoded from UTF-8, or fails with one of the JSON
// library's documented errors into the bus; no other handler fails; every payload published is
// valid UTF-8 JSON; and the stream carries only the framed empty model and model buffers that
// parse.
#include "support/FuzzCheck.hpp"
#include "support/JsonChecks.hpp"
#include "support/ReferenceUtf.hpp"

#include <kel/gui/app/HoopsSceneGenerator.hpp>
#include <kel/gui/app/ViewerChannels.hpp>
#include <kel/gui/app/VirtualSceneGraph.hpp>

#include <rigo/geom/MeshGeometry.hpp>
#include <tolvar/loopback.hpp>
#include <zk/filesystem/InstallPath.hpp>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace ref = kel::fuzz::reference;
using kel::fuzz::hexBytes;
using kel::gui::app::clientCommandChannel;

constexpr const char* generatorId = "g";
constexpr const char* treeName = "tree";
constexpr std::size_t maxPayloadBytes = 1024;

// The feature names the host's callback received, from the messaging thread.
class SelectedFeatures {
public:
    void add(std::u16string name)
    {
        const std::lock_guard lock(mMutex);
        mNames.push_back(std::move(name));
    }
    std::vector<std::u16string> names() const
    {
        const std::lock_guard lock(mMutex);
        return mNames;
    }

private:
    mutable std::mutex mMutex;
    std::vector<std::u16string> mNames;
};

// What the generator must make of a "selectedFeature" payload: the feature's name, or the start
// of the JSON library's error.
struct SelectedOutcome {
    std::optional<std::u16string> name;
    std::string errorStart;
};

SelectedOutcome selectedOutcome(const std::string& payload)
{
    nlohmann::json event;
    try {
        event = nlohmann::json::parse(payload);
    } catch (const nlohmann::json::parse_error&) {
        return {std::nullopt, "[json.exception.parse_error."};
    } catch (const nlohmann::json::out_of_range&) {
        // A number too large for a double ("1e999").
        return {std::nullopt, "[json.exception.out_of_range.406]"};
    }
    if (event.is_null()) {
        event = nlohmann::json::object();
    }
    if (!event.is_object()) {
        return {std::nullopt, "[json.exception.type_error.305] cannot use operator[] with a string argument with "};
    }
    const auto feature = event.find("feature");
    if (feature == event.end() || !feature->is_string()) {
        return {std::nullopt, "[json.exception.type_error.302] type must be string, but is "};
    }
    const ref::StrictUtf16 name = ref::utf8ToUtf16(feature->get<std::string>());
    KEL_FUZZ_REQUIRE(name.text.has_value(), "the JSON library let through a string that is not UTF-8");
    return {name.text, {}};
}

class Session {
public:
    explicit Session(const rigo::geom::Geometry& geometry)
        : mGenerator(std::make_shared<kel::gui::app::HoopsSceneGenerator>(generatorId))
        , mTree(treeName, mGenerator)
        , mGeometry(geometry)
    {
        mTree.createRenderable(0, &mGeometry, {});
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void step(FuzzedDataProvider& input)
    {
        switch (input.ConsumeIntegralInRange<int>(0, 9)) {
        case 0: mGenerator->initializeScene(); break;
        case 1: mTree.pushToRealScene(input.ConsumeBool()); break;
        case 2:
            mTree.invokeOnSelectedFeature(
                [features = mFeatures](std::u16string name) { features->add(std::move(name)); });
            mSelecting = true;
            break;
        case 3: mTree.createRenderable(0, &mGeometry, {}); break;
        case 4: emit(clientCommandChannel(generatorId, "ready"), input); break;
        case 5: emit(clientCommandChannel(generatorId, "initialized"), input); break;
        case 6: emitSelectedFeature(input); break;
        case 7: emit(kel::gui::app::clearedSceneResponseChannel(treeName), input); break;
        case 8: emit(clientCommandChannel(generatorId, input.ConsumeRandomLengthString(16)), input); break;
        default: emit(input.ConsumeRandomLengthString(64), input); break;
        }
        KEL_FUZZ_REQUIRE(tolvar::loopback::callbackErrors().size() == mExpectedErrors,
                         "a handler failed: " + tolvar::loopback::callbackErrors().back());
    }

    void checkTraffic() const
    {
        kel::fuzz::requirePublishedJson();
        const std::string framedEmptyModel(kel::gui::app::HoopsSceneGenerator::mEmptyStreamCacheData.begin(),
                                           kel::gui::app::HoopsSceneGenerator::mEmptyStreamCacheData.end());
        for (const std::string& sent : tolvar::loopback::streamed(std::string("SceneGraphStream") + generatorId)) {
            if (sent != framedEmptyModel) {
                (void)kel::fuzz::parseJson(sent, "a model buffer on the stream");
            }
        }
    }

private:
    void emit(const std::string& channel, FuzzedDataProvider& input)
    {
        tolvar::loopback::emit(channel, input.ConsumeRandomLengthString(maxPayloadBytes));
    }

    void emitSelectedFeature(FuzzedDataProvider& input)
    {
        const std::string payload = input.ConsumeRandomLengthString(maxPayloadBytes);
        const std::size_t namesBefore = mFeatures->names().size();
        tolvar::loopback::emit(clientCommandChannel(generatorId, "selectedFeature"), payload);
        if (!mSelecting) {
            return;
        }
        const SelectedOutcome expected = selectedOutcome(payload);
        const std::vector<std::u16string> names = mFeatures->names();
        if (expected.name) {
            KEL_FUZZ_REQUIRE(names.size() == namesBefore + 1 && names.back() == *expected.name,
                             "selectedFeature " + hexBytes(payload) + " did not call back with its feature");
            return;
        }
        ++mExpectedErrors;
        const std::vector<std::string> errors = tolvar::loopback::callbackErrors();
        KEL_FUZZ_REQUIRE(names.size() == namesBefore, "selectedFeature " + hexBytes(payload) + " called back");
        KEL_FUZZ_REQUIRE(errors.size() == mExpectedErrors && errors.back().starts_with(expected.errorStart),
                         "selectedFeature " + hexBytes(payload) + " should fail with \"" + expected.errorStart +
                             "...\", failed with " +
                             (errors.size() == mExpectedErrors ? "\"" + errors.back() + "\"" : "nothing"));
    }

    std::shared_ptr<kel::gui::app::HoopsSceneGenerator> mGenerator;
    kel::gui::app::VirtualSceneGraph mTree;
    const rigo::geom::Geometry& mGeometry;
    std::shared_ptr<SelectedFeatures> mFeatures = std::make_shared<SelectedFeatures>();
    bool mSelecting = false;
    std::size_t mExpectedErrors = 0;
};

std::unique_ptr<rigo::geom::MeshGeometry> triangle;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    zk::filesystem::set_install_path(u"" KEL_SOURCE_DIR);
    // The model buffer reports its time and size on standard output; the runs need none of it.
    std::cout.setstate(std::ios::failbit);
    using Vector = spat3d::Vector3_T<vd_math::comp_trace::Traced>;
    std::vector<rigo::geom::MeshSurface> surfaces;
    surfaces.push_back({{u"top", Vector(0, 0, 0), u"c", Vector(0, 0, 1), u"n"},
                        rigo::geom::PolygonSet({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}, {{0, 1, 2}}, {})});
    triangle = std::make_unique<rigo::geom::MeshGeometry>(std::move(surfaces));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    tolvar::loopback::reset();
    {
        Session session(*triangle);
        while (input.remaining_bytes() > 0) {
            session.step(input);
        }
        tolvar::loopback::waitUntilDelivered();
        session.checkTraffic();
    }
    return 0;
}
