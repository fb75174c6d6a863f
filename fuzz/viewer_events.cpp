// viewer_events.cpp - the viewer's events, with payloads of any bytes and on channels of any name,
// delivered to a live generator and scene tree while the host edits and pushes.
//
// A generator, a scene tree holding one renderable and two renderables of the host's own go
// through the host's calls and the viewer's events in the order the input gives. The host's calls
// include frame and colour edits, pushes through the generator and the tree, and new renderables
// for the tree. The viewer's events are "ready", "initialized", "selectedFeature", the tree's
// "clearedScene" answer, a made-up event on the generator's channels and a channel of any bytes;
// besides, a viewer on the messaging thread answers "sendMessage" with "initialized" and
// "clearScene" with "clearedScene", as the real one does, so that those answers (and the pushes
// they make) run while the host goes on. Whatever arrives: a "selectedFeature" either calls the
// host's callback with the feature's name, decoded from UTF-8, or fails with one of the JSON
// library's documented errors into the bus; no other handler fails; every payload published is
// valid UTF-8 JSON; and the stream carries only the framed empty model and model buffers that
// parse. At the end the viewer goes through the handshake once more, and then every renderable
// the host pushed has reached the viewer, and the viewer's last buffer of each renderable that did
// not change after the host's last push of it is that renderable's current buffer.
#include "support/FuzzCheck.hpp"
#include "support/JsonChecks.hpp"
#include "support/ReferenceUtf.hpp"

#include <kel/gui/app/HoopsRenderable.hpp>
#include <kel/gui/app/HoopsSceneGenerator.hpp>
#include <kel/gui/app/ViewerChannels.hpp>
#include <kel/gui/app/VirtualSceneGraph.hpp>

#include <rigo/SimpleVisualProperties.hpp>
#include <rigo/geom/MeshGeometry.hpp>
#include <tolvar/loopback.hpp>
#include <zk/filesystem/InstallPath.hpp>
#include <zk/string/Utf.hpp>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace ref = kel::fuzz::reference;
using kel::fuzz::hexBytes;
using kel::gui::app::clientCommandChannel;
using kel::gui::app::clearedSceneResponseChannel;
using kel::gui::app::serverCommandChannel;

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

// One triangle whose surface carries `name`, which tells the renderables' buffers apart.
std::unique_ptr<rigo::geom::MeshGeometry> triangleNamed(const std::string& name)
{
    using Vector = spat3d::Vector3_T<vd_math::comp_trace::Traced>;
    std::vector<rigo::geom::MeshSurface> surfaces;
    surfaces.push_back({{zk::string::utf8_to_utf16(name), Vector(0, 0, 0), u"c", Vector(0, 0, 1), u"n"},
                        rigo::geom::PolygonSet({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}, {{0, 1, 2}}, {})});
    return std::make_unique<rigo::geom::MeshGeometry>(std::move(surfaces));
}

// The viewer's answers on the messaging thread: "initialized" to "sendMessage", "clearedScene" to
// "clearScene", on the channel the command names. A payload the library did not write (the input
// may emit on these channels too) is not answered.
class AnsweringViewer {
public:
    AnsweringViewer()
    {
        answer("sendMessage", clientCommandChannel(generatorId, "initialized"));
        answer("clearScene", clearedSceneResponseChannel(treeName));
    }

private:
    void answer(const std::string& command, const std::string& channel)
    {
        mSubscriptions.push_back(mService
                                     ->subscribe(serverCommandChannel(generatorId, command),
                                                 [channel](const tolvar::message_service::JsonMessage& message) {
                                                     const nlohmann::json named =
                                                         nlohmann::json::parse(message.payload().data(),
                                                                               message.payload().data() +
                                                                                   message.payload().size(),
                                                                               nullptr, false);
                                                     if (named.is_string() && named.get<std::string>() == channel) {
                                                         tolvar::loopback::emit(channel, "{}");
                                                     }
                                                 })
                                     .get());
    }

    std::shared_ptr<tolvar::message_service::MessageService> mService =
        tolvar::message_service::createMessageService("AnsweringViewer", {}).get();
    std::vector<std::shared_ptr<tolvar::message_service::Subscription>> mSubscriptions;
};

// A renderable the host made, and what the host did with it.
struct HostRenderable {
    std::shared_ptr<kel::gui::app::Renderable> renderable;
    std::string name;
    std::vector<dax::NqId> frames;
    bool pushed = false;
    bool changedSincePush = false;
};

