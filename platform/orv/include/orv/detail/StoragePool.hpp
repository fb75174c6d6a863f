// StoragePool.hpp - per-thread recycling of small blocks for change records and value cells
// (internal to the core; in a header so that the allocation of a change storage or a cell inlines
// into its caller).
//
// Every transaction makes and frees change storages; the pool keeps freed blocks per size class
// (16-byte steps up to 512 bytes, at most 256 blocks a class) for the next ones on the same
// thread. Apart from the classes it keeps cell blocks (at most 256): blocks of exactly CELL_SIZE
// bytes, each one that ::operator new(CELL_SIZE) made, as `new double` makes its block, so that a
// cell a host made that way and one the pool made are alike and either may serve as the other. A
// block freed on another thread joins that thread's pool. Under AddressSanitizer blocks are not
// recycled, so that stale uses stay visible. Taking a block from a non-empty class or cell list
// and giving one to a class or list that is not full are inline; making the thread's pool, a
// thread whose pool has ended, sizes beyond the classes and empty or full classes go to the core.
#pragma once

#include <orv/detail/SmallSizeClasses.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <new>

namespace orv::detail {

struct StoragePool : SmallSizeClasses<16> {
    static constexpr std::size_t MAX_BLOCKS_PER_CLASS = 256;

    struct FreeBlock {
        FreeBlock* next;
    };
    /// The size of a cell block, the smallest that can be kept in a free list.
    static constexpr std::size_t CELL_SIZE = sizeof(FreeBlock);

    std::array<FreeBlock*, CLASSES> heads{};
    std::array<std::uint16_t, CLASSES> counts{};
    FreeBlock* cells = nullptr;
    std::uint16_t cellCount = 0;
};

/// The calling thread's pool; null before its first use and after its thread has ended it. Read
/// with one initial-exec TLS load; constant-initialised, so reading it needs no TLS wrapper call.
extern __attribute__((tls_model("initial-exec"))) constinit thread_local StoragePool* threadStoragePool;

void* allocateStorageBlockSlowly(std::size_t size);
void releaseStorageBlockSlowly(void* block, std::size_t size) noexcept;
void* allocateCellBlockSlowly();

inline void* allocateStorageBlock(std::size_t size) {
    const std::size_t sizeClass = StoragePool::sizeClassOf(size);
    StoragePool* const pool = threadStoragePool;
    if (StoragePool::RECYCLE && sizeClass < StoragePool::CLASSES && pool) [[likely]] {
        if (StoragePool::FreeBlock* const block = pool->heads[sizeClass]) [[likely]] {
            pool->heads[sizeClass] = block->next;
            --pool->counts[sizeClass];
            return block;
        }
    }
    return allocateStorageBlockSlowly(size);
}

inline void releaseStorageBlock(void* block, std::size_t size) noexcept {
    const std::size_t sizeClass = StoragePool::sizeClassOf(size);
    StoragePool* const pool = threadStoragePool;
    if (StoragePool::RECYCLE && sizeClass < StoragePool::CLASSES && pool &&
        pool->counts[sizeClass] < StoragePool::MAX_BLOCKS_PER_CLASS) [[likely]] {
        pool->heads[sizeClass] = ::new (block) StoragePool::FreeBlock{pool->heads[sizeClass]};
        ++pool->counts[sizeClass];
        return;
    }
    releaseStorageBlockSlowly(block, size);
}

/// A block of exactly StoragePool::CELL_SIZE bytes from ::operator new.
inline void* allocateCellBlock() {
    StoragePool* const pool = threadStoragePool;
    if (StoragePool::RECYCLE && pool) [[likely]] {
        if (StoragePool::FreeBlock* const block = pool->cells) [[likely]] {
            pool->cells = block->next;
            --pool->cellCount;
            return block;
        }
    }
    return allocateCellBlockSlowly();
}

/// Frees a block that ::operator new(StoragePool::CELL_SIZE) made: allocateCellBlock's, or the
/// block of a `new` of any scalar of that size.
inline void releaseCellBlock(void* block) noexcept {
    StoragePool* const pool = threadStoragePool;
    if (StoragePool::RECYCLE && pool && pool->cellCount < StoragePool::MAX_BLOCKS_PER_CLASS) [[likely]] {
        pool->cells = ::new (block) StoragePool::FreeBlock{pool->cells};
        ++pool->cellCount;
        return;
    }
    ::operator delete(block);
}

} // namespace orv::detail
