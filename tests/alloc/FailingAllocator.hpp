// FailingAllocator.hpp - a global operator new that fails on request, and a count of live blocks.
//
// Linking FailingAllocator.cpp into an executable replaces every form of the global operator new
// and delete. Armed on a thread, the allocation with the given number (0 the first) made on that
// thread fails once - std::bad_alloc, or null for the nothrow forms - and the thread is disarmed,
// so that unwinding may allocate. Other threads never fail. Every block from operator new counts
// as live until it is deleted, whichever thread does either.
#pragma once

#include <cstddef>

namespace kel::testing::alloc {

/// Arms the calling thread: its `failing`-th allocation from now on fails.
void failAllocation(long failing) noexcept;

/// What an armed stretch of the calling thread met.
struct ArmedRun {
    bool failed = false;   ///< the failing allocation was reached
    long allocations = 0;  ///< allocations asked for while armed, the failing one included
};

/// Disarms the calling thread and tells what it met since it was armed.
ArmedRun disarm() noexcept;

/// Blocks from the global operator new not yet deleted, on every thread.
std::size_t liveAllocations() noexcept;

/// Whether LeakSanitizer is linked in (the AddressSanitizer build).
bool leakSanitizerPresent() noexcept;

/// Under LeakSanitizer: whether memory is unreachable now (its report goes to standard error).
/// Without it: false.
bool leakSanitizerFindsLeaks() noexcept;

} // namespace kel::testing::alloc
