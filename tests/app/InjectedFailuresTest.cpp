// InjectedFailuresTest.cpp - the loopback's injected send and subscription failures met by every
// command, push and viewer event, before "ready", between "ready" and "initialized", and after.
//
// Each case prepares a session (a generator, a scene tree answering on its response channel, a
// selection callback, a renderable of the tree and one of the host's, both pushed), makes the next
// send or subscription fail or be cancelled, and runs one call or event. Then:
// - a call that sends or subscribes raises the injected error; an event's handler hands it to the
//   messaging library; a call or event that does neither leaves the fault pending;
// - a call that raised left the subscriptions, the kept texts and the stream as they were;
// - once the viewer has gone through "ready" and "initialized" again, each renderable's last buffer
//   on the stream is its kept text, every payload is JSON and every subscription is in place.
#include "GeneratorFixture.hpp"

#include <kel/gui/app/HoopsRenderable.hpp>
#include <kel/gui/app/VirtualSceneGraph.hpp>

#include <rigo/SimpleVisualProperties.hpp>
#include <rigo/geom/MeshGeometry.hpp>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <array>
#include <atomic>
#include <cctype>
#include <functional>
#include <map>
#include <stdexcept>

namespace kel::gui::app::testing {
namespace {

using Json = nlohmann::json;
using tolvar::loopback::Operation;

constexpr const char* generatorId = "g";
constexpr const char* treeName = "tree";

std::string eventChannel(const std::string& event)
{
    return clientCommandChannel(generatorId, event);
}

std::vector<std::string> streamed()
{
    return tolvar::loopback::streamed(std::string("SceneGraphStream") + generatorId);
}

enum class Phase { waiting, ready, initialised };
constexpr std::array phases = {Phase::waiting, Phase::ready, Phase::initialised};

const char* nameOf(Phase phase)
{
    switch (phase) {
    case Phase::waiting: return "before ready";
    case Phase::ready: return "between ready and initialized";
    case Phase::initialised: return "after initialized";
    }
    return "";
}

std::unique_ptr<rigo::geom::MeshGeometry> triangleNamed(const std::u16string& name)
{
    using Vector = spat3d::Vector3_T<vd_math::comp_trace::Traced>;
    std::vector<rigo::geom::MeshSurface> surfaces;
    surfaces.push_back({{name, Vector(0.0, 0.0, 0.0), u"c", Vector(0.0, 0.0, 1.0), u"n"},
                        rigo::geom::PolygonSet({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}, {{0, 1, 2}}, {})});
    return std::make_unique<rigo::geom::MeshGeometry>(std::move(surfaces));
}

// The generator, the tree and the two renderables of one case.
struct Session {
    explicit Session(Phase phase)
    {
        tree.createRenderable(0, treeGeometry.get(), {});
        treePart = std::dynamic_pointer_cast<HoopsRenderable>(tree.getRenderable(0));
        hostPart = std::dynamic_pointer_cast<HoopsRenderable>(generator->createRenderable(0, hostGeometry.get(), {}));
        frame = hostPart->addFrame(rigo::FrameSpec(true), false);
        generator->initializeScene();
        tree.pushToRealScene(true);
        generator->invokeOnSelectedFeature([this](std::u16string) { ++selected; });
        generator->pushToScene(0, hostPart, {});
        tree.pushToRealScene_();
        if (phase != Phase::waiting) {
            tolvar::loopback::emit(eventChannel("ready"), "{}");
        }
        if (phase == Phase::initialised) {
            tolvar::loopback::emit(eventChannel("initialized"), "{}");
        }
    }

    [[nodiscard]] std::vector<std::string> channels() const
    {
        return {eventChannel("ready"), eventChannel("initialized"), eventChannel("selectedFeature"),
                clearedSceneResponseChannel(treeName)};
    }

    // What a call that raised must leave as it was.
    struct State {
        std::vector<std::size_t> subscribers;
        std::shared_ptr<const std::string> treeText;
        std::shared_ptr<const std::string> hostText;
        std::size_t streamed = 0;
        friend bool operator==(const State&, const State&) = default;
    };
    [[nodiscard]] State state() const
    {
        State now{{}, treePart->sharedMeshDataBuffer(), hostPart->sharedMeshDataBuffer(), streamed().size()};
        for (const std::string& channel : channels()) {
            now.subscribers.push_back(tolvar::loopback::subscriberCount(channel));
        }
        return now;
    }

