// HeapInUse.hpp - the bytes the process's allocator has handed out and not had back, in every build:
// from the sanitizer's allocator where one replaces the system's (its statistics are then empty),
// else from the system allocator's.
#pragma once

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ORVTEST_SANITIZER_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define ORVTEST_SANITIZER_ALLOCATOR 1
#endif
#endif

#if defined(ORVTEST_SANITIZER_ALLOCATOR)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace orvtest {

inline std::size_t heapInUse() {
#if defined(ORVTEST_SANITIZER_ALLOCATOR)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

} // namespace orvtest
