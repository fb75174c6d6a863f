// data_buffer.cpp - DataBuffer and DataBufferStream against std::string under the same operations.
//
// The input is a sequence of operations on two buffers and one stream. Each buffer has a
// std::string beside it and the capacity its documentation promises (reserve allocates exactly,
// growth doubles or takes what is asked, a copy holds exactly its size); the stream has the string
// of the bytes written and the position read up to. After every operation the bytes, sizes and
// capacities must agree, and reads must return what the string holds.
#include "support/FuzzCheck.hpp"

#include <tolvar/common/DataBuffer.hpp>
#include <tolvar/common/DataBufferStream.hpp>

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ios>
#include <memory>
#include <string>
#include <utility>

namespace {

using kel::fuzz::hexBytes;
using tolvar::common::DataBuffer;
using tolvar::common::DataBufferStream;

constexpr std::size_t maxLength = 4096;
// Appending a buffer's own bytes doubles it: a bound keeps a short input from filling the memory.
constexpr std::size_t maxHeld = 64 * 1024;

// A buffer and what it must hold.
struct ModelledBuffer {
    DataBuffer buffer;
    std::string bytes;
    std::size_t capacity = 0;
    // The last text the buffer was made to share, and its bytes then: no operation may change it.
    std::shared_ptr<const std::string> shared;
    std::string sharedBytes;

    void check(const char* after) const
    {
        KEL_FUZZ_REQUIRE(shared == nullptr || *shared == sharedBytes,
                         std::string("after ") + after + " the shared text changed");
        KEL_FUZZ_REQUIRE(buffer.view() == bytes, std::string("after ") + after + " the buffer holds " +
                                                     hexBytes(buffer.view()) + ", not " + hexBytes(bytes));
        KEL_FUZZ_REQUIRE(buffer.size() == bytes.size() && buffer.empty() == bytes.empty(),
                         std::string("size after ") + after);
        KEL_FUZZ_REQUIRE(buffer.capacity() == capacity, std::string("after ") + after + " the capacity is " +
                                                            std::to_string(buffer.capacity()) + ", not " +
                                                            std::to_string(capacity));
        KEL_FUZZ_REQUIRE((buffer.data() == nullptr) == (capacity == 0), std::string("storage after ") + after);
    }

