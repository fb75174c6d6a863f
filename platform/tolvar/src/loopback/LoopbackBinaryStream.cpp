// LoopbackBinaryStream.cpp - binary streams on the loopback bus.
#include "Bus.hpp"
#include "Operations.hpp"

#include <tolvar/Promise.hpp>
#include <tolvar/binary/BinaryStream.hpp>

namespace tolvar::binary::experimental {

namespace {

using loopback::Operation;
using loopback::detail::Bus;

// A send hands a copy of the bytes to the peer side before its future resolves.
class LoopbackBinaryStream final : public BinaryStream {
public:
    LoopbackBinaryStream(std::shared_ptr<Bus> bus, std::string name)
        : mBus(std::move(bus))
        , mName(std::move(name))
    {
    }

    Future<SendResult> send(const common::DataBuffer& data) override
    {
        return loopback::detail::completeOperation<SendResult>(*mBus, Operation::send, [&] {
            mBus->recordSend(mName, std::string(data.view()));
            return SendResult{};
        });
    }

private:
    std::shared_ptr<Bus> mBus;
    std::string mName;
};

} // namespace

BinaryStream::~BinaryStream() = default;

Future<SendResult> BinaryStream::send(const common::DataBuffer& /*data*/)
{
    return makeReadyFuture(SendResult{});
}

Future<std::shared_ptr<BinaryStream>> createBinaryStream(const std::string& name, const Options& /*options*/)
{
    std::shared_ptr<Bus> bus = Bus::instance();
    return loopback::detail::completeOperation<std::shared_ptr<BinaryStream>>(
        *bus, Operation::createStream, [&]() -> std::shared_ptr<BinaryStream> {
            bus->recordStream(name);
            return std::make_shared<LoopbackBinaryStream>(bus, name);
        });
}

} // namespace tolvar::binary::experimental
