// ValueCells.hpp - where the payload cells of values live.
//
// Every reflective read of a number or a Boolean makes a value with a cell of its own, and the
// reader frees it moments later: a model buffer reads millions of them. Cells of small, trivially
// copyable types (double, bool, unsigned long) therefore come from the calling thread's pool of
// small blocks (<orv/detail/StoragePool.hpp>, shared with the change records), so that making and
// freeing one costs a few instructions instead of a trip through malloc; every other cell is an
// ordinary heap object. A cell may be freed on any thread.
#pragma once

#include <orv/detail/StoragePool.hpp>

#include <new>
#include <type_traits>
#include <utility>

namespace orv::internal {

template <class X>
inline constexpr bool POOLED_CELL =
    std::is_trivially_copyable_v<X> && std::is_trivially_destructible_v<X> &&
    sizeof(X) <= detail::StoragePool::GRANULE && alignof(X) <= alignof(detail::StoragePool::FreeBlock);

/// A new cell of X made from `arguments`.
template <class X, class... Arguments>
X* newCell(Arguments&&... arguments) {
    if constexpr (POOLED_CELL<X>) {
        void* const block = detail::allocateStorageBlock(sizeof(X));
        return ::new (block) X(std::forward<Arguments>(arguments)...);
    } else {
        return new X(std::forward<Arguments>(arguments)...);
    }
}

/// Frees a cell made by newCell<X>; null is ignored.
template <class X>
void deleteCell(X* cell) noexcept {
    if constexpr (POOLED_CELL<X>) {
        if (cell) {
            detail::releaseStorageBlock(cell, sizeof(X));
        }
    } else {
        delete cell;
    }
}

} // namespace orv::internal
