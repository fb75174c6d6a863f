// DeferredModelBuffers.cpp
#include "DeferredModelBuffers.hpp"

#include <utility>

namespace kel::gui::app {

// Keeps the deferred buffers in one growing list behind a mutex and lets a ticket counter decide
// which handler may send them. A push draws a ticket, builds its handler with it and then appends,
// which makes that ticket current; a handler holding an older ticket gets no list and returns.
DeferredModelBuffers::Ticket DeferredModelBuffers::nextTicket()
{
    const std::lock_guard lock(mMutex);
    // Incremented before it is returned, so the first ticket is 1 and cannot match the initial
    // mCurrent of 0.
    return ++mLastIssued;
}

void DeferredModelBuffers::append(Buffer buffer, Ticket ticket)
{
    const std::lock_guard lock(mMutex);
    mBuffers.push_back(std::move(buffer));
    mCurrent = ticket;
}

std::optional<std::vector<DeferredModelBuffers::Buffer>> DeferredModelBuffers::buffersFor(Ticket ticket) const
{
    const std::lock_guard lock(mMutex);
    // After appends with tickets 1 and 2, ticket 1 gets nothing and ticket 2 gets both buffers.
    if (ticket != mCurrent) {
        return std::nullopt;
    }
    return mBuffers;
}

tolvar::message_service::MessageService::Callback
makeInitializedHandler(std::shared_ptr<const DeferredModelBuffers> buffers, DeferredModelBuffers::Ticket ticket,
                       std::shared_ptr<tolvar::binary::experimental::BinaryStream> stream,
                       std::function<void()> afterSending)
{
    return [buffers = std::move(buffers), ticket, stream = std::move(stream),
            afterSending = std::move(afterSending)](const tolvar::message_service::JsonMessage& /*initialized*/) {
        // A copy of the list: the sends run without the lock while the host may push more.
        const std::optional<std::vector<DeferredModelBuffers::Buffer>> pending = buffers->buffersFor(ticket);
        if (!pending) {
            return;
        }
        for (const DeferredModelBuffers::Buffer& buffer : *pending) {
            stream->send(*buffer).wait();
        }
        afterSending();
    };
}

} // namespace kel::gui::app
