// BinaryStream.hpp - raw data on a named stream.
#pragma once

#include <tolvar/Future.hpp>
#include <tolvar/Options.hpp>
#include <tolvar/common/DataBuffer.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace tolvar::binary::experimental {

// The outcome of a send; 0 means the peer has the bytes.
struct SendResult {
    std::uint8_t status = 0;
};

class BinaryStream {
public:
    BinaryStream(const BinaryStream&) = delete;
    BinaryStream& operator=(const BinaryStream&) = delete;
    virtual ~BinaryStream();

    // Sends `data`; the caller keeps it alive until the returned future has resolved. This body
    // sends nothing and returns a future already resolved with status 0.
    virtual Future<SendResult> send(const common::DataBuffer& data);

protected:
    BinaryStream() = default;
};

// The stream named `name`; the future resolves once it exists.
[[nodiscard]] Future<std::shared_ptr<BinaryStream>> createBinaryStream(const std::string& name, const Options& options);

} // namespace tolvar::binary::experimental