class Session {
public:
    Session()
        : mGenerator(std::make_shared<kel::gui::app::HoopsSceneGenerator>(generatorId))
        , mTree(treeName, mGenerator)
    {
        attachTreeRenderable();
        for (const char* name : {"host0", "host1"}) {
            mRenderables.push_back({mGenerator->createRenderable(0, triangleNamed(name).get(), {}), name, {}});
        }
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void step(FuzzedDataProvider& input)
    {
        switch (input.ConsumeIntegralInRange<int>(0, 15)) {
        case 0: mGenerator->initializeScene(); break;
        case 1: {
            const bool clearFirst = input.ConsumeBool();
            mTree.pushToRealScene(clearFirst);
            if (!clearFirst) {
                pushed(mRenderables[mTreeRenderable]);
            }
            break;
        }
        case 2:
            mTree.invokeOnSelectedFeature(
                [features = mFeatures](std::u16string name) { features->add(std::move(name)); });
            mSelecting = true;
            break;
        case 3: attachTreeRenderable(); break;
        case 4: emit(clientCommandChannel(generatorId, "ready"), input); break;
        case 5: emit(clientCommandChannel(generatorId, "initialized"), input); break;
        case 6: emitSelectedFeature(input); break;
        case 7: emit(clearedSceneResponseChannel(treeName), input); break;
        case 8: emit(clientCommandChannel(generatorId, input.ConsumeRandomLengthString(16)), input); break;
        case 9: emit(input.ConsumeRandomLengthString(64), input); break;
        case 10: {
            HostRenderable& host = mRenderables[input.ConsumeBool() ? 1 : 2];
            mGenerator->pushToScene(0, host.renderable, {});
            pushed(host);
            break;
        }
        case 11:
            mTree.pushToRealScene_();
            pushed(mRenderables[mTreeRenderable]);
            break;
        default: edit(chosen(input), input); break;
        }
        KEL_FUZZ_REQUIRE(tolvar::loopback::callbackErrors().size() == mExpectedErrors,
                         "a handler failed: " + tolvar::loopback::callbackErrors().back());
    }

    // The viewer goes through the handshake once more; then every renderable the host pushed has
    // reached it, and its last buffer of each renderable unchanged since the host's last push is
    // that renderable's current buffer.
    void checkEveryPushReachedTheViewer()
    {
        mGenerator->initializeScene();
        tolvar::loopback::emit(clientCommandChannel(generatorId, "ready"), "{}");
        tolvar::loopback::waitUntilDelivered();
        const std::string framedEmptyModel(kel::gui::app::HoopsSceneGenerator::mEmptyStreamCacheData.begin(),
                                           kel::gui::app::HoopsSceneGenerator::mEmptyStreamCacheData.end());
        std::map<std::string, std::string> lastBuffers;
        for (const std::string& sent : tolvar::loopback::streamed(std::string("SceneGraphStream") + generatorId)) {
            if (sent != framedEmptyModel) {
                const nlohmann::json buffer = kel::fuzz::parseJson(sent, "a model buffer on the stream");
                lastBuffers[buffer.at("roots").at(0).at("surfaces").at(0).at("name").get<std::string>()] = sent;
            }
        }
        for (const HostRenderable& host : mRenderables) {
            if (!host.pushed) {
                continue;
            }
            const auto last = lastBuffers.find(host.name);
            KEL_FUZZ_REQUIRE(last != lastBuffers.end(), host.name + " was pushed but never reached the viewer");
            if (!host.changedSincePush) {
                const std::string& current =
                    std::dynamic_pointer_cast<kel::gui::app::HoopsRenderable>(host.renderable)->getMeshDataBuffer();
                KEL_FUZZ_REQUIRE(last->second == current,
                                 "the viewer's last buffer of " + host.name + " is not its current one");
            }
        }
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
    void attachTreeRenderable()
    {
        const std::string name = "tree" + std::to_string(mRenderables.size());
        mTree.createRenderable(0, triangleNamed(name).get(), {});
        mTreeRenderable = mRenderables.size();
        mRenderables.push_back({mTree.getRenderable(0), name, {}});
    }

    static void pushed(HostRenderable& host)
    {
        host.pushed = true;
        host.changedSincePush = false;
    }

    // The tree's renderable or one of the host's two.
    HostRenderable& chosen(FuzzedDataProvider& input)
    {
        const int which = input.ConsumeIntegralInRange<int>(0, 2);
        return mRenderables[which == 0 ? mTreeRenderable : static_cast<std::size_t>(which)];
    }

    // A frame added, changed or removed, or a new colour: the host's edits, which the messaging
    // thread's pushes may meet half-way.
    static void edit(HostRenderable& host, FuzzedDataProvider& input)
    {
        kel::gui::app::Renderable& renderable = *host.renderable;
        switch (input.ConsumeIntegralInRange<int>(0, 3)) {
        case 0: {
            const bool referenceFrame = input.ConsumeBool();
            const bool publish = input.ConsumeBool();
            host.frames.push_back(renderable.addFrame(rigo::FrameSpec(referenceFrame), publish));
            break;
        }
        case 1:
            if (host.frames.empty()) {
                return;
            }
            renderable.removeFrame(host.frames.back());
            host.frames.pop_back();
            break;
        case 2: {
            if (host.frames.empty()) {
                return;
            }
            const std::string name = "f" + std::to_string(input.ConsumeIntegral<std::uint8_t>());
            const bool publish = input.ConsumeBool();
            renderable.updateFrame(host.frames.front(), rigo::FrameSpec(true).setName(zk::string::utf8_to_utf16(name)),
                                   publish);
            break;
        }
        default: {
            const double red = input.ConsumeIntegral<std::uint8_t>() / 255.0;
            renderable.applyVisualProperties(rigo::SimpleVisualProperties({red, 0.5, 0.5, 1.0}), {});
            break;
        }
        }
        host.changedSincePush = true;
    }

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

    // First, so that its answers stop only after the generator and the tree have gone.
    AnsweringViewer mViewer;
    std::shared_ptr<kel::gui::app::HoopsSceneGenerator> mGenerator;
    kel::gui::app::VirtualSceneGraph mTree;
    // Every renderable made, the tree's replaced ones too; the tree holds mRenderables[mTreeRenderable].
    std::vector<HostRenderable> mRenderables;
    std::size_t mTreeRenderable = 0;
    std::shared_ptr<SelectedFeatures> mFeatures = std::make_shared<SelectedFeatures>();
    bool mSelecting = false;
    std::size_t mExpectedErrors = 0;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    zk::filesystem::set_install_path(u"" KEL_SOURCE_DIR);
    // The model buffer reports its time and size on standard output; the runs need none of it.
    std::cout.setstate(std::ios::failbit);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    tolvar::loopback::reset();
    {
        Session session;
        while (input.remaining_bytes() > 0) {
            session.step(input);
        }
        tolvar::loopback::waitUntilDelivered();
        session.checkTraffic();
        session.checkEveryPushReachedTheViewer();
        session.checkTraffic();
    }
    return 0;
}
