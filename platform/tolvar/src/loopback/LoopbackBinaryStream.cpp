// LoopbackBinaryStream.cpp - binary streams on the loopback bus.
#include "Bus.hpp"
#include "Operations.hpp"

#include <tolvar/Promise.hpp>
#include <tolvar/binary/BinaryStream.hpp>

#include <memory>
#include <string>
#include <utility>

namespace tolvar::binary::experimental {

namespace {

using loopback::Operation;
using loopback::detail::Bus;

// A send hands the bytes to the peer side before its future resolves: a copy of them, or the
// text itself when the buffer shares one (nobody changes a shared text).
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
            std::shared_ptr<const std::string> bytes = data.sharedText();
            if (!bytes) {
                bytes = std::make_shared<const std::string>(data.view());
            }
            mBus->recordSend(mName, std::move(bytes));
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
