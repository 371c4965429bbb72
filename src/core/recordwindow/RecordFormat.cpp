// SPDX-License-Identifier: GPL-3.0-or-later
#include "recordwindow/RecordFormat.h"

#include <cmath>
#include <cstdio>

namespace wubi {

// Any positive `decimals` is treated as one place. std::round rounds halves away from zero before
// printing, so 2.25 becomes 22.5, then 23, then "2.3".
std::string numberText(double value, int decimals) {
    // Halves round up, as a learner rounds, not to even as printf does.
    const double scale = decimals > 0 ? 10 : 1;
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals > 0 ? 1 : 0,
                  std::round(value * scale) / scale);
    std::string s = text;
    // Drops a zero decimal, so "96.0" becomes "96". The length check leaves a bare "0" alone.
    if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0)
        s.resize(s.size() - 2);
    // A small negative such as -0.04 prints as "-0"; this shows it as "0".
    return s == "-0" ? "0" : s;
}

// Negative values count as 0 and give "0秒". Seconds are dropped once there are hours, so 3725
// gives "1小时2分" and 750 gives "12分30秒".
std::string durationText(std::int64_t seconds) {
    if (seconds < 0)
        seconds = 0;
    const std::int64_t hours = seconds / 3600;
    const std::int64_t minutes = seconds % 3600 / 60;
    if (hours > 0)
        return std::to_string(hours) + "小时" + (minutes > 0 ? std::to_string(minutes) + "分" : "");
    if (minutes > 0)
        return std::to_string(minutes) + "分" +
               (seconds % 60 > 0 ? std::to_string(seconds % 60) + "秒" : "");
    return std::to_string(seconds) + "秒";
}

std::string_view speedUnit(Exercise exercise) {
    return asksCharacters(exercise) ? "字/分" : "键/分";
}

} // namespace wubi
