// main.cpp - one session between a host and a scripted viewer.
//
// The host drives a HoopsSceneGenerator; the viewer is played through the loopback transport's
// peer side: it answers "ready", reads the channel that "sendMessage" names and reports
// "initialized" there, and answers the selected-feature request. Every message on the channels
// and every payload on the stream is printed. Exits non-zero when the session goes wrong.
#include <kel/gui/app/HoopsSceneGenerator.hpp>
#include <kel/gui/app/ViewerChannels.hpp>
#include <kel/tools/TrafficLog.hpp>

#include <dax/ustring.hpp>
#include <tolvar/loopback.hpp>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <string>

namespace {

using kel::gui::app::clientCommandChannel;
using kel::gui::app::HoopsSceneGenerator;

// Plays both sides of a session in one process: the host's calls go to the generator, the viewer's
// answers are emitted on the loopback transport. Session::run performs these as a fixed sequence
// of steps, printing the traffic after each. Later steps depend on earlier ones, and the final
// summary decides the exit code. This id goes into both the channel names and the stream name, so
// the two sides must share it.
constexpr const char* generatorId = "demo";

class Session {
public:
    // The log watches one stream, "SceneGraphStreamdemo" for this id.
    Session()
        : mTraffic(std::string("SceneGraphStream") + generatorId)
    {
    }

    // The order matters: the viewer's "ready" must follow the first initializeScene(), and its
    // "initialized" must follow the message that names the channel to report on.
    int run()
    {
        step("host", "construct HoopsSceneGenerator(\"demo\")",
             [&] { mGenerator = std::make_unique<HoopsSceneGenerator>(generatorId); });
        step("host", "initializeScene(): waits for the viewer", [&] { mGenerator->initializeScene(); });
        step("viewer", "is ready", [] { viewerEmits(clientCommandChannel(generatorId, "ready"), "{}"); });
        step("viewer", "reports \"initialized\" on the channel that sendMessage named", [] {
            // Takes the newest published message, so this step must come straight after "ready",
            // before anything else is published. The payload is a JSON string; get<std::string>()
            // throws for any other type, which ends the session as failed.
            const std::string channel =
                nlohmann::json::parse(tolvar::loopback::published().back().payload).get<std::string>();
            viewerEmits(channel, "{}");
        });
        step("host", "initializeScene() once initialised", [&] { mGenerator->initializeScene(); });
        step("host", "fitView()", [&] { mGenerator->fitView(); });
        step("host", "zoomToRegion(true), zoomToRegion(false)", [&] {
            mGenerator->zoomToRegion(true);
            mGenerator->zoomToRegion(false);
        });
        step("host", "setView(u\"Iso\")", [&] { mGenerator->setView(u"Iso"); });
        step("host", "setSceneBackgroundColor(0.2, 0.3, 0.4, 1)", [&] {
            mGenerator->setSceneBackgroundColor({0.2, 0.3, 0.4, 1.0});
        });
        step("host", "displayFrames(true)", [&] { mGenerator->displayFrames(true); });
        step("host", "activateSalientFeatureSelectionMode(true)",
             [&] { mGenerator->activateSalientFeatureSelectionMode(true); });
        step("host", "invokeOnSelectedFeature(callback)", [&] {
            // The callback only stores the name. It captures this, so the Session has to outlive
            // the request; the answer comes in the next step.
            mGenerator->invokeOnSelectedFeature([this](std::u16string name) { mSelected = std::move(name); });
        });
        step("viewer", "answers the request",
             [] { viewerEmits(clientCommandChannel(generatorId, "selectedFeature"), R"({"feature":"Face1"})"); });
        // Printed after the step has returned; if the callback had not run by then, the name would
        // be empty and summary() would report failure.
        std::printf("  host callback received the selected feature \"%s\"\n",
                    dax::ustring_to_utf8_string(mSelected).c_str());
        step("host", "showErrors({\"Body \\\"Arm\\\" has no mass\", \"Joint 2 is redundant\"})", [&] {
            mGenerator->showErrors({dax::Message("Body \"Arm\" has no mass"), dax::Message("Joint 2 is redundant")});
        });
        step("host", "clearErrors()", [&] { mGenerator->clearErrors(); });
        step("host", "clearScene(response channel)", [&] {
            mGenerator->clearScene(
                kel::gui::app::viewerChannel("VirtualSceneGraph", "tree", "sceneGraphResponses", "clearedScene"));
        });
        // Destruction runs as a step of its own, so anything the generator sent while being
        // destroyed would be printed here.
        step("host", "destroy the generator: nothing is sent", [&] { mGenerator.reset(); });
        return summary();
    }

private:
    // Events travel from the viewer; they are printed as they are emitted.
    static void viewerEmits(const std::string& channel, const std::string& payload)
    {
        std::printf("  event    %s\n           %s\n", channel.c_str(), payload.c_str());
        tolvar::loopback::emit(channel, payload);
    }

    // Prints the heading, runs the action, then prints the traffic that appeared since the
    // previous step. The log must be read after the action, or messages would be listed under the
    // wrong heading. An action that throws skips the printing and leaves run().
    void step(const char* who, const char* what, const std::function<void()>& action)
    {
        std::printf("== %-6s %s\n", who, what);
        action();
        mTraffic.printNew();
    }

    int summary() const
    {
        // Errors raised inside loopback handlers are collected by the transport, so they have to
        // be asked for here.
        const auto errors = tolvar::loopback::callbackErrors();
        for (const auto& error : errors) {
            std::printf("callback error: %s\n", error.c_str());
        }
        // Success needs three things: no callback errors, exactly one stream payload over the
        // whole session, and the name "Face1" that the viewer's answer carried. A change to that
        // answer must be made here too.
        const bool ok = errors.empty() && mTraffic.streamedCount() == 1 && mSelected == u"Face1";
        std::printf("\n%zu messages published, %zu payload(s) streamed: %s\n", mTraffic.publishedCount(),
                    mTraffic.streamedCount(), ok ? "session complete" : "SESSION FAILED");
        return ok ? EXIT_SUCCESS : EXIT_FAILURE;
    }

    // Declared before the generator, so it is destroyed after it.
    kel::tools::TrafficLog mTraffic;
    std::unique_ptr<HoopsSceneGenerator> mGenerator;
    std::u16string mSelected;
};

} // namespace

int main()
{
    // An exception from any step ends here, so the process exits with a failure code and a message
    // on stderr instead of terminating.
    try {
        return Session().run();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "session failed: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
