// SequenceIteratorPrimitive.hpp - a position in the values of a primitive sequence.
//
// The iterator designates a position of one sequence's container of values (Container: a
// std::vector unless told otherwise); the sequences hand out the
// read-only form (Writable false). Reading at a position that holds no value raises
// std::out_of_range. An iterator stays a position when values are inserted or removed before it.
#pragma once

#include <compare>
#include <cstddef>
#include <iterator>
#include <type_traits>
#include <vector>

namespace orv::internal {

template <class E, bool Writable, class Container = std::vector<E>>
class SequenceIteratorPrimitive {
public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = E;
    using difference_type = std::ptrdiff_t;
    using reference = std::conditional_t<Writable, E&, const E&>;
    using pointer = std::conditional_t<Writable, E*, const E*>;
    using Values = std::conditional_t<Writable, Container, const Container>;

    SequenceIteratorPrimitive() noexcept = default;
    SequenceIteratorPrimitive(Values& values, std::size_t position) noexcept
        : m_values(&values), m_position(position) {}

    std::size_t position() const noexcept { return m_position; }
    /// Whether this is a position of `values`.
    bool designates(const Container& values) const noexcept { return m_values == &values; }

    reference operator*() const { return m_values->at(m_position); }
    pointer operator->() const { return &**this; }
    reference operator[](difference_type offset) const { return *(*this + offset); }

    SequenceIteratorPrimitive& operator++() noexcept { return *this += 1; }
    SequenceIteratorPrimitive operator++(int) noexcept {
        SequenceIteratorPrimitive before = *this;
        ++*this;
        return before;
    }
    SequenceIteratorPrimitive& operator--() noexcept { return *this -= 1; }
    SequenceIteratorPrimitive operator--(int) noexcept {
        SequenceIteratorPrimitive before = *this;
        --*this;
        return before;
    }
    SequenceIteratorPrimitive& operator+=(difference_type offset) noexcept {
        m_position = static_cast<std::size_t>(static_cast<difference_type>(m_position) + offset);
        return *this;
    }
    SequenceIteratorPrimitive& operator-=(difference_type offset) noexcept { return *this += -offset; }
    friend SequenceIteratorPrimitive operator+(SequenceIteratorPrimitive it, difference_type offset) noexcept {
        return it += offset;
    }
    friend SequenceIteratorPrimitive operator+(difference_type offset, SequenceIteratorPrimitive it) noexcept {
        return it += offset;
    }
    friend SequenceIteratorPrimitive operator-(SequenceIteratorPrimitive it, difference_type offset) noexcept {
        return it -= offset;
    }
    friend difference_type operator-(const SequenceIteratorPrimitive& a, const SequenceIteratorPrimitive& b) noexcept {
        return static_cast<difference_type>(a.m_position) - static_cast<difference_type>(b.m_position);
    }
    friend bool operator==(const SequenceIteratorPrimitive& a, const SequenceIteratorPrimitive& b) noexcept {
        return a.m_values == b.m_values && a.m_position == b.m_position;
    }
    friend std::strong_ordering operator<=>(const SequenceIteratorPrimitive& a,
                                            const SequenceIteratorPrimitive& b) noexcept {
        return a.m_position <=> b.m_position;
    }

private:
    Values* m_values = nullptr;
    std::size_t m_position = 0;
};

} // namespace orv::internal
