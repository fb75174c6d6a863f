// AllocationCounter.hpp - the bytes the process holds through operator new, and their peak.
//
// The benchmark program replaces the global operator new and delete (AllocationCounter.cpp).
// While a CountingWindow lives, every allocation and release of the program and of the libraries
// it loads, the system's included, is counted at its usable size; outside one nothing is counted,
// so timed runs pay one relaxed load per call. Every form is counted, the over-aligned ones (the
// element slabs) included. Memory that RapidJSON takes with malloc directly is not seen.
#pragma once

#include <cstddef>

namespace bench {

// Counts from its construction to its destruction; one at a time.
class CountingWindow {
public:
    CountingWindow() noexcept;
    ~CountingWindow();
    CountingWindow(const CountingWindow&) = delete;
    CountingWindow& operator=(const CountingWindow&) = delete;

    // The most bytes held at any moment of the window beyond those held at its start.
    [[nodiscard]] std::size_t peakBytes() const noexcept;
};

} // namespace bench
