// FirstUseFailureTest.cpp - the scene-graph package's first use with each of its allocations failing
// in turn. The first use happens once per process, so every failure point runs in a child process
// of its own, forked from this test's process, which never uses the package itself: the child
// fails its first use at allocation N, then builds a model buffer, and reports to the parent.
// Leaks of the failed first use itself are found by LeakSanitizer, so only in the AddressSanitizer
// build: the metamodel objects that a failed first use made stay for the process by design (the
// registry keeps every object it drops), so counting live blocks cannot tell a leak from them.
// Every build checks that the retry works and that use after it leaves no more blocks behind.
#include "FailingAllocator.hpp"
#include "SilencedStandardOutput.hpp"

#include <kel/gui/app/HoopsRenderable.hpp>
#include <kel/gui/app/HoopsSceneGenerator.hpp>

#include <kel_gui_scenegraph/Frame.hpp>

#include <rigo/geom/MeshGeometry.hpp>
#include <tolvar/loopback.hpp>
#include <zk/filesystem/InstallPath.hpp>
#include <zk/string/Utf.hpp>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#if defined(__SANITIZE_THREAD__)
#define KEL_FIRST_USE_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define KEL_FIRST_USE_THREAD_SANITIZER 1
#endif
#endif

#if defined(KEL_FIRST_USE_THREAD_SANITIZER)
// ThreadSanitizer sleeps a second before every exit, each child's too; the flags given in
// TSAN_OPTIONS still apply over this default.
extern "C" const char* __tsan_default_options()
{
    return "atexit_sleep_ms=0";
}
#endif

