// AllocationCounter.cpp - replaced global operator new and delete that count bytes.
#include "AllocationCounter.hpp"

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace bench {

namespace {

std::atomic<std::size_t> gAllocated{0};
std::atomic<std::size_t> gPeak{0};

void* allocate(std::size_t size)
{
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    const std::size_t now = gAllocated.fetch_add(malloc_usable_size(block), std::memory_order_relaxed) +
                            malloc_usable_size(block);
    std::size_t peak = gPeak.load(std::memory_order_relaxed);
    while (now > peak && !gPeak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
    return block;
}

void release(void* block) noexcept
{
    if (block != nullptr) {
        gAllocated.fetch_sub(malloc_usable_size(block), std::memory_order_relaxed);
        std::free(block);
    }
}

} // namespace

std::size_t allocatedBytes() noexcept { return gAllocated.load(std::memory_order_relaxed); }
std::size_t peakAllocatedBytes() noexcept { return gPeak.load(std::memory_order_relaxed); }
void resetPeak() noexcept { gPeak.store(gAllocated.load(std::memory_order_relaxed), std::memory_order_relaxed); }

} // namespace bench

void* operator new(std::size_t size) { return bench::allocate(size); }
void* operator new[](std::size_t size) { return bench::allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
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
void operator delete(void* block) noexcept { bench::release(block); }
void operator delete[](void* block) noexcept { bench::release(block); }
void operator delete(void* block, std::size_t) noexcept { bench::release(block); }
void operator delete[](void* block, std::size_t) noexcept { bench::release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { bench::release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { bench::release(block); }
