// ServerCommand.hpp - the commands the scene generator sends to the viewer, and their names.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace kel::gui::app {

// Names the viewer commands by enumerators whose values double as indices into serverCommandNames.
// nameOf relies on that match for a direct lookup, and a compile-time check compares each table
// entry with its position. A new command therefore needs its name inserted at the same position as
// its enumerator.
enum class ServerCommand : std::size_t {
    clearScene,
    fitView,
    regionZoom,
    setFramesVisibility,
    activateSalientFeatureSelection,
    clearErrors,
    setBackgroundColor,
    setView,
    sendMessage,
    getSelectedFeature,
    showErrors,
};

struct ServerCommandName {
    ServerCommand command;
    std::string_view name;
};

// The last path element of each command's channel, in enumeration order.
inline constexpr std::array serverCommandNames{
    ServerCommandName{ServerCommand::clearScene, "clearScene"},
    ServerCommandName{ServerCommand::fitView, "fitView"},
    ServerCommandName{ServerCommand::regionZoom, "regionZoom"},
    ServerCommandName{ServerCommand::setFramesVisibility, "setFramesVisibility"},
    ServerCommandName{ServerCommand::activateSalientFeatureSelection, "activateSalientFeatureSelection"},
    ServerCommandName{ServerCommand::clearErrors, "clearErrors"},
    ServerCommandName{ServerCommand::setBackgroundColor, "setBackgroundColor"},
    ServerCommandName{ServerCommand::setView, "setView"},
    ServerCommandName{ServerCommand::sendMessage, "sendMessage"},
    ServerCommandName{ServerCommand::getSelectedFeature, "getSelectedFeature"},
    ServerCommandName{ServerCommand::showErrors, "showErrors"},
};

// Swapping the entries of fitView and regionZoom, for example, would put value 2 at index 1; the
// result would be false and the static_assert would stop the build.
constexpr bool serverCommandNamesInOrder()
{
    for (std::size_t i = 0; i < serverCommandNames.size(); ++i) {
        if (static_cast<std::size_t>(serverCommandNames[i].command) != i) {
            return false;
        }
    }
    return true;
}
static_assert(serverCommandNamesInOrder(), "serverCommandNames must follow the ServerCommand order");

// The command must be one of the enumerators, since the index is not range-checked at run time.
// setView has the value 7 and so reads the eighth entry. The view refers to a string literal and
// stays valid for the whole program.
[[nodiscard]] constexpr std::string_view nameOf(ServerCommand command)
{
    return serverCommandNames[static_cast<std::size_t>(command)].name;
}

} // namespace kel::gui::app