    // What grow(n) promises.
    void grown(std::size_t n) { capacity = n <= capacity ? capacity : std::max(2 * capacity, n); }
};

void appendBytes(ModelledBuffer& target, const std::string& bytes)
{
    target.buffer.append(bytes.data(), bytes.size());
    if (!bytes.empty()) {
        target.grown(target.bytes.size() + bytes.size());
    }
    target.bytes += bytes;
}

// Bytes of the buffer's own storage appended to itself: the storage may move while it grows.
void appendOwnSlice(ModelledBuffer& target, FuzzedDataProvider& input)
{
    if (target.bytes.empty() || target.bytes.size() >= maxHeld) {
        return;
    }
    const std::size_t offset = input.ConsumeIntegralInRange<std::size_t>(0, target.bytes.size() - 1);
    const std::size_t count = input.ConsumeIntegralInRange<std::size_t>(0, std::min(target.bytes.size() - offset,
                                                                                    maxHeld - target.bytes.size()));
    target.buffer.append(std::as_const(target.buffer).data() + offset, count);
    if (count > 0) {
        target.grown(target.bytes.size() + count);
    }
    target.bytes += target.bytes.substr(offset, count);
}

void bufferOperation(ModelledBuffer& a, ModelledBuffer& b, FuzzedDataProvider& input)
{
    switch (input.ConsumeIntegralInRange<int>(0, 12)) {
    case 0:
        appendBytes(a, input.ConsumeRandomLengthString(maxLength));
        a.check("append");
        break;
    case 1:
        appendOwnSlice(a, input);
        a.check("append of its own bytes");
        break;
    case 2: {
        const char byte = input.ConsumeIntegral<char>();
        a.buffer.pushBack(byte);
        a.grown(a.bytes.size() + 1);
        a.bytes += byte;
        a.check("pushBack");
        break;
    }
    case 3: {
        const std::size_t n = input.ConsumeIntegralInRange<std::size_t>(0, maxLength);
        a.buffer.reserve(n);
        a.capacity = std::max(a.capacity, n);
        a.check("reserve");
        break;
    }
    case 4: {
        const std::size_t n = input.ConsumeIntegralInRange<std::size_t>(0, maxLength);
        a.buffer.grow(n);
        a.grown(n);
        a.check("grow");
        break;
    }
    case 5:
        a.buffer = DataBuffer(b.buffer);
        a.bytes = b.bytes;
        a.capacity = b.bytes.size();
        a.check("copy construction");
        break;
    case 6: {
        DataBuffer& self = a.buffer;
        a.buffer = self;
        a.check("assignment to itself");
        a.buffer = b.buffer;
        a.bytes = b.bytes;
        a.capacity = b.bytes.size();
        a.check("copy assignment");
        b.check("being copied");
        break;
    }
    case 7: {
        DataBuffer& self = a.buffer;
        a.buffer = std::move(self);
        a.check("move assignment to itself");
        a.buffer = std::move(b.buffer);
        a.bytes = std::exchange(b.bytes, std::string());
        a.capacity = std::exchange(b.capacity, 0);
        a.check("move assignment");
        b.check("being moved from");
        break;
    }
    case 8:
        a.buffer.swap(b.buffer);
        std::swap(a.bytes, b.bytes);
        std::swap(a.capacity, b.capacity);
        a.check("swap");
        b.check("swap");
        break;
    case 9: {
        const std::string text = input.ConsumeRandomLengthString(maxLength);
        a.buffer = DataBuffer(text);
        a.bytes = text;
        a.capacity = text.size();
        a.check("construction from a string");
        break;
    }
    case 10: {
        // Up to the first zero byte.
        const std::string text = input.ConsumeRandomLengthString(maxLength);
        a.buffer = DataBuffer(text.c_str());
        a.bytes = text.substr(0, text.find('\0'));
        a.capacity = a.bytes.size();
        a.check("construction from a zero-terminated text");
        break;
    }
    case 11: {
        // Read in place: capacity and size are the text's length until the first change.
        a.shared = std::make_shared<const std::string>(input.ConsumeRandomLengthString(maxLength));
        a.sharedBytes = *a.shared;
        a.buffer = DataBuffer(a.shared);
        a.bytes = a.sharedBytes;
        a.capacity = a.bytes.size();
        a.check("construction sharing a text");
        break;
    }
    default:
        std::swap(a, b); // the next operations work on the other buffer
        break;
    }
}

// The stream and what it must hold.
struct ModelledStream {
    DataBufferStream stream;
    std::string written;
    std::size_t readAt = 0;
    // Nothing but one block written since the stream was fresh: its storage is exactly that block.
    bool oneBlock = false;
    bool fresh = true;

