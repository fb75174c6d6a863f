// FailingAllocator.cpp - the replaced global operator new and delete (every form) over malloc.
#include "FailingAllocator.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer with a macro and Clang through __has_feature, so both are asked.
#define KEL_ALLOC_LEAK_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KEL_ALLOC_LEAK_SANITIZER 1
#endif
#endif

#if defined(KEL_ALLOC_LEAK_SANITIZER)
#include <sanitizer/lsan_interface.h>
#endif

namespace kel::testing::alloc {

namespace {

// Constant-initialised, so that allocations made before main and on threads of their own find
// the thread disarmed.
constinit thread_local bool tArmed = false;
// Allocations still to succeed before the failing one; read only while the thread is armed.
constinit thread_local long tRemaining = 0;
constinit thread_local ArmedRun tRun{};

// Shared by all threads, since a block may be freed on another thread than the one that made it.
// Relaxed order is enough for a bare count that guards no other data.
constinit std::atomic<std::size_t> gLive{0};

// Called exactly once per request, before any memory is taken. After failAllocation(2) three calls
// see 2, 1 and 0: the third returns true, and tRun.allocations ends at 3.
bool failsNow() noexcept
{
    if (!tArmed) {
        return false;
    }
    ++tRun.allocations;
    if (tRemaining-- == 0) {
        tRun.failed = true;
        // Disarming here also ends the counting, so allocations made while the exception unwinds
        // are not in tRun.
        tArmed = false;
        return true;
    }
    return false;
}

void* allocate(std::size_t size) noexcept
{
    // malloc(0) may return null, which the callers would take for exhausted memory.
    void* const block = std::malloc(size ? size : 1);
    if (block) {
        gLive.fetch_add(1, std::memory_order_relaxed);
    }
    return block;
}

// The size is rounded up: 20 bytes at alignment 16 become 35 / 16 * 16 = 32.
void* allocateAligned(std::size_t size, std::align_val_t alignment) noexcept
{
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a multiple of the alignment.
    void* const block = std::aligned_alloc(align, (size + align - 1) / align * align);
    if (block) {
        gLive.fetch_add(1, std::memory_order_relaxed);
    }
    return block;
}

void release(void* block) noexcept
{
    // Deleting null is legal and was never counted; subtracting for it would wrap the unsigned
    // count.
    if (block) {
        gLive.fetch_sub(1, std::memory_order_relaxed);
        std::free(block);
    }
}

} // namespace

void failAllocation(long failing) noexcept
{
    tRun = ArmedRun{};
    tRemaining = failing;
    tArmed = true;
}

// Also valid after the failure has already disarmed the thread: tRun keeps its values until the
// next failAllocation.
ArmedRun disarm() noexcept
{
    tArmed = false;
    return tRun;
}

std::size_t liveAllocations() noexcept
{
    return gLive.load(std::memory_order_relaxed);
}

bool leakSanitizerPresent() noexcept
{
#if defined(KEL_ALLOC_LEAK_SANITIZER)
    return true;
#else
    return false;
#endif
}

bool leakSanitizerFindsLeaks() noexcept
{
#if defined(KEL_ALLOC_LEAK_SANITIZER)
    // The recoverable check reports and returns, so it can be repeated in one process.
    return __lsan_do_recoverable_leak_check() != 0;
#else
    return false;
#endif
}

} // namespace kel::testing::alloc

using kel::testing::alloc::allocate;
using kel::testing::alloc::allocateAligned;
using kel::testing::alloc::failsNow;
using kel::testing::alloc::release;

void* operator new(std::size_t size)
{
    if (!failsNow()) {
        if (void* const block = allocate(size)) {
            return block;
        }
    }
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    // Forwards without asking failsNow itself, or one array request would count as two
    // allocations.
    return ::operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    // Asks failsNow directly, as nothing may be thrown from a noexcept form.
    return failsNow() ? nullptr : allocate(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return failsNow() ? nullptr : allocate(size);
}

void* operator new(std::size_t size, std::align_val_t alignment)
{
    if (!failsNow()) {
        if (void* const block = allocateAligned(size, alignment)) {
            return block;
        }
    }
    throw std::bad_alloc();
}

void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return ::operator new(size, alignment);
}

void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return failsNow() ? nullptr : allocateAligned(size, alignment);
}

void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return failsNow() ? nullptr : allocateAligned(size, alignment);
}

void operator delete(void* block) noexcept
{
    release(block);
}
void operator delete[](void* block) noexcept
{
    release(block);
}
void operator delete(void* block, std::size_t) noexcept
{
    release(block);
}
void operator delete[](void* block, std::size_t) noexcept
{
    release(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept
{
    release(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    release(block);
}
// free takes blocks from aligned_alloc and malloc alike, so the alignment is not needed.
void operator delete(void* block, std::align_val_t) noexcept
{
    release(block);
}
void operator delete[](void* block, std::align_val_t) noexcept
{
    release(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept
{
    release(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept
{
    release(block);
}
// Runs when a constructor throws after the matching nothrow new, which keeps the live count
// balanced.
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept
{
    release(block);
}
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept
{
    release(block);
}
