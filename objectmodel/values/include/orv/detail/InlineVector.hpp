// InlineVector.hpp - a contiguous vector of trivially copyable values that keeps up to N of them
// inside itself and moves to the heap only beyond that.
//
// The values of most primitive sequences are few (a face's three or four corner indices), so
// keeping them in place saves an allocation and a free for every sequence. The values are always
// contiguous (data() to data() + size()), inline or not; iterators are plain pointers and are
// invalidated by any change of the size, as a std::vector's are on reallocation.
//
// The inline values and the heap block's address share their place: the capacity tells which one
// is there (N: the values are inline; more: they are on the heap, which a vector never leaves), so
// a vector takes eight bytes beside the larger of the two.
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

    InlineVector() noexcept {}
    InlineVector(const InlineVector& other) { assignFrom(other); }
    InlineVector& operator=(const InlineVector& other) {
        if (this != &other) {
            m_size = 0;
            assignFrom(other);
        }
        return *this;
    }
    ~InlineVector() { releaseHeap(); }

    E* data() noexcept { return isInline() ? m_inline : m_heap; }
    const E* data() const noexcept { return isInline() ? m_inline : m_heap; }
    iterator begin() noexcept { return data(); }
    iterator end() noexcept { return data() + m_size; }
    const_iterator begin() const noexcept { return data(); }
    const_iterator end() const noexcept { return data() + m_size; }
    std::size_t size() const noexcept { return m_size; }
    std::size_t capacity() const noexcept { return m_capacity; }
    bool empty() const noexcept { return m_size == 0; }
    bool isInline() const noexcept { return m_capacity == N; }

    E& operator[](std::size_t position) noexcept { return data()[position]; }
    const E& operator[](std::size_t position) const noexcept { return data()[position]; }
    const E& at(std::size_t position) const {
        if (position >= m_size) {
            throw std::out_of_range("InlineVector::at: no value at this position");
        }
        return data()[position];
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
        data()[m_size++] = copy;
    }

    iterator insert(const_iterator position, const E& value) {
        const std::size_t at = static_cast<std::size_t>(position - data());
        const E copy = value;
        if (m_size == m_capacity) {
            moveTo(grownCapacity());
        }
        E* const values = data();
        std::memmove(values + at + 1, values + at, (m_size - at) * sizeof(E));
        values[at] = copy;
        ++m_size;
        return values + at;
    }

    iterator erase(const_iterator position) noexcept {
        E* const values = data();
        const std::size_t at = static_cast<std::size_t>(position - values);
        std::memmove(values + at, values + at + 1, (m_size - at - 1) * sizeof(E));
        --m_size;
        return values + at;
    }

    /// Exchanges the contents; inline values are copied, heap blocks change hands.
    void swap(InlineVector& other) noexcept {
        if (this == &other) {
            return;
        }
        if (!isInline() && !other.isInline()) {
            std::swap(m_heap, other.m_heap);
            std::swap(m_size, other.m_size);
            std::swap(m_capacity, other.m_capacity);
            return;
        }
        InlineVector& inlined = isInline() ? *this : other;
        InlineVector& second = isInline() ? other : *this;
        // `inlined` keeps its values in place; `second` may hold them inline too, or on the heap.
        E held[N];
        const std::uint32_t heldSize = inlined.m_size;
        std::memcpy(held, inlined.m_inline, heldSize * sizeof(E));
        if (second.isInline()) {
            std::memcpy(inlined.m_inline, second.m_inline, second.m_size * sizeof(E));
        } else {
            inlined.m_heap = second.m_heap;
            inlined.m_capacity = second.m_capacity;
            second.m_capacity = static_cast<std::uint32_t>(N);
        }
        inlined.m_size = second.m_size;
        std::memcpy(second.m_inline, held, heldSize * sizeof(E));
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
        std::memcpy(block, data(), m_size * sizeof(E));
        releaseHeap();
        m_heap = block;
        m_capacity = static_cast<std::uint32_t>(capacity);
    }

    void releaseHeap() noexcept {
        if (!isInline()) {
            std::allocator<E>().deallocate(m_heap, m_capacity);
        }
    }

    /// Copies the values of `other` into this empty vector.
    void assignFrom(const InlineVector& other) {
        reserve(other.m_size);
        std::memcpy(data(), other.data(), other.m_size * sizeof(E));
        m_size = other.m_size;
    }

    std::uint32_t m_size = 0;
    std::uint32_t m_capacity = static_cast<std::uint32_t>(N); ///< N while the values are inline
    union {
        E m_inline[N];
        E* m_heap;
    };
};

} // namespace orv::internal
