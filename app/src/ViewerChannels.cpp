// ViewerChannels.cpp
#include <kel/gui/app/ViewerChannels.hpp>

namespace kel::gui::app {

// Builds the channel names that the viewer's messages travel on, by joining an owner, an
// identifier, a kind and a name, each behind a slash. The other functions fix the owner and kind
// and pass their arguments through unescaped: id "7" with command "fit" gives
// "/HoopsSceneGenerator/7/serverCommands/fit".
std::string viewerChannel(std::string_view owner, std::string_view identifier, std::string_view kind,
                          std::string_view name)
{
    std::string channel;
    // The 4 counts the slashes, one per part, so the appends below never reallocate.
    channel.reserve(4 + owner.size() + identifier.size() + kind.size() + name.size());
    for (const std::string_view part : {owner, identifier, kind, name}) {
        channel += '/';
        channel += part;
    }
    return channel;
}

std::string serverCommandChannel(const std::string& id, const std::string& command)
{
    return viewerChannel("HoopsSceneGenerator", id, "serverCommands", command);
}

std::string clientCommandChannel(const std::string& id, const std::string& event)
{
    return viewerChannel("HoopsSceneGenerator", id, "clientCommands", event);
}

std::string renderableCommandChannel(const std::string& id, const std::string& command)
{
    return viewerChannel("HoopsRenderable", id, "serverCommands", command);
}

std::string clearedSceneResponseChannel(const std::string& sceneName)
{
    return viewerChannel("VirtualSceneGraph", sceneName, "sceneGraphResponses", "clearedScene");
}

} // namespace kel::gui::app