    // Declared first, so that it outlives the generator's selection handler.
    std::atomic<int> selected{0};
    const std::unique_ptr<rigo::geom::MeshGeometry> treeGeometry = triangleNamed(u"treePart");
    const std::unique_ptr<rigo::geom::MeshGeometry> hostGeometry = triangleNamed(u"hostPart");
    const std::shared_ptr<HoopsSceneGenerator> generator = std::make_shared<HoopsSceneGenerator>(generatorId);
    VirtualSceneGraph tree{treeName, generator};
    std::shared_ptr<HoopsRenderable> treePart;
    std::shared_ptr<HoopsRenderable> hostPart;
    dax::NqId frame;
};

// Which of the two operations a call or event makes, in each phase.
struct Uses {
    std::array<bool, 3> send{};
    std::array<bool, 3> subscribe{};
};
constexpr Uses none{};
constexpr Uses subscribesAlways{{false, false, false}, {true, true, true}};
// A push: it subscribes its "initialized" handler while waiting, and sends once ready.
constexpr Uses pushes{{false, true, true}, {true, false, false}};

struct Case {
    const char* name;
    bool isEvent;
    Uses uses;
    std::function<void(Session&)> run;

    friend void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }
};

void emitEvent(const std::string& channel, const std::string& payload)
{
    tolvar::loopback::emit(channel, payload);
}

const std::vector<Case>& cases()
{
    static const std::vector<Case> all = {
        {"initializeScene", false, {{}, {true, false, false}}, [](Session& s) { s.generator->initializeScene(); }},
        {"pushToScene", false, pushes, [](Session& s) { s.generator->pushToScene(0, s.hostPart, {}); }},
        {"clearScene", false, none, [](Session& s) { s.generator->clearScene("/elsewhere"); }},
        {"setSceneBackgroundColor", false, none,
         [](Session& s) {
             s.generator->setSceneBackgroundColor({0.1, 0.2, 0.3, 1.0});
         }},
        {"fitView", false, none, [](Session& s) { s.generator->fitView(); }},
        {"setView", false, none, [](Session& s) { s.generator->setView(u"Top"); }},
        {"zoomToRegion", false, none, [](Session& s) { s.generator->zoomToRegion(true); }},
        {"createEditFrames", false, none, [](Session& s) { s.generator->createEditFrames(); }},
        {"displayFrames", false, none, [](Session& s) { s.generator->displayFrames(false); }},
        {"activateSalientFeatureSelectionMode", false, none,
         [](Session& s) { s.generator->activateSalientFeatureSelectionMode(true); }},
        {"invokeOnSelectedFeature", false, subscribesAlways,
         [](Session& s) { s.generator->invokeOnSelectedFeature([&s](std::u16string) { ++s.selected; }); }},
        {"showErrors", false, none, [](Session& s) { s.generator->showErrors({dax::Message("broken")}); }},
        {"clearErrors", false, none, [](Session& s) { s.generator->clearErrors(); }},
        {"showPointsAndCurves", false, none, [](Session& s) { s.hostPart->showPointsAndCurves(true); }},
        {"addFrame", false, none, [](Session& s) { (void)s.hostPart->addFrame(rigo::FrameSpec(true), true); }},
        {"updateFrame", false, none,
         [](Session& s) { s.hostPart->updateFrame(s.frame, rigo::FrameSpec(true).setName(u"moved"), true); }},
        {"removeFrame", false, none, [](Session& s) { s.hostPart->removeFrame(s.frame); }},
        {"applyVisualProperties", false, none,
         [](Session& s) {
             s.hostPart->applyVisualProperties(rigo::SimpleVisualProperties({1.0, 0.0, 0.0, 1.0}), {});
         }},
        {"pushToRealScene(true)", false, subscribesAlways, [](Session& s) { s.tree.pushToRealScene(true); }},
        // initializeScene first: it subscribes while waiting, before the push would.
        {"pushToRealScene(false)", false, pushes, [](Session& s) { s.tree.pushToRealScene(false); }},
        {"pushToRealScene_", false, pushes, [](Session& s) { s.tree.pushToRealScene_(); }},
        {"ready", true, {{true, true, true}, {}}, [](Session&) { emitEvent(eventChannel("ready"), "{}"); }},
        // The waiting buffers go out on every "initialized", and wait until they have.
        {"initialized",
         true,
         {{true, true, false}, {}},
         [](Session&) { emitEvent(eventChannel("initialized"), "{}"); }},
        {"clearedScene", true, pushes, [](Session&) { emitEvent(clearedSceneResponseChannel(treeName), "{}"); }},
        {"selectedFeature", true, none,
         [](Session&) { emitEvent(eventChannel("selectedFeature"), R"({"feature":"F"})"); }},
    };
    return all;
}

struct Fault {
    Operation operation;
    bool cancelled;
    const char* expected;
};
constexpr std::array faults = {Fault{Operation::send, false, "injected send failure"},
                               Fault{Operation::send, true, "Future has been cancelled."},
                               Fault{Operation::subscribe, false, "injected subscription failure"},
                               Fault{Operation::subscribe, true, "Future has been cancelled."}};

void inject(const Fault& fault)
{
    if (fault.cancelled) {
        tolvar::loopback::cancelNext(fault.operation);
    } else {
        tolvar::loopback::failNext(fault.operation, std::make_exception_ptr(std::runtime_error(fault.expected)));
    }
}

// Meets the fault if it is still pending; true when it was.
bool consumePending(Operation operation)
{
    try {
        if (operation == Operation::send) {
            (void)tolvar::binary::experimental::createBinaryStream("probe", {})
                .get()
                ->send(tolvar::common::DataBuffer("x"))
                .get();
        } else {
            const auto service = tolvar::message_service::createMessageService("probe", {}).get();
            (void)service->subscribe("/probe", [](const tolvar::message_service::JsonMessage&) {}).get();
        }
    } catch (const std::runtime_error&) {
        return true;
    }
    return false;
}

// The last buffer on the stream of each renderable, by its surface's name.
std::map<std::string, std::string> lastBuffers()
{
    std::map<std::string, std::string> last;
    const std::string emptyModel(HoopsSceneGenerator::mEmptyStreamCacheData.begin(),
                                 HoopsSceneGenerator::mEmptyStreamCacheData.end());
    for (const std::string& payload : streamed()) {
        if (payload == emptyModel) {
            continue;
        }
        const Json buffer = Json::parse(payload, nullptr, false);
        EXPECT_FALSE(buffer.is_discarded()) << "a stream payload is not JSON";
        if (!buffer.is_discarded()) {
            last[buffer.at("roots").at(0).at("surfaces").at(0).at("name").get<std::string>()] = payload;
        }
    }
    return last;
}

class InjectedFailures : public GeneratorFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(InjectedFailures, AreRaisedOrKeptAndTheNextHandshakeCompletesTheScene)
{
    const Case& tested = GetParam();
    for (const Phase phase : phases) {
        for (const Fault& fault : faults) {
            SCOPED_TRACE(std::string(nameOf(phase)) + ", " + fault.expected +
                         (fault.operation == Operation::send ? " (send)" : " (subscribe)"));
            tolvar::loopback::reset();
            Session session(phase);
            const std::size_t index = static_cast<std::size_t>(phase);
            const bool used =
                fault.operation == Operation::send ? tested.uses.send.at(index) : tested.uses.subscribe.at(index);
            const Session::State before = session.state();

            inject(fault);
            std::string raised;
            try {
                tested.run(session);
            } catch (const std::runtime_error& error) {
                raised = error.what();
            }
            tolvar::loopback::waitUntilDelivered();
            const std::vector<std::string> errors = tolvar::loopback::callbackErrors();
            if (tested.isEvent) {
                EXPECT_TRUE(raised.empty()) << raised;
                EXPECT_EQ(errors, used ? std::vector<std::string>{fault.expected} : std::vector<std::string>{});
            } else {
                EXPECT_EQ(raised, used ? fault.expected : "");
                EXPECT_TRUE(errors.empty());
                if (used) {
                    EXPECT_TRUE(session.state() == before) << "a failed call changed the library's state";
                }
            }
            EXPECT_EQ(consumePending(fault.operation), !used) << "the fault was met, or left pending, wrongly";

            // The viewer starts again: "ready", then "initialized".
            tolvar::loopback::emit(eventChannel("ready"), "{}");
            tolvar::loopback::emit(eventChannel("initialized"), "{}");
            const std::map<std::string, std::string> last = lastBuffers();
            ASSERT_EQ(last.size(), 2u) << "a renderable never reached the viewer";
            EXPECT_EQ(last.at("treePart"), *session.treePart->sharedMeshDataBuffer());
            EXPECT_EQ(last.at("hostPart"), *session.hostPart->sharedMeshDataBuffer());
            for (const std::string& channel : session.channels()) {
                EXPECT_EQ(tolvar::loopback::subscriberCount(channel), 1u) << channel;
            }
            for (const auto& message : tolvar::loopback::published()) {
                EXPECT_TRUE(Json::accept(message.payload)) << message.channel;
            }
            EXPECT_EQ(tolvar::loopback::callbackErrors().size(), errors.size());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryCommandPushAndEvent, InjectedFailures, ::testing::ValuesIn(cases()),
                         [](const auto& info) {
                             std::string name;
                             for (const char c : std::string(info.param.name)) {
                                 if (std::isalnum(static_cast<unsigned char>(c))) {
                                     name += c;
                                 }
                             }
                             return name;
                         });

} // namespace
} // namespace kel::gui::app::testing
