// Bus.hpp - the process-wide in-process message bus behind the loopback transport.
//
// One mutex guards all of the bus's records and queues. One dispatcher thread delivers events in
// the order they were queued; each callback runs outside the lock, and a subscription's release
// waits, off the dispatcher thread, until that subscription's callback is no longer running.
#pragma once

#include <tolvar/loopback.hpp>
#include <tolvar/message_service/MessageService.hpp>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace tolvar::loopback::detail {

struct SubscriptionEntry {
    std::string channel;
    message_service::MessageService::Callback callback;
    bool active = true; // guarded by the bus mutex
};

// A pending fault: the operation fails with `error`, or is cancelled when `error` is null.
struct Fault {
    std::exception_ptr error;
};

class Bus : public std::enable_shared_from_this<Bus> {
public:
    // The process's bus, its dispatcher running. Services, streams and subscriptions keep it alive;
    // its dispatcher stops when the library is unloaded or the process exits.
    static std::shared_ptr<Bus> instance();

    Bus() = default;
    Bus(const Bus&) = delete;
    Bus& operator=(const Bus&) = delete;
    ~Bus();

    // Service side.
    [[nodiscard]] std::optional<Fault> takeFault(Operation operation);
    [[nodiscard]] std::function<void()> takeAction(Operation operation);
    void recordService(const std::string& name);
    void recordStream(const std::string& name);
    // Registers `callback` on `channel`; when that fails nothing is registered.
    [[nodiscard]] std::shared_ptr<SubscriptionEntry>
    addSubscription(const std::string& channel, message_service::MessageService::Callback callback);
    void releaseSubscription(const std::shared_ptr<SubscriptionEntry>& entry);
    void publish(const std::string& channel, std::string payload);
    void recordSend(const std::string& streamName, std::shared_ptr<const std::string> bytes);

    // Peer side (tolvar/loopback.hpp).
    void emit(const std::string& channel, std::string payload);
    void waitUntilDelivered();
    void injectFault(Operation operation, Fault fault);
    void injectAction(Operation operation, std::function<void()> action);
    void reset();
    [[nodiscard]] std::vector<Message> published() const;
    [[nodiscard]] std::vector<std::string> streamed(const std::string& streamName) const;
    [[nodiscard]] std::vector<std::shared_ptr<const std::string>> streamedTexts(const std::string& streamName) const;
    [[nodiscard]] std::vector<std::string> callbackErrors() const;
    [[nodiscard]] std::vector<std::string> createdServices() const;
    [[nodiscard]] std::vector<std::string> createdStreams() const;
    [[nodiscard]] std::size_t subscriberCount(const std::string& channel) const;

    void startDispatcher();
    void stopDispatcher();

private:
    struct Event {
        std::string channel;
        std::string payload;
        std::uint64_t sequence;
    };
    using SubscriberList = std::vector<std::shared_ptr<SubscriptionEntry>>;

    void dispatchLoop();
    void deliver(const Event& event, const SubscriberList& subscribers);
    // Queues an event for the subscribers of its channel and returns its number; when that fails
    // nothing is queued or counted. The caller holds the lock.
    std::uint64_t enqueueLocked(const std::string& channel, std::string payload);
    [[nodiscard]] bool onDispatcherThreadLocked() const;
    void requireOffDispatcherLocked(const char* operation) const;

    mutable std::mutex mMutex;
    std::condition_variable mWork;      // an event was queued, or the dispatcher must stop
    std::condition_variable mProgress;  // a callback returned, or an event was delivered

    std::deque<Event> mQueue;
    std::uint64_t mQueuedSequence = 0;
    std::uint64_t mDeliveredSequence = 0;
    std::map<std::string, SubscriberList> mSubscriptions;
    const SubscriptionEntry* mRunning = nullptr; // whose callback runs now; identity only

    std::vector<Message> mPublished;
    // Never changed once recorded, so the peer side can be handed them without a copy.
    std::map<std::string, std::vector<std::shared_ptr<const std::string>>> mStreamed;
    std::vector<std::string> mCallbackErrors;
    std::vector<std::string> mServices;
    std::vector<std::string> mStreams;
    std::map<Operation, Fault> mFaults;
    std::map<Operation, std::function<void()>> mActions;

    bool mStopping = false;
    std::thread mDispatcher;
    std::thread::id mDispatcherId;
};

} // namespace tolvar::loopback::detail
