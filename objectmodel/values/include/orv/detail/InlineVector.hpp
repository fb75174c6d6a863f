// InlineVector.hpp - a contiguous vector of trivially copyable values that keeps up to N of them
// inside itself and moves to the heap only beyond that.
//
// The values of most primitive sequences are few (a face's three or four corner indices), so
// keeping them in place saves an allocation and a free for every sequence. The values are always
// contiguous (data() to data() + size()), inline or not; iterators are plain pointers and are
// invalidated by any change of the size, as a std::vector's are on reallocation.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace orv::internal {

template <class E, std::size_t N>
class InlineVector {
    static_assert(std::is_trivially_copyable_v<E>, "the values are copied as bytes");
    static_assert(N > 0 && N <= std::numeric_limits<std::uint32_t>::max());

public:
    using value_type = E;
    using size_type = std::size_t;
    using iterator = E*;
    using const_iterator = const E*;

    InlineVector() noexcept = default;
    InlineVector(const InlineVector& other) { assignFrom(other); }
    InlineVector& operator=(const InlineVector& other) {
        if (this != &other) {
            m_size = 0;
            assignFrom(other);
        }
        return *this;
    }
    ~InlineVector() { releaseHeap(); }

    E* data() noexcept { return m_data; }
    const E* data() const noexcept { return m_data; }
    iterator begin() noexcept { return m_data; }
    iterator end() noexcept { return m_data + m_size; }
    const_iterator begin() const noexcept { return m_data; }
    const_iterator end() const noexcept { return m_data + m_size; }
    std::size_t size() const noexcept { return m_size; }
    std::size_t capacity() const noexcept { return m_capacity; }
    bool empty() const noexcept { return m_size == 0; }
    bool isInline() const noexcept { return m_data == m_inline; }

    E& operator[](std::size_t position) noexcept { return m_data[position]; }
    const E& operator[](std::size_t position) const noexcept { return m_data[position]; }
    const E& at(std::size_t position) const {
        if (position >= m_size) {
            throw std::out_of_range("InlineVector::at: no value at this position");
        }
        return m_data[position];
    }

    void clear() noexcept { m_size = 0; }

    void reserve(std::size_t count) {
        if (count > m_capacity) {
            moveTo(count);
        }
    }

    void push_back(const E& value) {
        const E copy = value; // `value` may be one of ours, and growing moves them
        if (m_size == m_capacity) {
            moveTo(grownCapacity());
        }
        m_data[m_size++] = copy;
    }

    iterator insert(const_iterator position, const E& value) {
        const std::size_t at = static_cast<std::size_t>(position - m_data);
        const E copy = value;
        if (m_size == m_capacity) {
            moveTo(grownCapacity());
        }
        std::memmove(m_data + at + 1, m_data + at, (m_size - at) * sizeof(E));
        m_data[at] = copy;
        ++m_size;
        return m_data + at;
    }

    iterator erase(const_iterator position) noexcept {
        const std::size_t at = static_cast<std::size_t>(position - m_data);
        std::memmove(m_data + at, m_data + at + 1, (m_size - at - 1) * sizeof(E));
        --m_size;
        return m_data + at;
    }

    /// Exchanges the contents; inline values are copied, heap blocks change hands.
    void swap(InlineVector& other) noexcept {
        if (!isInline() && !other.isInline()) {
            std::swap(m_data, other.m_data);
            std::swap(m_size, other.m_size);
            std::swap(m_capacity, other.m_capacity);
            return;
        }
        InlineVector& inlined = isInline() ? *this : other;
        InlineVector& second = isInline() ? other : *this;
        // `inlined` keeps its values in place; `second` may hold them inline too, or on the heap.
        E held[N];
        const std::uint32_t heldSize = inlined.m_size;
        std::copy_n(inlined.m_inline, heldSize, held);
        if (second.isInline()) {
            std::copy_n(second.m_inline, second.m_size, inlined.m_inline);
            inlined.m_size = second.m_size;
        } else {
            inlined.m_data = second.m_data;
            inlined.m_size = second.m_size;
            inlined.m_capacity = second.m_capacity;
            second.m_data = second.m_inline;
            second.m_capacity = static_cast<std::uint32_t>(N);
        }
        std::copy_n(held, heldSize, second.m_inline);
        second.m_size = heldSize;
    }

    friend bool operator==(const InlineVector& a, const InlineVector& b) noexcept {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    std::size_t grownCapacity() const {
        if (m_capacity >= std::numeric_limits<std::uint32_t>::max() / 2) {
            throw std::length_error("InlineVector: too many values");
        }
        return std::size_t{m_capacity} * 2;
    }

    /// Moves the values into a heap block for `capacity` values.
    void moveTo(std::size_t capacity) {
        if (capacity > std::numeric_limits<std::uint32_t>::max()) {
            throw std::length_error("InlineVector: too many values");
        }
        E* const block = std::allocator<E>().allocate(capacity);
        std::copy_n(m_data, m_size, block);
        releaseHeap();
        m_data = block;
        m_capacity = static_cast<std::uint32_t>(capacity);
    }

    void releaseHeap() noexcept {
        if (!isInline()) {
            std::allocator<E>().deallocate(m_data, m_capacity);
        }
    }

    /// Copies the values of `other` into this empty vector.
    void assignFrom(const InlineVector& other) {
        reserve(other.m_size);
        std::copy_n(other.m_data, other.m_size, m_data);
        m_size = other.m_size;
    }

    E* m_data = m_inline;
    std::uint32_t m_size = 0;
    std::uint32_t m_capacity = static_cast<std::uint32_t>(N);
    E m_inline[N];
};

} // namespace orv::internal
