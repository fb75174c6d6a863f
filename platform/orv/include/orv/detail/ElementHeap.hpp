// ElementHeap.hpp - the memory of model elements (internal to the core; in a header so that an
// element's allocation and release inline into its creation and its last release).
//
// Elements are many, small, made in runs and freed together when their model goes, and an element
// may outlive its model or be released on another thread than the one that made it. They live in
// slabs: 32 KiB blocks of one size class (8-byte steps up to 512 bytes), each owned by the heap of
// the thread that made it. A slab is aligned to its size, so a block finds its slab by masking its
// address and carries no header of its own; slabs of that size come from the system allocator's
// ordinary heap (not a mapping of their own), which keeps or returns their memory as it does any
// other's.
//
// The owning thread takes blocks from its current slab without a lock or an atomic operation: from
// the slab's list of freed blocks, else from its untouched end. A block freed on the owning thread
// goes back to its slab's list the same way; one freed on another thread goes onto the slab's
// remote list (an atomic push), and the slab onto its heap's list of slabs with remote frees, which
// the owner collects when its current slab runs out. Only the release that finds a slab's remote
// list empty queues the slab, so a slab is queued once however many threads free into it; a
// pushed block is never read again by the thread that pushed it, since the owner may already be
// reusing it. A slab whose blocks are all free again is given back to the system unless it is its
// class's current slab, so a released model leaves no memory behind. A thread that ends leaves its
// heap to the next thread that needs one; heaps themselves are never freed. Under
// AddressSanitizer elements come from the system allocator, so that stale uses stay visible.
#pragma once

#include <orv/detail/SharedStack.hpp>
#include <orv/detail/SmallSizeClasses.hpp>

#include <cstddef>
#include <cstdint>
#include <new>

namespace orv::detail {

struct ElementHeap;

struct ElementSlab {
    struct FreeBlock {
        FreeBlock* next;
    };
    enum class State : std::uint8_t { Current, Partial, Full };

    // The owning heap's side. `heap` never changes.
    ElementHeap* heap = nullptr;
    FreeBlock* localFree = nullptr;
    char* untouched = nullptr;  ///< the first block never handed out
    char* end = nullptr;        ///< past the last whole block
    std::uint32_t blockSize = 0;
    std::uint32_t sizeClass = 0;
    std::uint32_t inUse = 0;    ///< blocks handed out and not yet back in the owner's hands
    State state = State::Current;
    ElementSlab* previousPartial = nullptr;
    ElementSlab* nextPartial = nullptr;

    // Other threads' side: blocks freed elsewhere, taken by the owner.
    SharedStack<FreeBlock, &FreeBlock::next> remoteFree;
    /// In the heap's list of slabs with remote frees; written by the release that queues the slab.
    ElementSlab* nextPending = nullptr;

    /// A block for the owner: a freed one, else the next untouched one; null when the slab is
    /// exhausted.
    void* take() noexcept;
};

struct ElementHeap : SmallSizeClasses<8> {
    /// Small enough that the system allocator serves an aligned slab from its heap.
    static constexpr std::size_t SLAB_BYTES = std::size_t{32} * 1024;

    static ElementSlab* slabOf(void* block) noexcept {
        return reinterpret_cast<ElementSlab*>(reinterpret_cast<std::uintptr_t>(block) & ~(SLAB_BYTES - 1));
    }

    ElementSlab* current[CLASSES] = {};
    ElementSlab* partial[CLASSES] = {};   ///< slabs with freed blocks, besides the current one
    SharedStack<ElementSlab, &ElementSlab::nextPending> pending; ///< slabs with remote frees
    ElementHeap* nextAbandoned = nullptr; ///< in the list of heaps whose thread has ended
};

/// The calling thread's heap; null before its first element and after its thread has ended.
extern __attribute__((tls_model("initial-exec"))) constinit thread_local ElementHeap* threadElementHeap;

inline void* ElementSlab::take() noexcept {
    if (FreeBlock* const block = localFree) {
        localFree = block->next;
        ++inUse;
        return block;
    }
    if (untouched != end) {
        void* const block = untouched;
        untouched += blockSize;
        ++inUse;
        return block;
    }
    return nullptr;
}

void* allocateElementSlowly(std::size_t size);
void releaseElementSlowly(void* block, std::size_t size) noexcept;

inline void* allocateElement(std::size_t size) {
    const std::size_t sizeClass = ElementHeap::sizeClassOf(size);
    ElementHeap* const heap = threadElementHeap;
    if (ElementHeap::RECYCLE && sizeClass < ElementHeap::CLASSES && heap) [[likely]] {
        if (ElementSlab* const slab = heap->current[sizeClass]) [[likely]] {
            if (void* const block = slab->take()) [[likely]] {
                return block;
            }
        }
    }
    return allocateElementSlowly(size);
}

inline void releaseElement(void* block, std::size_t size) noexcept {
    const std::size_t sizeClass = ElementHeap::sizeClassOf(size);
    if (ElementHeap::RECYCLE && sizeClass < ElementHeap::CLASSES) [[likely]] {
        ElementSlab* const slab = ElementHeap::slabOf(block);
        // Only the owning thread reads the slab's state (its heap never changes).
        if (slab->heap == threadElementHeap && slab->state == ElementSlab::State::Current) [[likely]] {
            auto* const freed = ::new (block) ElementSlab::FreeBlock{slab->localFree};
            slab->localFree = freed;
            --slab->inUse;
            return;
        }
    }
    releaseElementSlowly(block, size);
}

} // namespace orv::detail
