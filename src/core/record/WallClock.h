// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace wubi {

// The calendar time for the record: when an exercise happened and on which of
// the learner's days. Tests set it; the program reads the system's.
class WallClock {
public:
    using time_point = std::chrono::system_clock::time_point;
    virtual ~WallClock() = default;
    virtual time_point now() const = 0;
    // How far local time at `t` is ahead of UTC (daylight saving included).
    virtual std::chrono::seconds utcOffset(time_point t) const = 0;
};

class SystemWallClock final : public WallClock {
public:
    time_point now() const override { return std::chrono::system_clock::now(); }
    std::chrono::seconds utcOffset(time_point t) const override;
};

// Seconds since 1970-01-01 UTC.
inline std::int64_t unixSeconds(WallClock::time_point t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

// The learner's day of `t`: whole days since 1970-01-01 in local time. The
// record keeps days so that an evening's practice stays on its evening.
int localDay(const WallClock &clock, WallClock::time_point t);

// "2025-03-14" for a day of localDay.
std::string dayText(int day);
// "2025-03-14 21:05:09", local time, for a moment in unix seconds.
std::string localTimeText(const WallClock &clock, std::int64_t unixSeconds);

} // namespace wubi
