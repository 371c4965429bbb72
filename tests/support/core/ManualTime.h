// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A clock and timers that move only when a test says so.

#include "base/Clock.h"
#include "base/Timer.h"

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace wubi::testing {

// Safe to read from a worker thread while the test advances it.
class ManualClock final : public Clock {
public:
    time_point now() const override { return time_point(std::chrono::nanoseconds(ns_.load())); }
    void advance(std::chrono::nanoseconds by) { ns_ += by.count(); }

private:
    // Far from zero, so "long ago" (a default time_point) is really long ago.
    std::atomic<long long> ns_{std::chrono::nanoseconds(std::chrono::hours(1000)).count()};
};

class ManualTimer final : public Timer {
public:
    void setInterval(int ms) override {
        interval_ = ms;
        if (ms > 0)
            ++starts; // a real timer restarts its count here
        if (onSetInterval)
            onSetInterval(ms);
    }
    int interval() const override { return interval_; }
    // One tick, as the event loop would deliver it while the timer runs.
    void fire() {
        if (interval_ > 0 && onTimeout)
            onTimeout();
    }

    int starts = 0;
    std::function<void(int)> onSetInterval; // besides setting it

private:
    int interval_ = 0;
};

class ManualTimers final : public TimerFactory {
public:
    std::unique_ptr<Timer> createTimer() override {
        auto t = std::make_unique<ManualTimer>();
        created.push_back(t.get());
        return t;
    }
    // Timers of windows that were closed dangle here; use the ones a test just made.
    std::vector<ManualTimer *> created;
};

} // namespace wubi::testing
