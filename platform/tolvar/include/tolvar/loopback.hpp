// loopback.hpp - the peer side of the in-process loopback transport.
//
// This build's messaging library is an in-process bus that behaves like a connection to a
// separate viewer: services and streams are created by name, callbacks run on the bus's own
// dispatcher thread in the order their events were emitted, and subscriptions end when their last
// handle is released. Tests, examples and tools play the viewer through the functions below. All
// of them are thread-safe.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tolvar::loopback {

struct Message {
    std::string channel;
    std::string payload;

    friend bool operator==(const Message&, const Message&) = default;
};

// Every publish so far, in order.
[[nodiscard]] std::vector<Message> published();

// Delivers an event as the viewer would, to every subscriber of `channel`, on the bus thread.
// Returns after every such callback has run. Called from inside a callback, it queues the event
// behind the running one and returns at once.
void emit(const std::string& channel, const std::string& payload);

// Every payload sent on the stream named `streamName`, in order.
[[nodiscard]] std::vector<std::string> streamed(const std::string& streamName);
// The same payloads without copying them: the records themselves, which never change. A payload
// sent from a DataBuffer that shares a text is recorded as that very text, not a copy of it.
[[nodiscard]] std::vector<std::shared_ptr<const std::string>> streamedTexts(const std::string& streamName);

// The what() texts of exceptions that callbacks raised into the bus, in order; "unknown exception"
// for one that is not a std::exception.
[[nodiscard]] std::vector<std::string> callbackErrors();

// Names of every service and every stream created so far, in order of creation.
[[nodiscard]] std::vector<std::string> createdServices();
[[nodiscard]] std::vector<std::string> createdStreams();

// Live subscriptions on `channel`.
[[nodiscard]] std::size_t subscriberCount(const std::string& channel);

// Returns once every event queued so far (emitted, or published on a channel with subscribers)
// has been delivered. Not from inside a callback.
void waitUntilDelivered();

// Fault injection: the next operation of that kind fails with `error`, or is cancelled, instead of
// taking place. One fault per kind is pending at a time; a new one replaces it.
enum class Operation { createService, createStream, subscribe, send };
void failNext(Operation operation, std::exception_ptr error);
void cancelNext(Operation operation);
// Interleaving: the next operation of that kind first runs `action` on the thread that calls it,
// then takes place (or meets its pending fault), so a test can make the viewer act at that very
// moment. An exception of the action leaves the call, and the operation does not take place. One
// action per kind is pending at a time; a new one replaces it.
void beforeNext(Operation operation, std::function<void()> action);

// Forgets everything: waits until queued events are delivered, ends every subscription, and
// clears the records above and any pending fault or action. Services and streams still held keep working.
// Not from inside a callback.
void reset();

} // namespace tolvar::loopback
