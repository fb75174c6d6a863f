// Peer.cpp - the peer side of the loopback transport (tolvar/loopback.hpp).
#include "Bus.hpp"

#include <tolvar/loopback.hpp>

#include <stdexcept>

namespace tolvar::loopback {

using detail::Bus;

// Forwards the peer side's free functions to the single process-wide bus, which the first call
// creates if nothing has yet. The readers return what services and streams have recorded there,
// while emit sends events the other way, to the subscribers. Faults and actions set here wait on
// the bus until completeOperation takes them for the next matching operation.
std::vector<Message> published()
{
    return Bus::instance()->published();
}

void emit(const std::string& channel, const std::string& payload)
{
    Bus::instance()->emit(channel, payload);
}

std::vector<std::string> streamed(const std::string& streamName)
{
    return Bus::instance()->streamed(streamName);
}

std::vector<std::shared_ptr<const std::string>> streamedTexts(const std::string& streamName)
{
    return Bus::instance()->streamedTexts(streamName);
}

std::vector<std::string> callbackErrors()
{
    return Bus::instance()->callbackErrors();
}

std::vector<std::string> createdServices()
{
    return Bus::instance()->createdServices();
}

std::vector<std::string> createdStreams()
{
    return Bus::instance()->createdStreams();
}

std::size_t subscriberCount(const std::string& channel)
{
    return Bus::instance()->subscriberCount(channel);
}

void waitUntilDelivered()
{
    Bus::instance()->waitUntilDelivered();
}

void failNext(Operation operation, std::exception_ptr error)
{
    // A null error means cancellation once it is inside a Fault, so it is refused here and left to
    // cancelNext.
    if (!error) {
        throw std::invalid_argument("tolvar loopback: failNext needs an exception");
    }
    Bus::instance()->injectFault(operation, detail::Fault{std::move(error)});
}

void cancelNext(Operation operation)
{
    Bus::instance()->injectFault(operation, detail::Fault{nullptr});
}

void beforeNext(Operation operation, std::function<void()> action)
{
    // completeOperation reads an empty function as no pending action, so one stored here would be
    // silently ignored.
    if (!action) {
        throw std::invalid_argument("tolvar loopback: beforeNext needs an action");
    }
    Bus::instance()->injectAction(operation, std::move(action));
}

void reset()
{
    Bus::instance()->reset();
}

} // namespace tolvar::loopback
