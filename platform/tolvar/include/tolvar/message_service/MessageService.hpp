// MessageService.hpp - small JSON commands and events on named channels.
#pragma once

#include <tolvar/Future.hpp>
#include <tolvar/Options.hpp>
#include <tolvar/common/DataBuffer.hpp>
#include <tolvar/message_service/JsonMessage.hpp>
#include <tolvar/message_service/Subscription.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tolvar::message_service {

// What a publish resolves with: the message was taken by the service.
struct PublishResult {
    std::uint8_t status = 0;
};

class MessageService {
public:
    using Callback = std::function<void(const JsonMessage&)>;

    MessageService(const MessageService&) = delete;
    MessageService& operator=(const MessageService&) = delete;
    virtual ~MessageService();

    // Calls `callback` for every message on `channel`, on the library's own thread, in the order
    // the messages arrived, for as long as a handle of the returned subscription is held. An
    // exception raised by the callback goes to the library, which survives it.
    virtual Future<std::shared_ptr<Subscription>> subscribe(const std::string& channel, Callback callback) = 0;
    // Sends `payload` on `channel`. The bytes are copied before the call returns.
    virtual Future<PublishResult> publish(const std::string& channel, const common::DataBuffer& payload) = 0;

protected:
    MessageService() = default;
};

// The service named `name`; the future resolves once it exists.
[[nodiscard]] Future<std::shared_ptr<MessageService>> createMessageService(const std::string& name,
                                                                           const Options& options);

} // namespace tolvar::message_service
