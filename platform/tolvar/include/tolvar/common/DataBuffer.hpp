// DataBuffer.hpp - the growable byte buffer that carries every payload.
//
// The storage comes from malloc, grows with realloc and goes back with free; a failed allocation
// raises std::runtime_error "Out of memory!" and leaves the buffer as it was. Not synchronised:
// one thread at a time.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tolvar::common {

class DataBufferStreamBuf;

class DataBuffer {
public:
    // Empty: no storage, capacity 0, size 0.
    DataBuffer() noexcept = default;
    // Exactly the bytes of a zero-terminated text (without the zero); an empty text, or a null
    // pointer, allocates nothing.
    explicit DataBuffer(const char* text);
    // Exactly the bytes of `text`.
    explicit DataBuffer(const std::string& text);
    // Storage of exactly the source's size holding its bytes.
    DataBuffer(const DataBuffer& other);
    DataBuffer(DataBuffer&& other) noexcept;
    DataBuffer& operator=(const DataBuffer& other);
    DataBuffer& operator=(DataBuffer&& other) noexcept;
    ~DataBuffer();

    // Allocates exactly `n` bytes when `n` exceeds the capacity; otherwise nothing.
    void reserve(std::size_t n);
    // Makes room for `n` bytes: when `n` exceeds the capacity the new capacity is the larger of
    // twice the capacity and `n`.
    void grow(std::size_t n);
    // Appends `count` bytes; they may lie inside this buffer's own storage.
    void append(const char* bytes, std::size_t count);
    void pushBack(char byte);

    [[nodiscard]] char* data() noexcept { return mData; }
    [[nodiscard]] const char* data() const noexcept { return mData; }
    [[nodiscard]] std::size_t size() const noexcept { return mSize; }
    [[nodiscard]] std::size_t capacity() const noexcept { return mCapacity; }
    [[nodiscard]] bool empty() const noexcept { return mSize == 0; }
    // The bytes in use; valid until the buffer changes.
    [[nodiscard]] std::string_view view() const noexcept { return {mData, mSize}; }

    void swap(DataBuffer& other) noexcept;

private:
    // The stream buffer writes straight into the storage and sets the size it has written.
    friend class DataBufferStreamBuf;

    void reallocate(std::size_t capacity);

    char* mData = nullptr;
    std::size_t mCapacity = 0;
    std::size_t mSize = 0;
};

} // namespace tolvar::common
