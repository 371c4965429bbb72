// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace wubi {

// The once-a-second clock of the practice panel, the article test and the
// fingering test: whole minutes and the seconds within the minute (59 -> 1 min
// 0 s). Counts stop at 32,767 minutes instead of wrapping.
class Stopwatch {
public:
    static constexpr int kIntervalMs = 1000;

    void reset() { minutes_ = seconds_ = 0; }

    // One tick; returns true when a minute was completed.
    bool tick() {
        if (++seconds_ < 60)
            return false;
        seconds_ = 0;
        if (minutes_ < INT16_MAX)
            ++minutes_;
        return true;
    }

    std::int16_t minutes() const { return minutes_; }
    std::int16_t seconds() const { return seconds_; }
    long totalSeconds() const { return 60L * minutes_ + seconds_; }

private:
    std::int16_t minutes_ = 0;
    std::int16_t seconds_ = 0;
};

} // namespace wubi
