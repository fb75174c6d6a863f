// ScriptedViewer.hpp - the viewer's side of a session on the loopback transport, for example
// hosts and end-to-end tests.
#pragma once

#include <tolvar/message_service/MessageService.hpp>
#include <tolvar/message_service/Subscription.hpp>

#include <memory>
#include <string>

namespace kel::tools {

// Answers a generator's commands as the viewer does: "sendMessage" with "initialized" on the
// channel it names, "clearScene" with "clearedScene" on the channel it names. The answers are
// emitted from the messaging thread, queued behind the command that caused them. "ready" is
// reported when the script says so. Releases its subscriptions when destroyed.
class ScriptedViewer {
public:
    // Subscribes to the commands of the generator `generatorId`; raises what the futures raise.
    explicit ScriptedViewer(const std::string& generatorId);
    ~ScriptedViewer();
    ScriptedViewer(const ScriptedViewer&) = delete;
    ScriptedViewer& operator=(const ScriptedViewer&) = delete;

    // Reports "ready" to the generator, as the viewer does once it has started.
    void becomeReady() const;

private:
    std::string mGeneratorId;
    std::shared_ptr<tolvar::message_service::MessageService> mService;
    std::shared_ptr<tolvar::message_service::Subscription> mSendMessage;
    std::shared_ptr<tolvar::message_service::Subscription> mClearScene;
};

} // namespace kel::tools
