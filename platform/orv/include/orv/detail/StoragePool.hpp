// StoragePool.hpp - per-thread recycling of small blocks for change records (internal to the
// core; in a header so that the allocation of a change storage inlines into createStorage).
//
// Every transaction makes and frees change storages; the pool keeps freed blocks per size class
// (16-byte steps up to 512 bytes, at most 256 blocks a class) for the next ones on the same
// thread. A block freed on another thread joins that thread's pool. Under AddressSanitizer blocks
// are not recycled, so that stale uses stay visible. Taking a block from a non-empty class and
// giving one to a class that is not full are inline; making the thread's pool, a thread whose pool
// has ended, sizes beyond the classes and empty or full classes go to the core.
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

    std::array<FreeBlock*, CLASSES> heads{};
    std::array<std::uint16_t, CLASSES> counts{};
};

/// The calling thread's pool; null before its first use and after its thread has ended it. Read
/// with one initial-exec TLS load; constant-initialised, so reading it needs no TLS wrapper call.
extern __attribute__((tls_model("initial-exec"))) constinit thread_local StoragePool* threadStoragePool;

void* allocateStorageBlockSlowly(std::size_t size);
void releaseStorageBlockSlowly(void* block, std::size_t size) noexcept;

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

} // namespace orv::detail
