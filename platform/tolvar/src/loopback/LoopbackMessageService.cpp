// LoopbackMessageService.cpp - message services and subscriptions on the loopback bus.
#include "Bus.hpp"
#include "Operations.hpp"

#include <tolvar/message_service/MessageService.hpp>

namespace tolvar::message_service {

namespace {

using loopback::Operation;
using loopback::detail::Bus;
using loopback::detail::SubscriptionEntry;

// The callback is registered by the handle's construction and released by its destruction, so a
// subscribe that fails anywhere leaves nothing registered.
class LoopbackSubscription final : public Subscription {
public:
    LoopbackSubscription(std::shared_ptr<Bus> bus, const std::string& channel, MessageService::Callback callback)
        : mBus(std::move(bus))
        , mEntry(mBus->addSubscription(channel, std::move(callback)))
    {
    }
    ~LoopbackSubscription() override { mBus->releaseSubscription(mEntry); }

private:
    std::shared_ptr<Bus> mBus;
    std::shared_ptr<SubscriptionEntry> mEntry;
};

class LoopbackMessageService final : public MessageService {
public:
    explicit LoopbackMessageService(std::shared_ptr<Bus> bus)
        : mBus(std::move(bus))
    {
    }

    Future<std::shared_ptr<Subscription>> subscribe(const std::string& channel, Callback callback) override
    {
        return loopback::detail::completeOperation<std::shared_ptr<Subscription>>(
            *mBus, Operation::subscribe, [&]() -> std::shared_ptr<Subscription> {
                return std::make_shared<LoopbackSubscription>(mBus, channel, std::move(callback));
            });
    }

    Future<PublishResult> publish(const std::string& channel, const common::DataBuffer& payload) override
    {
        // The future first: once the message is out, nothing is left to fail.
        Future<PublishResult> result = makeReadyFuture(PublishResult{});
        mBus->publish(channel, std::string(payload.view()));
        return result;
    }

private:
    std::shared_ptr<Bus> mBus;
};

} // namespace

Subscription::~Subscription() = default;
MessageService::~MessageService() = default;

Future<std::shared_ptr<MessageService>> createMessageService(const std::string& name, const Options& /*options*/)
{
    std::shared_ptr<Bus> bus = Bus::instance();
    return loopback::detail::completeOperation<std::shared_ptr<MessageService>>(
        *bus, Operation::createService, [&]() -> std::shared_ptr<MessageService> {
            bus->recordService(name);
            return std::make_shared<LoopbackMessageService>(bus);
        });
}

} // namespace tolvar::message_service
