// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A calendar clock that moves only when a test says so, in a fixed time zone.

#include "record/WallClock.h"

#include <chrono>

namespace wubi::testing {

class ManualWallClock final : public WallClock {
public:
    // 2025-03-10 09:00 local time, 8 hours ahead of UTC.
    ManualWallClock() { setLocal(2025, 3, 10, 9, 0); }

    time_point now() const override { return now_; }
    std::chrono::seconds utcOffset(time_point) const override { return offset_; }

    void advance(std::chrono::nanoseconds by) {
        now_ += std::chrono::duration_cast<time_point::duration>(by);
    }
    // Sets the local date and time.
    void setLocal(int year, unsigned month, unsigned day, int hour, int minute) {
        using namespace std::chrono;
        const sys_days date{std::chrono::year{year} / std::chrono::month{month} /
                            std::chrono::day{day}};
        now_ = time_point(date.time_since_epoch() + hours(hour) + minutes(minute) - offset_);
    }
    void setOffset(std::chrono::seconds offset) { offset_ = offset; }
    // The local day the clock is on.
    int today() const { return localDay(*this, now_); }

private:
    std::chrono::seconds offset_{8 * 3600};
    time_point now_{};
};

} // namespace wubi::testing
