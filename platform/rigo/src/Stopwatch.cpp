// Stopwatch.cpp
#include <rigo/Stopwatch.hpp>

namespace rigo {

// Measures elapsed seconds on the monotonic steady clock: start sets a new starting point even
// while running, and stop returns the time since then or, when not running, the last result again.
Stopwatch::Stopwatch(bool startNow)
{
    if (startNow) {
        start();
    }
}

void Stopwatch::start()
{
    mStart = std::chrono::steady_clock::now();
    mRunning = true;
}

double Stopwatch::stop()
{
    if (mRunning) {
        mElapsedSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - mStart).count();
        mRunning = false;
    }
    return mElapsedSeconds;
}

} // namespace rigo
