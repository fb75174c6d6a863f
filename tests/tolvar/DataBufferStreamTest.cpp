// DataBufferStreamTest.cpp - the stream that writes into a DataBuffer and hands it over.
#include "OutOfMemory.hpp"

#include <tolvar/common/DataBufferStream.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using tolvar::common::DataBuffer;
using tolvar::common::DataBufferStream;
using tolvar::common::DataBufferStreamBuf;
using ::testing::ElementsAre;

// Reaches the protected overrides and the storage's extent, which the areas span.
class ExposedStreamBuf : public DataBufferStreamBuf {
public:
    using DataBufferStreamBuf::overflow;
    // Spans from the start of the get area to the end of the put area, which gives the allocated
    // size as long as both areas lie in the same storage.
    [[nodiscard]] std::size_t capacity() const { return static_cast<std::size_t>(epptr() - eback()); }
};

TEST(DataBufferStream, OneCharacterAllocatesOneByte)
{
    DataBufferStream stream;
    stream << 'x';
    stream.flush();
    const DataBuffer buffer = stream.takeBuffer();
    EXPECT_EQ(buffer.view(), "x");
    // Growth from nothing takes the one byte asked for, with no minimum block size.
    EXPECT_EQ(buffer.capacity(), 1u);
}

TEST(DataBufferStream, BlockIntoFreshStreamAllocatesExactlyItsLength)
{
    // 5 and 100'000 are not powers of two, so storage grown by doubling from 1 would show up here
    // as 8 and 131072 bytes instead of the exact length.
    for (const std::size_t length : {1u, 5u, 4096u, 100'000u}) {
        SCOPED_TRACE(length);
        const std::string block(length, 'q');
        DataBufferStream stream;
        stream.write(block.data(), static_cast<std::streamsize>(block.size()));
        stream.flush();
        const DataBuffer buffer = stream.takeBuffer();
        EXPECT_EQ(buffer.capacity(), length);
        EXPECT_EQ(buffer.size(), length);
        EXPECT_EQ(buffer.view(), block);
    }
}

TEST(DataBufferStream, CharactersOneByOnePassThroughDoublingCapacities)
{
    ExposedStreamBuf streamBuf;
    std::vector<std::size_t> capacities;
    for (const char c : std::string("abcde")) {
        // sputc calls overflow when the put area is full, so the capacity can change at the 1st,
        // 2nd, 3rd and 5th character; the 4th still fits into the 4 bytes.
        streamBuf.sputc(c);
        capacities.push_back(streamBuf.capacity());
    }
    EXPECT_THAT(capacities, ElementsAre(1u, 2u, 4u, 4u, 8u));
    const DataBuffer buffer = streamBuf.takeBuffer();
    EXPECT_EQ(buffer.view(), "abcde");
    EXPECT_EQ(buffer.capacity(), 8u);
}

TEST(DataBufferStream, MixedWritesKeepOrderAndSizeIsTheWrittenCount)
{
    DataBufferStream stream;
    // Strings, single characters and a formatted number share one put position; the text comes to
    // 10 + 1 + 2 + 1 + 300 + 1 + 1 = 316 bytes.
    stream << "{\"errors\":" << '[' << 42 << ',' << std::string(300, 'x') << ']' << '}';
    stream.flush();
    const DataBuffer buffer = stream.takeBuffer();
    EXPECT_EQ(buffer.view(), "{\"errors\":[42," + std::string(300, 'x') + "]}");
    // Just a lower bound, since the final capacity depends on how the standard library splits
    // these inserts into writes.
    EXPECT_GE(buffer.capacity(), buffer.size());
}

TEST(DataBufferStream, TakeBufferLeavesAnEmptyStreamThatCanBeWrittenAgain)
{
    DataBufferStream stream;
    stream << "first";
    // Taken without a flush: inserted characters belong to the buffer at once.
    const DataBuffer first = stream.takeBuffer();
    EXPECT_EQ(first.view(), "first");
    // The first take carried the storage away, so a second one without a write in between yields a
    // buffer with no storage.
    EXPECT_EQ(stream.takeBuffer().data(), nullptr);
    stream << "second";
    EXPECT_EQ(stream.takeBuffer().view(), "second");
}

TEST(DataBufferStream, ReadsBackWhatWasWritten)
{
    DataBufferStream stream;
    stream << "12 34";
    int first = 0;
    int second = 0;
    // Reading 34 runs into the end of the written characters, which sets eofbit but still accepts
    // the number; the get below then finds nothing left.
    stream >> first >> second;
    EXPECT_EQ(first, 12);
    EXPECT_EQ(second, 34);
    EXPECT_EQ(stream.get(), std::char_traits<char>::eof());
}

TEST(DataBufferStream, OverflowWithEndOfFileWritesNothing)
{
    ExposedStreamBuf streamBuf;
    // Called directly because sputc hands overflow a real character, so it cannot produce this
    // argument.
    EXPECT_EQ(streamBuf.overflow(std::char_traits<char>::eof()), std::char_traits<char>::eof());
    EXPECT_EQ(streamBuf.takeBuffer().data(), nullptr);
}

TEST(DataBufferStream, SeekingFails)
{
    DataBufferStream stream;
    stream << "abc";
    EXPECT_EQ(stream.tellp(), std::streampos(-1));
    // seekp does nothing on a stream that has already failed, so the state is cleared first; the
    // failure checked below then comes from the seek itself.
    stream.clear();
    stream.seekp(0);
    EXPECT_TRUE(stream.fail());
}

TEST(DataBufferStream, FailedGrowthRaisesOutOfMemoryFromTheStream)
{
    DataBufferStream stream;
    stream << "kept";
    const char source = 'x';
    // An ostream catches what its buffer throws and merely sets badbit unless its exception mask
    // includes badbit, so the exception getting out of write is itself part of what is checked.
    try {
        // The growth fails before a single byte is read from the source.
        stream.write(&source, static_cast<std::streamsize>(tolvar::testing::impossibleAllocation()));
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& error) {
        // std::ios_base::failure is a std::runtime_error too; the text tells the allocation error
        // from one the stream raises about its own state.
        EXPECT_STREQ(error.what(), "Out of memory!");
    }
}

} // namespace
