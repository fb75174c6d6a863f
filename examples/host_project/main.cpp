// main.cpp - a host of kel_gui_appdevel from the scene generator to what the viewer received.
//
// The host makes a scene generator and, from a box, a renderable with one frame of its own, and
// pushes the renderable before the viewer is up: the generator keeps its model buffer. The viewer
// is played through the loopback transport's peer side (<tolvar/loopback.hpp>), on the channels
// that the generator's id names:
//   "ready"       /HoopsSceneGenerator/<id>/clientCommands/ready: the viewer is up. The generator
//                 streams the framed empty model and publishes "sendMessage" naming its
//                 "initialized" channel.
//   "initialized" /HoopsSceneGenerator/<id>/clientCommands/initialized: the generator streams the
//                 kept model buffer, then publishes the view "Iso".
// Both payloads travel on the binary stream "SceneGraphStream<id>". Then the host checks what the
// viewer received and exits non-zero when anything is missing or wrong.
#include <kel/gui/app/HoopsSceneGenerator.hpp>
#include <kel/gui/app/ViewerChannels.hpp>

#include <rigo/FrameSpec.hpp>
#include <rigo/geom/BoxGeometry.hpp>
#include <tolvar/loopback.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace {

using kel::gui::app::clientCommandChannel;
using kel::gui::app::serverCommandChannel;

const std::string generatorId = "host";
const std::string streamName = "SceneGraphStream" + generatorId;

// The framed empty model: the byte 'Z', the file's length (32 bits, least significant byte
// first), then the file's bytes.
bool isFramedEmptyModel(const std::string& payload)
{
    if (payload.size() < 5 || payload[0] != 'Z') {
        return false;
    }
    std::uint32_t length = 0;
    for (int i = 0; i < 4; ++i) {
        length |= static_cast<std::uint32_t>(static_cast<unsigned char>(payload[1 + i])) << (8 * i);
    }
    return length == payload.size() - 5;
}

// Was `payload` published on the generator's command channel `command`?
bool published(const std::string& command, const std::string& payload)
{
    for (const tolvar::loopback::Message& message : tolvar::loopback::published()) {
        if (message.channel == serverCommandChannel(generatorId, command) && message.payload == payload) {
            return true;
        }
    }
    return false;
}

int run()
{
    kel::gui::app::HoopsSceneGenerator generator(generatorId);

    // A renderable of a 2 x 1 x 0.5 box, each face a 4 x 4 grid, with one frame of its own ("lid").
    const rigo::geom::BoxGeometry box(spat3d::Vector3_T<vd_math::comp_trace::Traced>(2.0, 1.0, 0.5));
    kel::gui::app::Renderable::RenderSettingsTag settings;
    settings.tessellationParameter = 4;
    const std::shared_ptr<kel::gui::app::Renderable> renderable = generator.createRenderable(0, &box, settings);
    (void)renderable->addFrame(rigo::FrameSpec(true).setName(u"lid"), false);

    // Pushed before the viewer is up, the model buffer waits in the generator.
    generator.pushToScene(0, renderable, {});
    generator.initializeScene();

    // The viewer: "ready", then "initialized" on the channel that "sendMessage" named. Each emit
    // returns once the generator's handlers have run.
    tolvar::loopback::emit(clientCommandChannel(generatorId, "ready"), "");
    const std::string initialized = clientCommandChannel(generatorId, "initialized");
    tolvar::loopback::emit(initialized, "");

    const std::vector<std::string> streamed = tolvar::loopback::streamed(streamName);
    if (streamed.size() != 2) {
        std::fprintf(stderr, "host_project: the viewer received %zu payloads, not the empty model and a model buffer\n",
                     streamed.size());
        return EXIT_FAILURE;
    }
    int failures = 0;
    const auto expect = [&failures](bool holds, const char* what) {
        if (!holds) {
            std::fprintf(stderr, "host_project: %s\n", what);
            ++failures;
        }
    };
    expect(isFramedEmptyModel(streamed[0]), "the first payload is not the framed empty model");
    expect(streamed[1].starts_with(R"({"roots":[{"@type":"kel_gui_scenegraph.Renderable")"),
           "the second payload is not a renderable's model buffer");
    expect(streamed[1].find(R"("name":"lid")") != std::string::npos, "the model buffer has no frame \"lid\"");
    expect(published("sendMessage", '"' + initialized + '"'), "no \"sendMessage\" named the initialized channel");
    expect(published("setView", R"("Iso")"), "the view \"Iso\" was not set");
    expect(tolvar::loopback::callbackErrors().empty(), "a handler of the generator failed");
    if (failures > 0) {
        return EXIT_FAILURE;
    }
    std::printf("the viewer received a %zu-byte empty model and a %zu-byte model buffer on %s\n",
                streamed[0].size() - 5, streamed[1].size(), streamName.c_str());
    return EXIT_SUCCESS;
}

} // namespace

int main()
{
    try {
        return run();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "host_project: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
