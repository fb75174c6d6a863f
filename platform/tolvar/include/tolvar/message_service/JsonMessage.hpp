// JsonMessage.hpp - an event as a subscriber receives it.
#pragma once

#include <tolvar/common/DataBuffer.hpp>

namespace tolvar::message_service {

// Every event carries one payload: its bytes are the event's UTF-8 JSON text.
class JsonMessage {
public:
    explicit JsonMessage(common::DataBuffer payload) noexcept
        : mPayload(std::move(payload))
    {
    }

    [[nodiscard]] const common::DataBuffer& payload() const noexcept { return mPayload; }

private:
    common::DataBuffer mPayload;
};

} // namespace tolvar::message_service
