// StoragePool.cpp - per-thread recycling of small blocks for change records.
//
// The thread's pool is reached through one initial-exec TLS pointer, a single load on the hot
// path; the pool object itself is made on first use and freed when its thread ends.
#include "StoragePool.hpp"

#include <array>
#include <cstdint>
#include <new>
#include <utility>

namespace orv::detail {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool RECYCLE = false;
#else
constexpr bool RECYCLE = true;
#endif

constexpr std::size_t GRANULE = 16;
constexpr std::size_t CLASSES = 32;
constexpr std::size_t MAX_BLOCKS_PER_CLASS = 256;

struct FreeBlock {
    FreeBlock* next;
};

class Pool {
public:
    Pool() = default;
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;
    ~Pool() {
        for (FreeBlock*& head : m_heads) {
            while (head) {
                ::operator delete(std::exchange(head, head->next));
            }
        }
    }

    void* take(std::size_t sizeClass) noexcept {
        FreeBlock* block = m_heads[sizeClass];
        if (block) {
            m_heads[sizeClass] = block->next;
            --m_counts[sizeClass];
        }
        return block;
    }
    bool give(void* block, std::size_t sizeClass) noexcept {
        if (m_counts[sizeClass] >= MAX_BLOCKS_PER_CLASS) {
            return false;
        }
        m_heads[sizeClass] = new (block) FreeBlock{m_heads[sizeClass]};
        ++m_counts[sizeClass];
        return true;
    }

private:
    std::array<FreeBlock*, CLASSES> m_heads{};
    std::array<std::uint16_t, CLASSES> m_counts{};
};

/// The calling thread's pool; null before its first use and after its thread has ended it.
__attribute__((tls_model("initial-exec"))) thread_local Pool* threadPool = nullptr;
__attribute__((tls_model("initial-exec"))) thread_local bool threadPoolEnded = false;

/// Frees the thread's pool at thread exit.
struct PoolOwner {
    ~PoolOwner() {
        delete threadPool;
        threadPool = nullptr;
        threadPoolEnded = true;
    }
};

Pool* makeThreadPool() {
    thread_local PoolOwner owner;
    threadPool = new Pool();
    return threadPool;
}

std::size_t sizeClassOf(std::size_t size) noexcept { return (size + GRANULE - 1) / GRANULE - 1; }

} // namespace

void* allocateStorageBlock(std::size_t size) {
    const std::size_t sizeClass = sizeClassOf(size);
    if (!RECYCLE || sizeClass >= CLASSES) {
        return ::operator new(size);
    }
    Pool* pool = threadPool;
    if (!pool) {
        if (threadPoolEnded) {
            return ::operator new(size);
        }
        pool = makeThreadPool();
    }
    if (void* block = pool->take(sizeClass)) {
        return block;
    }
    return ::operator new((sizeClass + 1) * GRANULE);
}

void releaseStorageBlock(void* block, std::size_t size) noexcept {
    const std::size_t sizeClass = sizeClassOf(size);
    Pool* pool = threadPool;
    if (RECYCLE && sizeClass < CLASSES && pool && pool->give(block, sizeClass)) {
        return;
    }
    ::operator delete(block);
}

} // namespace orv::detail
