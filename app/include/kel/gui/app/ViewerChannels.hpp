// ViewerChannels.hpp - names of the message channels between the library and the viewer.
//
// A channel name is "/" owner "/" identifier "/" kind "/" command-or-event, where the owner is the
// class that talks ("HoopsSceneGenerator", "HoopsRenderable", "VirtualSceneGraph"; also the name
// of its message service). Identifiers are inserted unchanged; nothing is escaped.
#pragma once

#include <string>
#include <string_view>

namespace kel::gui::app {

[[nodiscard]] std::string viewerChannel(std::string_view owner, std::string_view identifier, std::string_view kind,
                                        std::string_view name);

// "/HoopsSceneGenerator/<id>/serverCommands/<command>": commands to the viewer.
[[nodiscard]] std::string serverCommandChannel(const std::string& id, const std::string& command);
// "/HoopsSceneGenerator/<id>/clientCommands/<event>": events from the viewer.
[[nodiscard]] std::string clientCommandChannel(const std::string& id, const std::string& event);
// "/HoopsRenderable/<id>/serverCommands/<command>": a renderable's commands, named after the id of
// the generator that made it.
[[nodiscard]] std::string renderableCommandChannel(const std::string& id, const std::string& command);
// "/VirtualSceneGraph/<name>/sceneGraphResponses/clearedScene": where the viewer answers a scene
// tree's "clearScene".
[[nodiscard]] std::string clearedSceneResponseChannel(const std::string& sceneName);

} // namespace kel::gui::app
