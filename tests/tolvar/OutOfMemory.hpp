// OutOfMemory.hpp - sizes no allocator can satisfy, hidden from the optimiser.
#pragma once

#include <cstddef>
#include <limits>

namespace tolvar::testing {

// A byte count that malloc refuses. Read through a volatile so the compiler cannot see the value
// and warn about an impossible allocation.
inline std::size_t impossibleAllocation()
{
    static volatile std::size_t size = std::numeric_limits<std::size_t>::max() / 2;
    return size;
}

} // namespace tolvar::testing
