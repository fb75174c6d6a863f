// FailureSweep.hpp - runs an operation with each of its allocations failing in turn.
//
// The operation runs once, and the check after it, before the sweep (Attempt::failing is -1), so
// that caches and first-use state are in place. A sweep may prepare each run: the preparation runs
// unarmed before it, what it makes is where the run starts, and the check puts it away again. Then for N = 0, 1, 2, ...
// it runs with its N-th allocation on the calling thread failing, until a run completes without reaching allocation N.
// After every run that reached it:
//   - what escaped must be std::bad_alloc, or the error documented for a payload buffer that
//     cannot be allocated (std::runtime_error "Out of memory!"), or nothing when the failure was
//     absorbed (the check then has to find the result right);
//   - the scenario's check runs: it verifies what the failure left and that the library still
//     works, and puts the scenario back where the next run starts;
//   - a run that raised must leave exactly as many live blocks of operator new as there were before
//     it, once the check has run;
//   - under LeakSanitizer nothing may be unreachable (checked every few runs and at the end).
// Findings are reported as test failures naming the sweep and N; a sweep stops after a few.
#pragma once

#include <exception>
#include <functional>
#include <string>

namespace kel::testing::alloc {

/// One run of a sweep.
struct Attempt {
    long failing = 0; ///< the number of the allocation made to fail; -1 before the sweep
    bool failureMet = false; ///< the run reached it
    std::exception_ptr raised; ///< what escaped the operation, or null

    [[nodiscard]] bool failed() const noexcept { return raised != nullptr; }
};

struct SweepSummary {
    long failurePoints = 0; ///< runs that met their failing allocation
    long allocations = 0; ///< allocations of the run that completed
    long absorbed = 0; ///< runs that met the failure and raised nothing
    double seconds = 0;
};

/// Sweeps `operation` as described above; `check` runs after every run, the first and the
/// completing one too.
SweepSummary sweepAllocationFailures(const std::string& name, const std::function<void()>& operation,
                                     const std::function<void(const Attempt&)>& check);
/// The same, with `prepare` run before every run (the one before the sweep too), its allocations
/// neither failed nor counted as the run's.
SweepSummary sweepAllocationFailures(const std::string& name, const std::function<void()>& prepare,
                                     const std::function<void()>& operation,
                                     const std::function<void(const Attempt&)>& check);

/// The exception's type and text, for messages.
[[nodiscard]] std::string describe(const std::exception_ptr& raised);

} // namespace kel::testing::alloc
