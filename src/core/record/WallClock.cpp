// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/WallClock.h"

#include <cstdio>
#include <ctime>

namespace wubi {

namespace {

// Floor division: days before 1970 stay on their own day.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    // Division truncates toward zero, so one is taken off when there is a remainder and the signs
    // differ: -1 / 86400 gives -1, not 0.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

} // namespace

std::chrono::seconds SystemWallClock::utcOffset(time_point t) const {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    // If the local time cannot be found, the offset is zero and days are counted in UTC.
    if (::localtime_r(&seconds, &local) == nullptr)
        return std::chrono::seconds(0);
    return std::chrono::seconds(local.tm_gmtoff);
}

int localDay(const WallClock &clock, WallClock::time_point t) {
    // Adding the offset before dividing gives the local day: at UTC+8, 20:00 UTC on 1970-01-01 is
    // 72000 + 28800 = 100800 local seconds, which is day 1.
    const std::int64_t local = unixSeconds(t) + clock.utcOffset(t).count();
    return static_cast<int>(floorDiv(local, 86400));
}

std::string dayText(int day) {
    using namespace std::chrono;
    const year_month_day date{sys_days{days{day}}};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

std::string localTimeText(const WallClock &clock, std::int64_t unixSeconds) {
    const WallClock::time_point t{std::chrono::seconds(unixSeconds)};
    const std::int64_t local = unixSeconds + clock.utcOffset(t).count();
    // Floor division keeps this within 0 to 86399, even before 1970.
    const std::int64_t inDay = local - floorDiv(local, 86400) * 86400;
    char text[16];
    std::snprintf(text, sizeof text, " %02d:%02d:%02d", static_cast<int>(inDay / 3600),
                  static_cast<int>(inDay / 60 % 60), static_cast<int>(inDay % 60));
    return dayText(static_cast<int>(floorDiv(local, 86400))) + text;
}

} // namespace wubi
