// DataBufferStream.hpp - a std::iostream that writes straight into a DataBuffer.
//
// Written bytes land in the buffer's storage without an intermediate copy, and takeBuffer hands
// the storage over without copying it. Seeking is not supported. Not synchronised.
#pragma once

#include <tolvar/common/DataBuffer.hpp>

#include <iostream>
#include <streambuf>

namespace tolvar::common {

// The stream buffer places its get area on the bytes written so far and its put area on the
// rest of the storage: get [storage, storage + written), put [storage + written, storage +
// capacity). The storage grows geometrically, so a run of single characters costs amortised
// constant time, and a block written to a fresh buffer allocates exactly its length.
class DataBufferStreamBuf : public std::basic_streambuf<char> {
public:
    DataBufferStreamBuf() = default;
    DataBufferStreamBuf(const DataBufferStreamBuf&) = delete;
    DataBufferStreamBuf& operator=(const DataBufferStreamBuf&) = delete;
    ~DataBufferStreamBuf() override;

    // Hands the storage over with its capacity and, as size, the number of bytes written; this
    // buffer is empty afterwards and may be written again.
    [[nodiscard]] DataBuffer takeBuffer();

protected:
    // Moves the get area's end and the buffer's size up to the bytes written; returns 0.
    int sync() override;
    // The byte at the read position, or end-of-file when every written byte has been read.
    int_type underflow() override;
    std::streamsize xsputn(const char_type* s, std::streamsize n) override;
    // Grows the storage (doubling, or to 1 from 0) and writes `c`; end-of-file writes nothing.
    int_type overflow(int_type c) override;

private:
    [[nodiscard]] std::size_t writtenCount() const noexcept;
    [[nodiscard]] std::size_t readOffset() const noexcept;
    void placeAreas(std::size_t written, std::size_t readAt);
    void advancePut(std::size_t count);

    DataBuffer mBuffer;
};

// Reading and writing share one DataBufferStreamBuf. A failed growth of the storage is raised out
// of the stream operation ("Out of memory!"), not left behind as a bad state: the stream's
// exception mask holds badbit.
class DataBufferStream : public std::iostream {
public:
    DataBufferStream();
    DataBufferStream(const DataBufferStream&) = delete;
    DataBufferStream& operator=(const DataBufferStream&) = delete;
    ~DataBufferStream() override;

    // Hands over the bytes written so far (see DataBufferStreamBuf::takeBuffer).
    [[nodiscard]] DataBuffer takeBuffer();

private:
    DataBufferStreamBuf mStreamBuf;
};

} // namespace tolvar::common
