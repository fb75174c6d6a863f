// Stopwatch.hpp - wall-clock timing of one task.
#pragma once

#include <chrono>

namespace rigo {

// Measures on the steady clock, in seconds.
class Stopwatch {
public:
    // Starts timing at once when `startNow` is true; otherwise the stopwatch waits for start().
    explicit Stopwatch(bool startNow);

    // Starts, or restarts, timing now.
    void start();
    // Stops timing and returns the seconds since the start (0 when never started). A second stop
    // returns the same value again.
    double stop();

private:
    std::chrono::steady_clock::time_point mStart;
    double mElapsedSeconds = 0.0;
    bool mRunning = false;
};

} // namespace rigo
