// FailureSweep.cpp
#include "FailureSweep.hpp"

#include "FailingAllocator.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>
#include <typeinfo>

namespace kel::testing::alloc {

namespace {

/// A sweep gives up after this many failure points with findings: one fault usually shows at
/// many neighbouring points.
constexpr int kFindingsShown = 5;
/// Runs between two LeakSanitizer checks, each of which scans the whole process.
constexpr long kRunsPerLeakCheck = 16;
/// No operation of the library makes this many allocations; a sweep that gets here loops.
constexpr long kMostAllocations = 1'000'000;

int failedParts()
{
    return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
}

/// Whether the exception is what an allocation failure may raise.
bool isCleanAllocationFailure(const std::exception_ptr& raised)
{
    try {
        std::rethrow_exception(raised);
    } catch (const std::bad_alloc&) {
        return true;
    } catch (const std::runtime_error& error) {
        return std::strcmp(error.what(), "Out of memory!") == 0;
    } catch (...) {
        return false;
    }
}

} // namespace

std::string describe(const std::exception_ptr& raised)
{
    if (!raised) {
        return "nothing";
    }
    try {
        std::rethrow_exception(raised);
    } catch (const std::exception& error) {
        return std::string(typeid(error).name()) + " \"" + error.what() + "\"";
    } catch (...) {
        return "an exception of no standard type";
    }
}

SweepSummary sweepAllocationFailures(const std::string& name, const std::function<void()>& operation,
                                     const std::function<void(const Attempt&)>& check)
{
    return sweepAllocationFailures(
        name, [] {}, operation, check);
}

SweepSummary sweepAllocationFailures(const std::string& name, const std::function<void()>& prepare,
                                     const std::function<void()>& operation,
                                     const std::function<void(const Attempt&)>& check)
{
    SweepSummary summary;
    const auto start = std::chrono::steady_clock::now();
    int findings = 0;
    {
        // A first run, and a first trace: caches, first-use state and the test framework's
        // per-thread trace stack are in place before any count is compared.
        SCOPED_TRACE(name + ": the run before the sweep");
        prepare();
        operation();
        check(Attempt{-1, false, nullptr});
    }
    for (long failing = 0; failing < kMostAllocations; ++failing) {
        const int partsBefore = failedParts();
        const std::size_t liveBefore = liveAllocations();
        prepare();
        Attempt attempt;
        attempt.failing = failing;
        failAllocation(failing);
        try {
            operation();
        } catch (...) {
            attempt.raised = std::current_exception();
        }
        const ArmedRun run = disarm();
        attempt.failureMet = run.failed;

        const auto where = [&] { return name + ", allocation " + std::to_string(failing) + " failing: "; };
        if (!attempt.failureMet && attempt.failed()) {
            ADD_FAILURE() << where() << "raised " << describe(attempt.raised) << " without meeting the failure";
        }
        if (attempt.failureMet && attempt.failed() && !isCleanAllocationFailure(attempt.raised)) {
            ADD_FAILURE() << where() << "raised " << describe(attempt.raised)
                          << ", not std::bad_alloc nor the documented \"Out of memory!\"";
        }
        {
            SCOPED_TRACE(where());
            check(attempt);
        }
        const bool raised = attempt.failed();
        attempt.raised = nullptr; // the exception may hold blocks of its own
        // The check has put the scenario back, so nothing made by a failed run may remain. A
        // finding already reported keeps its message's blocks: the count then says nothing.
        const std::size_t liveAfter = liveAllocations();
        if (raised && liveAfter != liveBefore && failedParts() == partsBefore) {
            ADD_FAILURE() << where() << liveBefore << " live blocks before the run, " << liveAfter << " after it";
        }
        // Unreachable memory stays unreachable: a check every few runs finds every leak, at a
        // fraction of the time.
        if ((failing % kRunsPerLeakCheck == kRunsPerLeakCheck - 1 || !attempt.failureMet) &&
            leakSanitizerFindsLeaks()) {
            ADD_FAILURE() << name << ": LeakSanitizer finds unreachable memory after the runs up to allocation "
                          << failing << " failing (its report is above)";
        }

        if (!attempt.failureMet) {
            summary.allocations = run.allocations;
            break;
        }
        ++summary.failurePoints;
        if (!raised) {
            ++summary.absorbed;
        }
        if (failedParts() != partsBefore && ++findings == kFindingsShown) {
            ADD_FAILURE() << name << ": the sweep stops after " << kFindingsShown << " failure points with findings";
            break;
        }
    }
    summary.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("[ sweep    ] %s: %ld failure points, %ld absorbed, %ld allocations when none fails, %.2f s%s\n",
                name.c_str(), summary.failurePoints, summary.absorbed, summary.allocations, summary.seconds,
                leakSanitizerPresent() ? ", LeakSanitizer every few runs" : ", no LeakSanitizer in this build");
    std::fflush(stdout);
    return summary;
}

} // namespace kel::testing::alloc
