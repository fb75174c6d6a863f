// ValueCells.hpp - where the payload cells of values live.
//
// Every reflective read of a number makes a value with a cell of its own, and the reader frees it
// moments later: a model buffer reads millions of them. Cells of the 8-byte scalars (double,
// unsigned long) therefore come from the calling thread's cell blocks (<orv/detail/StoragePool.hpp>),
// so that making and freeing one costs a few instructions instead of a trip through malloc. A cell
// block is exactly the block `new X` makes for such a scalar, so a value's deleter frees a cell a
// host made with `new` as soundly as one of its own, and a host may `delete` a cell the library
// made. Every other cell is an ordinary heap object. A cell may be freed on any thread.
#pragma once

#include <orv/detail/StoragePool.hpp>

#include <new>
#include <type_traits>
#include <utility>

namespace orv::internal {

/// Whether cells of X are cell blocks: `new X` takes ::operator new(CELL_SIZE), no more, no less.
template <class X>
inline constexpr bool POOLED_CELL = std::is_scalar_v<X> && sizeof(X) == detail::StoragePool::CELL_SIZE &&
                                    alignof(X) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__;

/// A new cell of X made from `arguments`.
template <class X, class... Arguments>
X* newCell(Arguments&&... arguments) {
    if constexpr (POOLED_CELL<X>) {
        return ::new (detail::allocateCellBlock()) X(std::forward<Arguments>(arguments)...);
    } else {
        return new X(std::forward<Arguments>(arguments)...);
    }
}

/// Frees a cell made by newCell<X> or by `new X`; null is ignored.
template <class X>
void deleteCell(X* cell) noexcept {
    if constexpr (POOLED_CELL<X>) {
        if (cell) {
            detail::releaseCellBlock(cell);
        }
    } else {
        delete cell;
    }
}

} // namespace orv::internal
