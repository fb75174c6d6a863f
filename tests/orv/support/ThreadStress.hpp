// ThreadStress.hpp - what the core's multi-threaded stress tests share: a deadline that turns a
// hang into a failure, a bounded hand-off between threads, and pinning threads to CPUs.
#pragma once

#include <gtest/gtest.h>

#include <sched.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace orvtest {

/// Ends the process with a test failure if it is still alive at the deadline: a hung thread can be
/// neither stopped nor joined, and the test runner's own timeout would not say what hung.
class Deadline {
public:
    Deadline(std::chrono::seconds limit, std::string what)
        : m_watch([this, limit, what = std::move(what)] {
              std::unique_lock<std::mutex> lock(m_mutex);
              if (!m_done.wait_for(lock, limit, [this] { return m_finished; })) {
                  ADD_FAILURE() << what << " has not finished within " << limit.count() << " s: a thread hangs";
                  std::fflush(stdout);
                  std::_Exit(EXIT_FAILURE);
              }
          }) {}
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;
    ~Deadline() {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_finished = true;
        }
        m_done.notify_one();
        m_watch.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    std::thread m_watch; ///< last, so that it starts once the rest is made
};

/// Items passed from producers to consumers, at most `capacity` of them waiting: the producer
/// cannot run far ahead, so it keeps reusing the memory that the consumers give back.
template <class T>
class HandOff {
public:
    explicit HandOff(std::size_t capacity) : m_capacity(capacity) {}

    void put(T item) {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_items.size() < m_capacity; });
        m_items.push_back(std::move(item));
        m_changed.notify_all();
    }

    /// Moves the next item into `item`; false once the hand-off is closed and empty.
    bool take(T& item) {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_closed || !m_items.empty(); });
        if (m_items.empty()) {
            return false;
        }
        item = std::move(m_items.front());
        m_items.pop_front();
        m_changed.notify_all();
        return true;
    }

    void close() {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_closed = true;
        m_changed.notify_all();
    }

private:
    const std::size_t m_capacity;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<T> m_items;
    bool m_closed = false;
};

/// Keeps the calling thread on the `index`-th CPU it may run on while this lives (nothing when
/// there are not that many). Threads that share a CPU preempt each other at any instruction, which
/// opens the windows between the steps of a lock-free operation however idle the machine is.
class OnOneCpu {
public:
    explicit OnOneCpu(int index) {
        if (sched_getaffinity(0, sizeof(m_before), &m_before) != 0) {
            return;
        }
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (CPU_ISSET(cpu, &m_before) && index-- == 0) {
                cpu_set_t one;
                CPU_ZERO(&one);
                CPU_SET(cpu, &one);
                m_pinned = sched_setaffinity(0, sizeof(one), &one) == 0;
                return;
            }
        }
    }
    OnOneCpu(const OnOneCpu&) = delete;
    OnOneCpu& operator=(const OnOneCpu&) = delete;
    ~OnOneCpu() {
        if (m_pinned) {
            sched_setaffinity(0, sizeof(m_before), &m_before);
        }
    }

private:
    cpu_set_t m_before{};
    bool m_pinned = false;
};

} // namespace orvtest
