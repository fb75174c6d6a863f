// DataBufferStream.cpp
#include <tolvar/Errors.hpp>
#include <tolvar/common/DataBufferStream.hpp>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace tolvar::common {

DataBufferStreamBuf::~DataBufferStreamBuf() = default;

std::size_t DataBufferStreamBuf::writtenCount() const noexcept
{
    return static_cast<std::size_t>(pptr() - eback());
}

std::size_t DataBufferStreamBuf::readOffset() const noexcept
{
    return static_cast<std::size_t>(gptr() - eback());
}

// Offsets are taken before a reallocation and the areas placed anew on the storage after it.
void DataBufferStreamBuf::placeAreas(std::size_t written, std::size_t readAt)
{
    char* storage = mBuffer.mData;
    setg(storage, storage + readAt, storage + written);
    setp(storage + written, storage + mBuffer.mCapacity);
    mBuffer.mSize = written;
}

int DataBufferStreamBuf::sync()
{
    placeAreas(writtenCount(), readOffset());
    return 0;
}

DataBufferStreamBuf::int_type DataBufferStreamBuf::underflow()
{
    // Reading needs no flush first: the get area is extended to everything written.
    placeAreas(writtenCount(), readOffset());
    return gptr() == egptr() ? traits_type::eof() : traits_type::to_int_type(*gptr());
}

DataBufferStreamBuf::int_type DataBufferStreamBuf::overflow(int_type c)
{
    if (traits_type::eq_int_type(c, traits_type::eof())) {
        return traits_type::eof();
    }
    const std::size_t written = writtenCount();
    const std::size_t readAt = readOffset();
    mBuffer.grow(mBuffer.mCapacity + 1);
    placeAreas(written, readAt);
    mBuffer.pushBack(traits_type::to_char_type(c));
    pbump(1);
    return c;
}

std::streamsize DataBufferStreamBuf::xsputn(const char_type* s, std::streamsize n)
{
    if (n <= 0) {
        return 0;
    }
    const auto count = static_cast<std::size_t>(n);
    if (count > static_cast<std::size_t>(epptr() - pptr())) {
        if (count > std::numeric_limits<std::size_t>::max() - mBuffer.mCapacity) {
            throw std::runtime_error(errors::outOfMemory);
        }
        const std::size_t written = writtenCount();
        const std::size_t readAt = readOffset();
        mBuffer.grow(mBuffer.mCapacity + count);
        placeAreas(written, readAt);
    }
    // The room suffices now: one copy straight into the put area.
    traits_type::copy(pptr(), s, count);
    advancePut(count);
    return n;
}

// pbump takes an int: larger advances go in steps.
void DataBufferStreamBuf::advancePut(std::size_t count)
{
    constexpr auto maxStep = static_cast<std::size_t>(std::numeric_limits<int>::max());
    while (count > 0) {
        const std::size_t step = std::min(count, maxStep);
        pbump(static_cast<int>(step));
        count -= step;
    }
}

DataBuffer DataBufferStreamBuf::takeBuffer()
{
    mBuffer.mSize = writtenCount();
    DataBuffer taken(std::move(mBuffer));
    setg(nullptr, nullptr, nullptr);
    setp(nullptr, nullptr);
    return taken;
}

DataBufferStream::DataBufferStream()
    : std::iostream(nullptr)
{
    // The stream buffer is a member, constructed after the stream base: installed here.
    rdbuf(&mStreamBuf);
    exceptions(std::ios::badbit);
}

DataBufferStream::~DataBufferStream() = default;

DataBuffer DataBufferStream::takeBuffer()
{
    return mStreamBuf.takeBuffer();
}

} // namespace tolvar::common
