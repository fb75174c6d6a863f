// DataBuffer.cpp
#include <tolvar/Errors.hpp>
#include <tolvar/common/DataBuffer.hpp>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <stdexcept>
#include <utility>

namespace tolvar::common {

namespace {
// Implements a byte buffer that is in one of two states: it owns a malloc block, or it shares a
// text with mData null and mCapacity 0. Changes that need more room go through reserve or grow
// into reallocate, the one place that allocates and that turns a shared text into owned storage.
// Copies and moves rely on swap and on the destructor freeing whatever block is left.
constexpr std::size_t maxSize = std::numeric_limits<std::size_t>::max();
} // namespace

DataBuffer::DataBuffer(const char* text)
{
    if (text != nullptr) {
        const std::size_t length = std::strlen(text);
        reserve(length);
        append(text, length);
    }
}

DataBuffer::DataBuffer(const std::string& text)
{
    reserve(text.size());
    append(text.data(), text.size());
}

DataBuffer::DataBuffer(std::shared_ptr<const std::string> text) noexcept
{
    if (text && !text->empty()) {
        // The size is read before the move below empties `text`; mCapacity stays 0 because
        // capacity() reports the size while sharing.
        mSize = text->size();
        mShared = std::move(text);
    }
}

DataBuffer::DataBuffer(const DataBuffer& other)
{
    if (other.mShared) {
        mShared = other.mShared;
        mSize = other.mSize;
        return;
    }
    // Spare capacity of the source is not copied; an empty source allocates nothing.
    reserve(other.mSize);
    append(other.mData, other.mSize);
}

DataBuffer::DataBuffer(DataBuffer&& other) noexcept
    : mData(std::exchange(other.mData, nullptr))
    , mCapacity(std::exchange(other.mCapacity, 0))
    , mSize(std::exchange(other.mSize, 0))
    , mShared(std::move(other.mShared))
{
}

DataBuffer& DataBuffer::operator=(const DataBuffer& other)
{
    if (this != &other) {
        // The copy is made first, so a failed allocation leaves this buffer untouched.
        DataBuffer copy(other);
        swap(copy);
    }
    return *this;
}

DataBuffer& DataBuffer::operator=(DataBuffer&& other) noexcept
{
    // The old storage ends up in `taken` and is freed with it; a self-move gets its own bytes
    // back.
    DataBuffer taken(std::move(other));
    swap(taken);
    return *this;
}

DataBuffer::~DataBuffer()
{
    std::free(mData);
}

void DataBuffer::swap(DataBuffer& other) noexcept
{
    std::swap(mData, other.mData);
    std::swap(mCapacity, other.mCapacity);
    std::swap(mSize, other.mSize);
    std::swap(mShared, other.mShared);
}

char* DataBuffer::data()
{
    if (mShared) {
        reallocate(mSize);
    }
    return mData;
}

void DataBuffer::reallocate(std::size_t capacity)
{
    void* storage = mData == nullptr ? std::malloc(capacity) : std::realloc(mData, capacity);
    // On failure realloc keeps the old block, and no member has changed yet, so throwing here
    // loses nothing.
    if (storage == nullptr) {
        throw std::runtime_error(errors::outOfMemory);
    }
    if (mShared) {
        // The first storage of a buffer that shared a text: the bytes move in, the text goes.
        std::memcpy(storage, mShared->data(), mSize);
        mShared.reset();
    }
    mData = static_cast<char*>(storage);
    mCapacity = capacity;
}

void DataBuffer::reserve(std::size_t n)
{
    if (n > capacity()) {
        reallocate(n);
    }
}

void DataBuffer::grow(std::size_t n)
{
    const std::size_t current = capacity();
    if (n <= current) {
        return;
    }
    // Capacity 8 with n = 10 gives 16, with n = 40 gives 40; the test keeps the doubling from
    // wrapping around.
    const std::size_t doubled = current > maxSize / 2 ? maxSize : current * 2;
    reallocate(std::max(doubled, n));
}

void DataBuffer::append(const char* bytes, std::size_t count)
{
    if (count == 0) {
        return;
    }
    if (count > maxSize - mSize) {
        throw std::runtime_error(errors::outOfMemory);
    }
    // Bytes of a shared text stay where they are while the growth below lets the text go.
    const std::shared_ptr<const std::string> keptAlive = mShared;
    // Bytes from this buffer's own storage are found again by offset after a reallocation.
    const std::less_equal<const char*> notAfter;
    const bool ownBytes = mData != nullptr && notAfter(mData, bytes) && !notAfter(mData + mCapacity, bytes);
    const std::size_t ownOffset = ownBytes ? static_cast<std::size_t>(bytes - mData) : 0;
    // A shared text has no spare capacity, so this always moves it into own storage before the
    // write below.
    grow(mSize + count);
    // With size 6 and capacity 8, appending 4 bytes from offset 2 grows to 16 and reads from
    // offset 2 of the new block.
    const char* source = ownBytes ? mData + ownOffset : bytes;
    std::memmove(mData + mSize, source, count);
    mSize += count;
}

void DataBuffer::pushBack(char byte)
{
    if (mSize == maxSize) {
        throw std::runtime_error(errors::outOfMemory);
    }
    grow(mSize + 1);
    mData[mSize++] = byte;
}

} // namespace tolvar::common
