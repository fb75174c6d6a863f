// ScriptedViewer.cpp - answers to "sendMessage" and "clearScene".
#include <kel/tools/ScriptedViewer.hpp>

#include <kel/gui/app/ViewerChannels.hpp>

#include <tolvar/loopback.hpp>

#include <nlohmann/json.hpp>

#include <string>

namespace kel::tools {

namespace {

// Both commands name, as a JSON string, the channel on which the viewer answers.
tolvar::message_service::MessageService::Callback answerOnNamedChannel()
{
    return [](const tolvar::message_service::JsonMessage& command) {
        const std::string channel = nlohmann::json::parse(std::string(command.payload().view())).get<std::string>();
        tolvar::loopback::emit(channel, "{}");
    };
}

} // namespace

ScriptedViewer::ScriptedViewer(const std::string& generatorId)
    : mGeneratorId(generatorId)
    , mService(tolvar::message_service::createMessageService("ScriptedViewer", {}).get())
{
    using kel::gui::app::serverCommandChannel;
    mSendMessage = mService->subscribe(serverCommandChannel(generatorId, "sendMessage"), answerOnNamedChannel()).get();
    mClearScene = mService->subscribe(serverCommandChannel(generatorId, "clearScene"), answerOnNamedChannel()).get();
}

ScriptedViewer::~ScriptedViewer() = default;

void ScriptedViewer::becomeReady() const
{
    tolvar::loopback::emit(kel::gui::app::clientCommandChannel(mGeneratorId, "ready"), "{}");
}

} // namespace kel::tools
