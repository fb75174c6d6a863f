// AllocationCounter.cpp - replaced global operator new and delete that count bytes.
#include "AllocationCounter.hpp"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace bench {

namespace {

// Bytes held beyond those at the window's start (negative when it released older blocks).
std::atomic<bool> gCounting{false};
// Goes below zero when a window frees older blocks: releasing 64 old bytes and then taking 100
// leaves 36.
std::atomic<std::int64_t> gHeld{0};
std::atomic<std::int64_t> gPeak{0};

// Takes the usable size, not the requested one, because release has only the pointer to measure
// by; both sides then move gHeld by the same amount for a block.
void count(void* block)
{
    if (gCounting.load(std::memory_order_relaxed)) {
        const auto usable = static_cast<std::int64_t>(malloc_usable_size(block));
        // fetch_add returns the total before this block, so the size is added again to get the
        // total that this call produced.
        const std::int64_t now = gHeld.fetch_add(usable, std::memory_order_relaxed) + usable;
        std::int64_t peak = gPeak.load(std::memory_order_relaxed);
        // A failed exchange reloads peak, so the loop ends once this total is stored or another
        // thread has stored one at least as high.
        while (now > peak && !gPeak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
        }
    }
}

void* allocate(std::size_t size)
{
    // malloc(0) may return null, which the next check would take for exhausted memory.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    count(block);
    return block;
}

/// Over-aligned blocks (the object-model core's element slabs among them) are counted too.
void* allocateAligned(std::size_t size, std::align_val_t alignment)
{
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc is given a multiple of the alignment: 100 bytes at 64 become 163 / 64 * 64 =
    // 128, and 0 bytes become 64.
    void* block = std::aligned_alloc(align, (std::max<std::size_t>(size, 1) + align - 1) / align * align);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    count(block);
    return block;
}

// free accepts blocks from both malloc and aligned_alloc, so every form of delete below can end
// here and ignore its size and alignment arguments.
void release(void* block) noexcept
{
    if (block == nullptr) {
        return;
    }
    if (gCounting.load(std::memory_order_relaxed)) {
        // The size has to be read before free, after which the block may no longer be examined.
        gHeld.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(block)), std::memory_order_relaxed);
    }
    std::free(block);
}

} // namespace

CountingWindow::CountingWindow() noexcept
{
    // The totals are cleared before counting is switched on, so that no counted block is wiped
    // out. They are shared by the whole process, hence a second window would reset the first.
    gHeld.store(0, std::memory_order_relaxed);
    gPeak.store(0, std::memory_order_relaxed);
    gCounting.store(true, std::memory_order_seq_cst);
}

CountingWindow::~CountingWindow()
{
    gCounting.store(false, std::memory_order_seq_cst);
}

std::size_t CountingWindow::peakBytes() const noexcept
{
    // gPeak starts at 0 and is only raised, so a window that never rises above its start reports
    // 0.
    return static_cast<std::size_t>(std::max<std::int64_t>(gPeak.load(std::memory_order_relaxed), 0));
}

} // namespace bench

void* operator new(std::size_t size)
{
    return bench::allocate(size);
}
void* operator new[](std::size_t size)
{
    return bench::allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    // The exception is turned into null here, since one leaving a noexcept function would end the
    // program.
    try {
        return bench::allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return bench::allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* block) noexcept
{
    bench::release(block);
}
void operator delete[](void* block) noexcept
{
    bench::release(block);
}
void operator delete(void* block, std::size_t) noexcept
{
    bench::release(block);
}
void operator delete[](void* block, std::size_t) noexcept
{
    bench::release(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept
{
    bench::release(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    bench::release(block);
}
void* operator new(std::size_t size, std::align_val_t alignment)
{
    return bench::allocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return bench::allocateAligned(size, alignment);
}
void operator delete(void* block, std::align_val_t) noexcept
{
    bench::release(block);
}
void operator delete[](void* block, std::align_val_t) noexcept
{
    bench::release(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept
{
    bench::release(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept
{
    bench::release(block);
}
