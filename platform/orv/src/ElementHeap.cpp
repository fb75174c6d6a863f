// ElementHeap.cpp - slabs of element memory: making and giving back slabs, collecting blocks freed
// on other threads, and the heaps of threads that end.
#include <orv/detail/ElementHeap.hpp>

#include <mutex>
#include <new>
#include <utility>

namespace orv::detail {

__attribute__((tls_model("initial-exec"))) constinit thread_local ElementHeap* threadElementHeap = nullptr;

namespace {

using FreeBlock = ElementSlab::FreeBlock;
using State = ElementSlab::State;

__attribute__((tls_model("initial-exec"))) constinit thread_local bool threadHeapEnded = false;

/// Heaps whose thread has ended, for the next thread that needs one.
constinit std::mutex abandonedMutex;
constinit ElementHeap* abandonedHeaps = nullptr;

/// The heap of threads whose own heap has ended (elements made during a thread's exit), used under
/// its mutex; blocks freed elsewhere reach it as remote frees.
constinit std::mutex exitingMutex;
constinit ElementHeap exitingHeap;

constexpr std::size_t HEADER_BYTES = (sizeof(ElementSlab) + 63) / 64 * 64;
static_assert(HEADER_BYTES + 16 * ElementHeap::CLASSES * ElementHeap::GRANULE <= ElementHeap::SLAB_BYTES,
              "a slab holds at least sixteen blocks of the largest class");
constexpr std::align_val_t SLAB_ALIGNMENT{ElementHeap::SLAB_BYTES};

ElementSlab* makeSlab(ElementHeap& heap, std::size_t sizeClass) {
    void* const memory = ::operator new(ElementHeap::SLAB_BYTES, SLAB_ALIGNMENT);
    auto* const slab = ::new (memory) ElementSlab();
    const std::size_t blockSize = ElementHeap::blockSizeOf(sizeClass);
    const std::size_t blocks = (ElementHeap::SLAB_BYTES - HEADER_BYTES) / blockSize;
    slab->heap = &heap;
    slab->blockSize = static_cast<std::uint32_t>(blockSize);
    slab->sizeClass = static_cast<std::uint32_t>(sizeClass);
    slab->untouched = static_cast<char*>(memory) + HEADER_BYTES;
    slab->end = slab->untouched + blocks * blockSize;
    return slab;
}

void freeSlab(ElementSlab* slab) noexcept {
    slab->~ElementSlab();
    ::operator delete(static_cast<void*>(slab), SLAB_ALIGNMENT);
}

void linkPartial(ElementHeap& heap, ElementSlab* slab) noexcept {
    ElementSlab*& head = heap.partial[slab->sizeClass];
    slab->state = State::Partial;
    slab->previousPartial = nullptr;
    slab->nextPartial = head;
    if (head) {
        head->previousPartial = slab;
    }
    head = slab;
}

void unlinkPartial(ElementHeap& heap, ElementSlab* slab) noexcept {
    (slab->previousPartial ? slab->previousPartial->nextPartial : heap.partial[slab->sizeClass]) = slab->nextPartial;
    if (slab->nextPartial) {
        slab->nextPartial->previousPartial = slab->previousPartial;
    }
    slab->previousPartial = slab->nextPartial = nullptr;
}

/// A block back in the owner's hands. A slab that is not current goes back to the system once all
/// its blocks are free, and joins the partial slabs when it was full.
void giveBack(ElementHeap& heap, ElementSlab* slab, void* block) noexcept {
    slab->localFree = ::new (block) FreeBlock{slab->localFree};
    --slab->inUse;
    switch (slab->state) {
    case State::Current:
        break;
    case State::Full:
        if (slab->inUse == 0) {
            freeSlab(slab);
        } else {
            linkPartial(heap, slab);
        }
        break;
    case State::Partial:
        if (slab->inUse == 0) {
            unlinkPartial(heap, slab);
            freeSlab(slab);
        }
        break;
    }
}

/// Takes the blocks that other threads freed into the heap's slabs.
///
/// A slab's remote list and its place in the pending list keep one invariant: a slab is queued at
/// most once, and a slab whose remote list is not empty is queued, or is being queued by the
/// release that found the list empty, or is in the owner's hands here. The release that turns the
/// remote list non-empty is the only one that queues the slab (`pushRemote`); the owner takes the
/// remote list only after taking the slab off the pending list and reading its link, so the next
/// release to find the list empty may queue it again at once. Until the owner has taken a block,
/// that block keeps its slab in use: a slab is never given back while queued or being queued.
void collectRemoteFrees(ElementHeap& heap) noexcept {
    ElementSlab* slab = heap.pending.takeAll();
    while (slab) {
        ElementSlab* const nextSlab = slab->nextPending;
        FreeBlock* block = slab->remoteFree.takeAll();
        while (block) {
            FreeBlock* const nextBlock = block->next;
            giveBack(heap, slab, block); // may give the slab back to the system
            block = nextBlock;
        }
        slab = nextSlab;
    }
}

void* allocateFrom(ElementHeap& heap, std::size_t sizeClass) {
    ElementSlab*& current = heap.current[sizeClass];
    if (current) {
        if (void* const block = current->take()) {
            return block;
        }
    }
    collectRemoteFrees(heap);
    if (current) {
        if (void* const block = current->take()) {
            return block;
        }
        current->state = State::Full;
        current = nullptr;
    }
    ElementSlab* next = heap.partial[sizeClass];
    if (next) {
        unlinkPartial(heap, next);
    } else {
        next = makeSlab(heap, sizeClass);
    }
    next->state = State::Current;
    current = next;
    return next->take();
}

/// Leaves the ending thread's heap to the next thread that needs one; its empty current slabs go
/// back to the system first (a slab with no block in use has no remote frees, so it is not queued).
/// Releases on other threads go on queueing the heap's slabs meanwhile, for the next owner.
void abandon(ElementHeap* heap) noexcept {
    collectRemoteFrees(*heap);
    for (ElementSlab*& slab : heap->current) {
        if (slab && slab->inUse == 0) {
            freeSlab(std::exchange(slab, nullptr));
        }
    }
    const std::lock_guard<std::mutex> lock(abandonedMutex);
    heap->nextAbandoned = abandonedHeaps;
    abandonedHeaps = heap;
}

struct HeapOwner {
    ~HeapOwner() {
        if (ElementHeap* heap = std::exchange(threadElementHeap, nullptr)) {
            abandon(heap);
        }
        threadHeapEnded = true;
    }
};

ElementHeap* acquireThreadHeap() {
    thread_local HeapOwner owner;
    ElementHeap* heap = nullptr;
    {
        const std::lock_guard<std::mutex> lock(abandonedMutex);
        if (abandonedHeaps) {
            heap = std::exchange(abandonedHeaps, abandonedHeaps->nextAbandoned);
            heap->nextAbandoned = nullptr;
        }
    }
    if (!heap) {
        // Heaps are never freed: slabs that outlive their thread keep pointing at theirs.
        heap = new ElementHeap();
    }
    threadElementHeap = heap;
    return heap;
}

/// A block freed on another thread than its slab's owner. Once pushed, the block is the owner's,
/// which may take it back and reuse it at once: nothing here reads it again. The slab itself stays:
/// the owner cannot take the block of the push that found the remote list empty before that push
/// has queued the slab, and until it has taken it the slab is not all free.
void pushRemote(ElementSlab* slab, void* block) noexcept {
    if (slab->remoteFree.push(::new (block) FreeBlock{})) {
        slab->heap->pending.push(slab);
    }
}

} // namespace

void* allocateElementSlowly(std::size_t size) {
    const std::size_t sizeClass = ElementHeap::sizeClassOf(size);
    if (!ElementHeap::RECYCLE || sizeClass >= ElementHeap::CLASSES) {
        return ::operator new(size);
    }
    ElementHeap* heap = threadElementHeap;
    if (!heap) {
        if (threadHeapEnded) {
            const std::lock_guard<std::mutex> lock(exitingMutex);
            return allocateFrom(exitingHeap, sizeClass);
        }
        heap = acquireThreadHeap();
    }
    return allocateFrom(*heap, sizeClass);
}

void releaseElementSlowly(void* block, std::size_t size) noexcept {
    const std::size_t sizeClass = ElementHeap::sizeClassOf(size);
    if (!ElementHeap::RECYCLE || sizeClass >= ElementHeap::CLASSES) {
        ::operator delete(block);
        return;
    }
    ElementSlab* const slab = ElementHeap::slabOf(block);
    if (slab->heap == threadElementHeap) {
        giveBack(*slab->heap, slab, block);
        return;
    }
    pushRemote(slab, block);
}

} // namespace orv::detail
