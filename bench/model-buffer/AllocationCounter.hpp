// AllocationCounter.hpp - the bytes the process holds through operator new, and their peak.
//
// The benchmark program replaces the global operator new and delete (AllocationCounter.cpp):
// every allocation of the program and of the libraries it loads, the system's included, is
// counted at its usable size. Aligned forms are not counted; nothing here uses them.
#pragma once

#include <cstddef>

namespace bench {

// Bytes held now.
[[nodiscard]] std::size_t allocatedBytes() noexcept;
// The largest value allocatedBytes() has had since the last resetPeak().
[[nodiscard]] std::size_t peakAllocatedBytes() noexcept;
// Starts a new peak at the bytes held now.
void resetPeak() noexcept;

} // namespace bench
