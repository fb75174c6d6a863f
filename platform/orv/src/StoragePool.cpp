// StoragePool.cpp - the thread's pool of change-record blocks and value cells: making it, ending it,
// and the allocations and releases that the inline paths hand on.
//
// The pool object is made on a thread's first allocation and freed when its thread ends; blocks
// released after that go straight back to the heap.
#include <orv/detail/StoragePool.hpp>

#include <new>
#include <utility>

namespace orv::detail {

__attribute__((tls_model("initial-exec"))) constinit thread_local StoragePool* threadStoragePool = nullptr;

namespace {

__attribute__((tls_model("initial-exec"))) constinit thread_local bool threadPoolEnded = false;

void freeBlocks(StoragePool& pool) noexcept {
    for (StoragePool::FreeBlock*& head : pool.heads) {
        while (head) {
            ::operator delete(std::exchange(head, head->next));
        }
    }
    while (pool.cells) {
        ::operator delete(std::exchange(pool.cells, pool.cells->next));
    }
}

/// Frees the thread's pool at thread exit.
struct PoolOwner {
    ~PoolOwner() {
        if (StoragePool* pool = std::exchange(threadStoragePool, nullptr)) {
            freeBlocks(*pool);
            delete pool;
        }
        threadPoolEnded = true;
    }
};

StoragePool* makeThreadPool() {
    thread_local PoolOwner owner;
    threadStoragePool = new StoragePool();
    return threadStoragePool;
}

} // namespace

void* allocateStorageBlockSlowly(std::size_t size) {
    const std::size_t sizeClass = StoragePool::sizeClassOf(size);
    if (!StoragePool::RECYCLE || sizeClass >= StoragePool::CLASSES) {
        return ::operator new(size);
    }
    // Blocks of a class have the class's full size, so that any of them serves any size in it:
    // also one made after this thread's pool has ended, which another thread's pool may keep.
    const std::size_t blockSize = StoragePool::blockSizeOf(sizeClass);
    StoragePool* pool = threadStoragePool;
    if (!pool) {
        if (threadPoolEnded) {
            return ::operator new(blockSize);
        }
        pool = makeThreadPool();
    }
    if (StoragePool::FreeBlock* const block = pool->heads[sizeClass]) {
        pool->heads[sizeClass] = block->next;
        --pool->counts[sizeClass];
        return block;
    }
    return ::operator new(blockSize);
}

void releaseStorageBlockSlowly(void* block, std::size_t) noexcept { ::operator delete(block); }

void* allocateCellBlockSlowly() {
    // No kept cell at hand: the thread's pool is made on its first use, so that the cells freed on
    // this thread are kept from then on.
    if (StoragePool::RECYCLE && !threadStoragePool && !threadPoolEnded) {
        makeThreadPool();
    }
    return ::operator new(StoragePool::CELL_SIZE);
}

} // namespace orv::detail
