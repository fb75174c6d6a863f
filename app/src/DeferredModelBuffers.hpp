// DeferredModelBuffers.hpp - model buffers pushed before the viewer is initialised.
#pragma once

#include <tolvar/binary/BinaryStream.hpp>
#include <tolvar/common/DataBuffer.hpp>
#include <tolvar/message_service/MessageService.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace kel::gui::app {

// The buffers of every push made while the generator waits for the viewer, in push order,
// shared by the generator and its "initialized" handlers. Each such push subscribes a new handler
// and releases the previous one, so for a moment two handlers are subscribed; the ticket makes
// sure only one of them - the one of the latest complete push - sends. Thread-safe: pushes append
// on the host's thread while a handler reads on the messaging thread.
class DeferredModelBuffers {
public:
    using Buffer = std::shared_ptr<const tolvar::common::DataBuffer>;
    using Ticket = std::uint64_t;

    // A new ticket for the handler of the next push; it does nothing until append() makes it
    // current.
    [[nodiscard]] Ticket nextTicket();
    // Adds `buffer` after the others and makes `ticket` the current one.
    void append(Buffer buffer, Ticket ticket);
    // Every buffer in push order when `ticket` is the current one, else nothing.
    [[nodiscard]] std::optional<std::vector<Buffer>> buffersFor(Ticket ticket) const;

private:
    mutable std::mutex mMutex;
    std::vector<Buffer> mBuffers;
    Ticket mLastIssued = 0;
    Ticket mCurrent = 0; // 0: none yet
};

// The "initialized" handler of one push: on each event (the payload is not read), when its
// ticket is the current one, sends every deferred buffer on `stream` in push order, waiting for
// each send but not examining its outcome, then calls `afterSending` once. A stale handler does
// nothing.
[[nodiscard]] tolvar::message_service::MessageService::Callback
makeInitializedHandler(std::shared_ptr<const DeferredModelBuffers> buffers, DeferredModelBuffers::Ticket ticket,
                       std::shared_ptr<tolvar::binary::experimental::BinaryStream> stream,
                       std::function<void()> afterSending);

} // namespace kel::gui::app