    void wrote(const std::string& bytes, bool asOneBlock)
    {
        oneBlock = fresh && asOneBlock && !bytes.empty();
        fresh = fresh && bytes.empty();
        written += bytes;
    }
};

void streamOperation(ModelledStream& s, FuzzedDataProvider& input)
{
    std::iostream& stream = s.stream;
    switch (input.ConsumeIntegralInRange<int>(0, 9)) {
    case 0: {
        const std::string bytes = input.ConsumeRandomLengthString(maxLength);
        stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        s.wrote(bytes, true);
        break;
    }
    case 1: {
        const char byte = input.ConsumeIntegral<char>();
        stream.put(byte);
        s.wrote(std::string(1, byte), false);
        break;
    }
    case 2: {
        const std::string bytes = input.ConsumeRandomLengthString(64);
        stream << bytes;
        s.wrote(bytes, false);
        break;
    }
    case 3: {
        const long long number = input.ConsumeIntegral<long long>();
        stream << number;
        s.wrote(std::to_string(number), false);
        break;
    }
    case 4: {
        const std::size_t asked = input.ConsumeIntegralInRange<std::size_t>(0, maxLength);
        std::string bytes(asked, '\0');
        stream.read(bytes.data(), static_cast<std::streamsize>(asked));
        const std::size_t expected = std::min(asked, s.written.size() - s.readAt);
        KEL_FUZZ_REQUIRE(static_cast<std::size_t>(stream.gcount()) == expected,
                         "read " + std::to_string(asked) + " gave " + std::to_string(stream.gcount()) + " bytes, not " +
                             std::to_string(expected));
        bytes.resize(expected);
        KEL_FUZZ_REQUIRE(bytes == s.written.substr(s.readAt, expected),
                         "read gave " + hexBytes(bytes) + ", not " + hexBytes(s.written.substr(s.readAt, expected)));
        KEL_FUZZ_REQUIRE(stream.eof() == (expected < asked), "end of file after a read");
        s.readAt += expected;
        break;
    }
    case 5: {
        const bool peek = input.ConsumeBool();
        const auto got = peek ? stream.peek() : stream.get();
        const bool atEnd = s.readAt == s.written.size();
        const auto expected =
            atEnd ? std::char_traits<char>::eof() : std::char_traits<char>::to_int_type(s.written[s.readAt]);
        KEL_FUZZ_REQUIRE(got == expected, std::string(peek ? "peek" : "get") + " gave " + std::to_string(got) +
                                              ", not " + std::to_string(expected));
        if (!peek && !atEnd) {
            ++s.readAt;
        }
        break;
    }
    case 6:
        // Without putback support a step back is possible only over bytes read; otherwise the
        // stream goes bad, which its exception mask raises.
        try {
            stream.unget();
            KEL_FUZZ_REQUIRE(s.readAt > 0, "unget at the start succeeded");
            --s.readAt;
        } catch (const std::ios_base::failure&) {
            KEL_FUZZ_REQUIRE(s.readAt == 0, "unget after " + std::to_string(s.readAt) + " bytes read failed");
            stream.clear();
        }
        break;
    case 7: stream.flush(); break;
    case 8: {
        const DataBuffer taken = s.stream.takeBuffer();
        KEL_FUZZ_REQUIRE(taken.view() == s.written,
                         "takeBuffer gave " + hexBytes(taken.view()) + ", not " + hexBytes(s.written));
        KEL_FUZZ_REQUIRE(taken.capacity() >= taken.size(), "a taken buffer's capacity below its size");
        KEL_FUZZ_REQUIRE(!s.oneBlock || taken.capacity() == taken.size(),
                         "one block written to a fresh stream took " + std::to_string(taken.capacity()) +
                             " bytes for " + std::to_string(taken.size()));
        s.written.clear();
        s.readAt = 0;
        s.oneBlock = false;
        s.fresh = true;
        break;
    }
    default: {
        // Reads everything left, as a consumer of the stream would.
        std::string rest;
        for (int c = stream.get(); c != std::char_traits<char>::eof(); c = stream.get()) {
            rest += static_cast<char>(c);
        }
        KEL_FUZZ_REQUIRE(rest == s.written.substr(s.readAt),
                         "the rest read " + hexBytes(rest) + ", not " + hexBytes(s.written.substr(s.readAt)));
        s.readAt = s.written.size();
        break;
    }
    }
    // Reading at the end leaves eof and fail set; the next operation starts from a good stream.
    KEL_FUZZ_REQUIRE(!stream.bad(), "the stream went bad");
    stream.clear();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    ModelledBuffer a;
    ModelledBuffer b;
    ModelledStream s;
    while (input.remaining_bytes() > 0) {
        if (input.ConsumeBool()) {
            bufferOperation(a, b, input);
        } else {
            streamOperation(s, input);
        }
    }
    a.check("the last operation");
    b.check("the last operation");
    return 0;
}
