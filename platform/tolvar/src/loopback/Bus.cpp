// Bus.cpp
#include "Bus.hpp"

#include <algorithm>
#include <stdexcept>

namespace tolvar::loopback::detail {

namespace {

// Starts the bus on first use and stops its dispatcher when the library's statics are destroyed.
// The bus itself lives on while anything still holds it.
struct BusOwner {
    // Made by make_shared before the constructor body runs, because startDispatcher calls
    // shared_from_this, which needs a bus already owned by a shared_ptr.
    std::shared_ptr<Bus> bus = std::make_shared<Bus>();
    BusOwner() { bus->startDispatcher(); }
    BusOwner(const BusOwner&) = delete;
    BusOwner& operator=(const BusOwner&) = delete;
    ~BusOwner() { bus->stopDispatcher(); }
};

// Turns whatever the callback throws into text for deliver to record. An exception that escaped
// the dispatcher's thread function would terminate the process.
std::optional<std::string> runCallback(const message_service::MessageService::Callback& callback,
                                       const message_service::JsonMessage& message)
{
    try {
        callback(message);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown exception";
    }
    return std::nullopt;
}

} // namespace

std::shared_ptr<Bus> Bus::instance()
{
    // A function-local static is initialised once even when several threads make the first call
    // together, so one dispatcher is started.
    static const BusOwner owner;
    return owner.bus;
}

Bus::~Bus()
{
    // Normally joined by stopDispatcher; a bus released before that still must not leave a
    // running thread behind.
    stopDispatcher();
}

void Bus::startDispatcher()
{
    // Held until the id is stored. The new thread locks the same mutex first, so no callback can
    // run while mDispatcherId is still unset.
    const std::lock_guard lock(mMutex);
    // The thread holds the bus, so the bus outlives it even when the thread is detached.
    mDispatcher = std::thread([self = shared_from_this()] { self->dispatchLoop(); });
    mDispatcherId = mDispatcher.get_id();
}

// May be called again: a later call finds no joinable thread and returns. Events still queued are
// not delivered, but a callback already running is allowed to finish.
void Bus::stopDispatcher()
{
    std::unique_lock lock(mMutex);
    mStopping = true;
    mWork.notify_all();
    // Also wakes the threads blocked in emit, waitUntilDelivered and reset, whose events may now
    // never be delivered.
    mProgress.notify_all();
    if (!mDispatcher.joinable()) {
        return;
    }
    const bool onDispatcher = onDispatcherThreadLocked();
    // Moved out under the lock, so that a concurrent call sees no joinable thread and the thread
    // is joined once.
    std::thread dispatcher = std::move(mDispatcher);
    // The dispatcher needs the mutex to finish its delivery and see mStopping; joining with the
    // lock held would deadlock.
    lock.unlock();
    if (onDispatcher) {
        dispatcher.detach(); // the process exits from inside a callback
    } else {
        dispatcher.join();
    }
}

bool Bus::onDispatcherThreadLocked() const
{
    // The id is kept apart from mDispatcher, which stopDispatcher empties while a last callback
    // may still be running and calling into the bus.
    return std::this_thread::get_id() == mDispatcherId;
}

void Bus::requireOffDispatcherLocked(const char* operation) const
{
    // On the dispatcher such a wait could not end: the current event counts as delivered only
    // after its callbacks have returned.
    if (onDispatcherThreadLocked()) {
        throw std::logic_error(std::string("tolvar loopback: ") + operation + " cannot be called from a bus callback");
    }
}

void Bus::dispatchLoop()
{
    std::unique_lock lock(mMutex);
    for (;;) {
        mWork.wait(lock, [this] { return mStopping || !mQueue.empty(); });
        // Checked before the queue is read, so stopping wins over events that are still waiting.
        if (mStopping) {
            return;
        }
        const Event event = std::move(mQueue.front());
        mQueue.pop_front();
        // A copy of the list, since callbacks may subscribe or release while the lock is open. The
        // shared pointers keep the entries alive, and a subscription added after this point does
        // not get this event.
        SubscriberList subscribers;
        if (const auto found = mSubscriptions.find(event.channel); found != mSubscriptions.end()) {
            subscribers = found->second;
        }
        lock.unlock();
        deliver(event, subscribers);
        // Entries released meanwhile die here, outside the lock: their callbacks' captures may
        // release further subscriptions.
        subscribers.clear();
        lock.lock();
        // Set only after the last callback. With events 1 to 3 queued and the first one done, this
        // is 1 against a queued count of 3, so waitUntilDelivered goes on waiting.
        mDeliveredSequence = event.sequence;
        mProgress.notify_all();
    }
}

void Bus::deliver(const Event& event, const SubscriberList& subscribers)
{
    const message_service::JsonMessage message{common::DataBuffer(event.payload)};
    for (const auto& entry : subscribers) {
        {
            const std::lock_guard lock(mMutex);
            // The list is a snapshot, so an entry may have been released since. Testing `active`
            // and setting mRunning under one lock leaves releaseSubscription two cases: it comes
            // first and the callback is skipped, or it sees mRunning and waits.
            if (!entry->active || mStopping) {
                continue;
            }
            mRunning = entry.get();
        }
        std::optional<std::string> error = runCallback(entry->callback, message);
        {
            const std::lock_guard lock(mMutex);
            mRunning = nullptr;
            if (error) {
                mCallbackErrors.push_back(std::move(*error));
            }
        }
        // Signalled after each callback and not just after the event, so a release need not wait
        // for the remaining subscribers.
        mProgress.notify_all();
    }
}

std::optional<Fault> Bus::takeFault(Operation operation)
{
    const std::lock_guard lock(mMutex);
    const auto found = mFaults.find(operation);
    if (found == mFaults.end()) {
        return std::nullopt;
    }
    Fault fault = found->second;
    // Erased as it is taken: one injected fault affects one operation.
    mFaults.erase(found);
    return fault;
}

void Bus::injectFault(Operation operation, Fault fault)
{
    const std::lock_guard lock(mMutex);
    // At most one fault is pending per operation: failNext followed by cancelNext for the same
    // operation leaves just the cancellation.
    mFaults.insert_or_assign(operation, std::move(fault));
}

std::function<void()> Bus::takeAction(Operation operation)
{
    const std::lock_guard lock(mMutex);
    const auto found = mActions.find(operation);
    if (found == mActions.end()) {
        return {};
    }
    // Handed out rather than run here, so that completeOperation calls it without the lock and the
    // action can use the bus itself.
    std::function<void()> action = std::move(found->second);
    mActions.erase(found);
    return action;
}

void Bus::injectAction(Operation operation, std::function<void()> action)
{
    const std::lock_guard lock(mMutex);
    mActions.insert_or_assign(operation, std::move(action));
}

// Called from the operation's `perform`, so a creation that fails by an injected fault leaves no
// name. Repeated names are kept, in order of creation.
void Bus::recordService(const std::string& name)
{
    const std::lock_guard lock(mMutex);
    mServices.push_back(name);
}

void Bus::recordStream(const std::string& name)
{
    const std::lock_guard lock(mMutex);
    mStreams.push_back(name);
}

std::shared_ptr<SubscriptionEntry> Bus::addSubscription(const std::string& channel,
                                                        message_service::MessageService::Callback callback)
{
    auto entry = std::make_shared<SubscriptionEntry>(SubscriptionEntry{channel, std::move(callback), true});
    const std::lock_guard lock(mMutex);
    const auto [subscribers, added] = mSubscriptions.try_emplace(channel);
    try {
        subscribers->second.push_back(entry);
    } catch (...) {
        // A channel without subscribers has no list: publishing to it queues nothing.
        if (added) {
            mSubscriptions.erase(subscribers);
        }
        throw;
    }
    return entry;
}

void Bus::releaseSubscription(const std::shared_ptr<SubscriptionEntry>& entry)
{
    std::unique_lock lock(mMutex);
    // Cleared before any waiting, so that a delivery working from an older snapshot skips this
    // entry.
    entry->active = false;
    // The list may be gone already, because reset takes all lists away while handles still exist.
    if (const auto found = mSubscriptions.find(entry->channel); found != mSubscriptions.end()) {
        std::erase(found->second, entry);
        if (found->second.empty()) {
            mSubscriptions.erase(found);
        }
    }
    // Once this returns off the dispatcher, the callback is not running and will not run again. A
    // callback that releases its own subscription must not wait here, as it would wait for itself.
    if (!onDispatcherThreadLocked()) {
        mProgress.wait(lock, [&] { return mRunning != entry.get(); });
    }
}

std::uint64_t Bus::enqueueLocked(const std::string& channel, std::string payload)
{
    // Counted once queued: the waits compare the count with the delivered events.
    mQueue.push_back(Event{channel, std::move(payload), mQueuedSequence + 1});
    mWork.notify_one();
    return ++mQueuedSequence;
}

void Bus::publish(const std::string& channel, std::string payload)
{
    const std::lock_guard lock(mMutex);
    // Recorded with or without subscribers. The payload is copied because the original may be
    // moved into the queue below.
    mPublished.push_back(Message{channel, payload});
    if (mSubscriptions.contains(channel)) {
        try {
            enqueueLocked(channel, std::move(payload));
        } catch (...) {
            // Published is what was queued for the subscribers too.
            mPublished.pop_back();
            throw;
        }
    }
}

void Bus::recordSend(const std::string& streamName, std::shared_ptr<const std::string> bytes)
{
    const std::lock_guard lock(mMutex);
    mStreamed[streamName].push_back(std::move(bytes));
}

// Unlike publish, this queues the event even when the channel has no subscribers, and off the
// dispatcher it blocks until the event's turn is over.
void Bus::emit(const std::string& channel, std::string payload)
{
    std::unique_lock lock(mMutex);
    if (mStopping) {
        throw std::logic_error("tolvar loopback: the bus has stopped");
    }
    const std::uint64_t sequence = enqueueLocked(channel, std::move(payload));
    // From a callback the event can be delivered only after the current one, so waiting would
    // block the dispatcher on itself.
    if (onDispatcherThreadLocked()) {
        return;
    }
    // At least, not equal: a thread waiting for event 5 may wake when 7 is already delivered. A
    // stop also ends the wait, with the event possibly undelivered.
    mProgress.wait(lock, [&] { return mDeliveredSequence >= sequence || mStopping; });
}

void Bus::waitUntilDelivered()
{
    std::unique_lock lock(mMutex);
    requireOffDispatcherLocked("waitUntilDelivered");
    // Events queued during the wait prolong it, including those that callbacks publish.
    mProgress.wait(lock, [this] { return mDeliveredSequence == mQueuedSequence || mStopping; });
}

void Bus::reset()
{
    std::map<std::string, SubscriberList> ended;
    std::map<Operation, std::function<void()>> actions;
    {
        std::unique_lock lock(mMutex);
        requireOffDispatcherLocked("reset");
        mProgress.wait(lock, [this] { return mDeliveredSequence == mQueuedSequence || mStopping; });
        for (const auto& [channel, subscribers] : mSubscriptions) {
            for (const auto& entry : subscribers) {
                // Handles keep their entries beyond the reset; their later release finds no list
                // and changes nothing more. The sequence counters are left as they are, since the
                // waits only compare them.
                entry->active = false;
            }
        }
        ended.swap(mSubscriptions);
        mPublished.clear();
        mStreamed.clear();
        mCallbackErrors.clear();
        mServices.clear();
        mStreams.clear();
        mFaults.clear();
        actions.swap(mActions);
    }
    // `ended` and `actions` are destroyed outside the lock (see dispatchLoop).
}

std::vector<Message> Bus::published() const
{
    const std::lock_guard lock(mMutex);
    return mPublished;
}

std::vector<std::string> Bus::streamed(const std::string& streamName) const
{
    std::vector<std::string> copies;
    // Only the pointers are fetched under the lock; the texts, which never change, are copied
    // after it is released.
    for (const auto& text : streamedTexts(streamName)) {
        copies.push_back(*text);
    }
    return copies;
}

std::vector<std::shared_ptr<const std::string>> Bus::streamedTexts(const std::string& streamName) const
{
    const std::lock_guard lock(mMutex);
    // Uses find, so asking for an unknown stream gives an empty result without creating a record
    // for it.
    const auto found = mStreamed.find(streamName);
    return found == mStreamed.end() ? std::vector<std::shared_ptr<const std::string>>{} : found->second;
}

std::vector<std::string> Bus::callbackErrors() const
{
    const std::lock_guard lock(mMutex);
    return mCallbackErrors;
}

std::vector<std::string> Bus::createdServices() const
{
    const std::lock_guard lock(mMutex);
    return mServices;
}

std::vector<std::string> Bus::createdStreams() const
{
    const std::lock_guard lock(mMutex);
    return mStreams;
}

std::size_t Bus::subscriberCount(const std::string& channel) const
{
    const std::lock_guard lock(mMutex);
    const auto found = mSubscriptions.find(channel);
    return found == mSubscriptions.end() ? 0 : found->second.size();
}

} // namespace tolvar::loopback::detail