namespace kel::gui::app::testing {
namespace {

using kel::testing::alloc::SilencedStandardOutput;
using Vector = spat3d::Vector3_T<vd_math::comp_trace::Traced>;

/// Children running at once.
constexpr int kParallelChildren = 4;
/// Failure points with findings after which the test stops.
constexpr int kFindingsShown = 5;

enum class FirstUse : int { Completed, BadAlloc, OtherError };

/// What a child sends back: plain bytes through a pipe.
struct ChildReport {
    bool failureMet = false;
    long allocations = 0;
    FirstUse firstUse = FirstUse::OtherError;
    bool retried = false;
    std::size_t bufferSize = 0;
    std::size_t bufferHash = 0;
    /// Live blocks that the second model buffer after the first use left more than the first one.
    long growth = 0;
    bool leaks = false;
    char error[200] = {};
};

void keepText(char (&into)[200], const char* text)
{
    std::strncpy(into, text, sizeof into - 1);
}

std::unique_ptr<rigo::geom::MeshGeometry> makeGeometry()
{
    const rigo::geom::PolygonSet triangle({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}},
                                          {{0, 1, 2}}, {{0, 0, 1}});
    std::vector<rigo::geom::MeshSurface> surfaces;
    surfaces.push_back({{u"top", Vector(0.25, 0.25, 0.0), u"c", Vector(0.0, 0.0, 1.0), u"n"}, triangle});
    return std::make_unique<rigo::geom::MeshGeometry>(std::move(surfaces));
}

/// A generator's model buffer of the geometry; everything but the text released again.
std::string modelBuffer(const rigo::geom::Geometry& geometry)
{
    std::string text;
    {
        HoopsSceneGenerator generator("g");
        const Renderable::RenderSettingsTag settings;
        const auto renderable =
            std::dynamic_pointer_cast<HoopsRenderable>(generator.createRenderable(0, &geometry, settings));
        text = renderable->getMeshDataBuffer();
    }
    tolvar::loopback::reset();
    return text;
}

/// The child's part; never returns.
[[noreturn]] void runChild(long failing, const rigo::geom::Geometry& geometry, int out)
{
    ChildReport report;
    {
        const SilencedStandardOutput silence;
        kel::testing::alloc::failAllocation(failing);
        try {
            (void)kel_gui_scenegraph::Frame::metaClass();
            report.firstUse = FirstUse::Completed;
        } catch (const std::bad_alloc&) {
            report.firstUse = FirstUse::BadAlloc;
        } catch (const std::exception& error) {
            keepText(report.error, error.what());
        } catch (...) {
            keepText(report.error, "an exception of no standard type");
        }
        const kel::testing::alloc::ArmedRun run = kel::testing::alloc::disarm();
        report.failureMet = run.failed;
        report.allocations = run.allocations;
        try {
            const std::string text = modelBuffer(geometry);
            report.bufferSize = text.size();
            report.bufferHash = std::hash<std::string>()(text);
            // A failed first use keeps the metamodel objects it made, for the process, like every
            // object the registry drops: only use after use, the count must stand still.
            const std::size_t settled = kel::testing::alloc::liveAllocations();
            (void)modelBuffer(geometry);
            report.growth = static_cast<long>(kel::testing::alloc::liveAllocations()) - static_cast<long>(settled);
            report.retried = true;
        } catch (const std::exception& error) {
            keepText(report.error, error.what());
        }
    }
    report.leaks = kel::testing::alloc::leakSanitizerFindsLeaks();
    const bool sent = ::write(out, &report, sizeof report) == static_cast<ssize_t>(sizeof report);
    // No static destructors, no test framework: the parent judges.
    ::_exit(sent ? 0 : 1);
}

struct Child {
    long failing = 0;
    pid_t pid = -1;
    int in = -1;
};

Child startChild(long failing, const rigo::geom::Geometry& geometry)
{
    int ends[2];
    if (::pipe(ends) != 0) {
        throw std::runtime_error("pipe failed");
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid == 0) {
        ::close(ends[0]);
        runChild(failing, geometry, ends[1]);
    }
    ::close(ends[1]);
    return Child{failing, pid, ends[0]};
}

/// The child's report, or a description of how it ended without one.
std::string finishChild(const Child& child, ChildReport& report)
{
    std::size_t received = 0;
    auto* const bytes = reinterpret_cast<char*>(&report);
    while (received < sizeof report) {
        const ssize_t got = ::read(child.in, bytes + received, sizeof report - received);
        if (got <= 0) {
            break;
        }
        received += static_cast<std::size_t>(got);
    }
    ::close(child.in);
    int status = 0;
    ::waitpid(child.pid, &status, 0);
    if (WIFSIGNALED(status)) {
        return "the child ended by signal " + std::to_string(WTERMSIG(status)) + " (a sanitizer report is above)";
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || received != sizeof report) {
        return "the child ended with status " + std::to_string(WEXITSTATUS(status)) + " and no report";
    }
    return "";
}

TEST(FirstUseFailure, EachFailureRaisesCleanlyLeaksNothingAndTheRetryGivesTheSameBuffer)
{
    ::unsetenv("KEL_INSTALL_PATH");
    zk::filesystem::set_install_path(zk::string::utf8_to_utf16(KEL_SOURCE_ROOT));
    const std::unique_ptr<rigo::geom::MeshGeometry> geometry = makeGeometry();

    // Children run kParallelChildren at a time, until one completes its first use.
    std::vector<ChildReport> reports;
    long completedAt = -1;
    bool childrenEnded = true;
    for (long next = 0; completedAt < 0 && childrenEnded;) {
        std::vector<Child> running;
        for (int i = 0; i < kParallelChildren; ++i) {
            running.push_back(startChild(next++, *geometry));
        }
        for (const Child& child : running) {
            ChildReport report;
            const std::string ended = finishChild(child, report);
            if (!ended.empty()) {
                ADD_FAILURE() << "first use failing at allocation " << child.failing << ": " << ended;
                childrenEnded = false;
            }
            if (childrenEnded && completedAt < 0) {
                reports.push_back(report);
                if (!report.failureMet) {
                    completedAt = child.failing;
                }
            }
        }
    }
    ASSERT_TRUE(childrenEnded);
    ASSERT_GT(completedAt, 0) << "the first use made no allocation: the package was in use before the test";

    const ChildReport& reference = reports.back();
    ASSERT_TRUE(reference.retried) << reference.error;
    ASSERT_EQ(reference.firstUse, FirstUse::Completed) << reference.error;
    EXPECT_EQ(reference.growth, 0) << "live blocks that a model buffer after the first use left more";
    int findings = 0;
    for (long failing = 0; failing < completedAt && findings < kFindingsShown; ++failing) {
        const ChildReport& report = reports[static_cast<std::size_t>(failing)];
        SCOPED_TRACE("first use failing at allocation " + std::to_string(failing));
        const int before = ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
        EXPECT_NE(report.firstUse, FirstUse::OtherError) << "raised \"" << report.error << "\", not std::bad_alloc";
        EXPECT_TRUE(report.retried) << "the retry raised \"" << report.error << "\"";
        EXPECT_EQ(report.bufferSize, reference.bufferSize);
        EXPECT_EQ(report.bufferHash, reference.bufferHash) << "the retry's buffer differs";
        EXPECT_EQ(report.growth, 0) << "live blocks that a model buffer after the retry left more";
        EXPECT_FALSE(report.leaks) << "LeakSanitizer finds unreachable memory (its report is above)";
        if (::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count() != before) {
            ++findings;
        }
    }
    std::printf("[ sweep    ] first use: %ld failure points, one process each, %s\n", completedAt,
                kel::testing::alloc::leakSanitizerPresent()
                    ? "LeakSanitizer in each"
                    : "no leak check of the failed first use in this build (only LeakSanitizer tells its leaks from "
                      "the metamodel objects the registry keeps)");
}

} // namespace
} // namespace kel::gui::app::testing
