// FreshProcess.hpp - tests that need a process in which no other test ran before them.
//
// A case that tests a first use (a registration, a function-local static built on its first
// call) holds only in a fresh process. CTest runs each case in a process of its own; a test
// binary run whole runs them all in one. KEL_REQUIRE_FRESH_PROCESS() at the top of such a case
// lets it go on where its process runs no other case, and elsewhere runs the test binary again as
// a child that runs this case alone: the child's failure or skip becomes the case's (its output
// shown), and the case itself returns.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace kel_test {

enum class FreshProcess {
    here,             // this process runs no other case: go on
    passedInAChild,   // the child ran the case and it passed
    skippedInAChild,  // the child skipped the case
    failedInAChild,   // reported as a failure of the case already
};

namespace detail {

// Runs this test binary with `arguments` and the environment less GoogleTest's own variables
// (sharding, output files), its standard output and error gathered. Returns the wait status, or
// -1 with `output` telling why when it could not be started.
inline int runThisBinary(const std::vector<std::string>& arguments, std::string& output) {
    // Close-on-exec: no other child started meanwhile inherits the pipe, which would keep it open.
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        output = std::string("pipe: ") + std::strerror(errno);
        return -1;
    }
    std::vector<char*> argv{const_cast<char*>("/proc/self/exe")};
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        if (std::strncmp(*variable, "GTEST_", 6) != 0) {
            envp.push_back(*variable);
        }
    }
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (spawned != 0) {
        ::close(pipeEnds[0]);
        output = std::string("posix_spawn: ") + std::strerror(spawned);
        return -1;
    }
    char block[4096];
    for (;;) {
        const ssize_t got = ::read(pipeEnds[0], block, sizeof block);
        if (got > 0) {
            output.append(block, static_cast<std::size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            break;
        }
    }
    ::close(pipeEnds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

} // namespace detail

// See the file's comment; used through KEL_REQUIRE_FRESH_PROCESS().
inline FreshProcess requireFreshProcess() {
    const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
    if (unit.test_to_run_count() == 1 && GTEST_FLAG_GET(repeat) == 1) {
        return FreshProcess::here;
    }
    const ::testing::TestInfo& test = *unit.current_test_info();
    const std::string name = std::string(test.test_suite_name()) + "." + test.name();
    std::string output;
    const int status = detail::runThisBinary({"--gtest_filter=" + name, "--gtest_color=no"}, output);

    const bool exitedCleanly = status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (exitedCleanly && output.find("[  PASSED  ] 1 test.") != std::string::npos) {
        std::printf("[ child    ] %s ran alone in a child process and passed\n", name.c_str());
        return FreshProcess::passedInAChild;
    }
    std::string shown = "[ child    ] " + name + " ran alone in a child process:\n";
    for (std::size_t start = 0; start < output.size();) {
        const std::size_t end = std::min(output.find('\n', start), output.size());
        shown += (end > start ? "    " + output.substr(start, end - start) : std::string()) + "\n";
        start = end + 1;
    }
    std::fputs(shown.c_str(), stdout);
    if (exitedCleanly && output.find("[  SKIPPED ] 1 test") != std::string::npos) {
        return FreshProcess::skippedInAChild;
    }
    ADD_FAILURE() << "the child run of " << name << " did not pass"
                  << (status < 0 ? ": " + output : ", wait status " + std::to_string(status));
    return FreshProcess::failedInAChild;
}

} // namespace kel_test

#define KEL_REQUIRE_FRESH_PROCESS()                                                                                    \
    switch (::kel_test::requireFreshProcess()) {                                                                       \
    case ::kel_test::FreshProcess::here:                                                                               \
        break;                                                                                                         \
    case ::kel_test::FreshProcess::skippedInAChild:                                                                    \
        GTEST_SKIP() << "skipped in its own process";                                                                  \
    default:                                                                                                           \
        return;                                                                                                        \
    }
