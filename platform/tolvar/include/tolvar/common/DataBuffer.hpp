// DataBuffer.hpp - the growable byte buffer that carries every payload.
//
// The storage comes from malloc, grows with realloc and goes back with free; a failed allocation
// raises std::runtime_error "Out of memory!" and leaves the buffer as it was. A buffer may instead
// share an immutable text (a large payload that its owner keeps anyway), reading the bytes in
// place until it is first changed. Not synchronised: one thread at a time.
#pragma once

#include <cstddef>
#include <memory>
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
    // Shares `text` instead of copying it: the bytes are read in place, so nobody may change the
    // text while a buffer shares it. The capacity is the text's length, and a copy of the buffer
    // shares the same text. The first change (reserve or grow beyond the length, append,
    // pushBack, the writable data()) copies the bytes into storage of the buffer's own, of the
    // capacity that change asks for, and lets the text go. A null or empty text gives an empty
    // buffer.
    explicit DataBuffer(std::shared_ptr<const std::string> text) noexcept;
    // Storage of exactly the source's size holding its bytes; a buffer sharing a text is copied
    // by sharing it too.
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

    // Writable bytes: a buffer sharing a text takes its own copy first.
    [[nodiscard]] char* data();
    [[nodiscard]] const char* data() const noexcept { return mShared ? mShared->data() : mData; }
    [[nodiscard]] std::size_t size() const noexcept { return mSize; }
    [[nodiscard]] std::size_t capacity() const noexcept { return mShared ? mSize : mCapacity; }
    [[nodiscard]] bool empty() const noexcept { return mSize == 0; }
    // The bytes in use; valid until the buffer changes.
    [[nodiscard]] std::string_view view() const noexcept { return {data(), mSize}; }
    // The text this buffer shares, or null while it owns its bytes.
    [[nodiscard]] const std::shared_ptr<const std::string>& sharedText() const noexcept { return mShared; }

    void swap(DataBuffer& other) noexcept;

private:
    // The stream buffer writes straight into the storage and sets the size it has written.
    friend class DataBufferStreamBuf;

    // To `capacity` bytes (at least the size); a shared text is copied in and let go.
    void reallocate(std::size_t capacity);

    // Own storage; null, with capacity 0, while a text is shared.
    char* mData = nullptr;
    std::size_t mCapacity = 0;
    std::size_t mSize = 0;
    // Set only while a non-empty text is shared; then the size is the text's length.
    std::shared_ptr<const std::string> mShared;
};

} // namespace tolvar::common
