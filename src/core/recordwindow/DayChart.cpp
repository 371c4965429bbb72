// SPDX-License-Identifier: GPL-3.0-or-later
#include "recordwindow/DayChart.h"

#include "recordwindow/RecordFormat.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace wubi {

namespace {

// Reads `day` as a count of days since the system clock's epoch (1970-01-01), so 0 gives
// 1970-01-01 and 1 gives 1970-01-02.
std::chrono::year_month_day dateOf(int day) {
    return std::chrono::year_month_day{std::chrono::sys_days{std::chrono::days{day}}};
}

// The inverse of dateOf: a calendar date back to its day count.
int dayOf(std::chrono::year_month_day date) {
    return static_cast<int>(std::chrono::sys_days{date}.time_since_epoch().count());
}

// The compact label on the daily x-axis marks, "3/14", with no zero padding and no year.
std::string shortDayText(int day) {
    const auto date = dateOf(day);
    return std::to_string(static_cast<unsigned>(date.month())) + "/" +
           std::to_string(static_cast<unsigned>(date.day()));
}

} // namespace

std::string monthDayText(int day) {
    const auto date = dateOf(day);
    return std::to_string(static_cast<unsigned>(date.month())) + "月" +
           std::to_string(static_cast<unsigned>(date.day())) + "日";
}

// Returns ticks in ascending order. Up to 62 days gets marks a whole number of days apart. Beyond
// that, it marks month starts, so the labels stay few however long the range is.
std::vector<ChartTick> dayTicks(int firstDay, int lastDay) {
    std::vector<ChartTick> ticks;
    // Both ends are counted, so firstDay == lastDay gives a span of 1.
    const int span = lastDay - firstDay + 1;
    if (span <= 62) {
        int step = 1;
        // Picks the smallest step that leaves at most eight marks. A 30-day span fails 3 (8 × 3 =
        // 24) and takes 5, giving six marks. A 7-day span takes 1.
        for (const int s : {1, 2, 3, 5, 7, 10, 14})
            if (span <= 8 * s) {
                step = s;
                break;
            }
        // Counted back from today, so today always has its mark.
        for (int day = lastDay; day >= firstDay; day -= step)
            ticks.push_back({static_cast<double>(day), shortDayText(day)});
        // The loop steps back from lastDay, so it fills the vector newest first. Reversing it
        // restores day order.
        std::reverse(ticks.begin(), ticks.end());
        return ticks;
    }
    using namespace std::chrono;
    const auto first = dateOf(firstDay);
    const auto last = dateOf(lastDay);
    // Whole calendar months between the two dates, ignoring their days. For example, January 2023
    // to March 2024 is 12 + 3 − 1 = 14.
    const int months = (static_cast<int>(last.year()) - static_cast<int>(first.year())) * 12 +
                       static_cast<int>(static_cast<unsigned>(last.month())) -
                       static_cast<int>(static_cast<unsigned>(first.month()));
    // Kept only when no listed step fits, which happens when the range is more than eight years
    // long.
    int step = 12;
    for (const int s : {1, 2, 3, 6, 12})
        if (months <= 8 * s) {
            step = s;
            break;
        }
    // The first month start on or after the first day, on a step's boundary.
    year_month month = first.year() / first.month();
    // A month whose first day falls before firstDay has its start outside the chart, so counting
    // begins with the next month.
    if (first.day() != day{1})
        month += std::chrono::months{1};
    // Aligns the first mark to a step boundary counted from January. A step of 3 marks January,
    // April, July and October; a step of 6 marks January and July; a step of 12 marks January
    // only.
    while ((static_cast<unsigned>(month.month()) - 1) % static_cast<unsigned>(step) != 0)
        month += std::chrono::months{1};
    bool yearShown = false;
    for (; dayOf(month / day{1}) <= lastDay; month += std::chrono::months{step}) {
        const unsigned m = static_cast<unsigned>(month.month());
        std::string label = std::to_string(m) + "月";
        // The first mark and every January carry the year, for example "2023年11月", "12月",
        // "2024年1月".
        if (!yearShown || m == 1)
            label = std::to_string(static_cast<int>(month.year())) + "年" + label;
        yearShown = true;
        ticks.push_back({static_cast<double>(dayOf(month / day{1})), label});
    }
    return ticks;
}

void fitValueAxis(DayChartView &chart, double low, double high, const std::string &unit) {
    if (high < low)
        std::swap(low, high);
    // Speeds and percentages are read in whole numbers: a step is at least 1.
    double step = 1;
    // Tries 1, 2 and 5 at each power of ten until the raw span fits five steps. For a span of 0 to
    // 52, 5 gives 10.4 steps and 10 gives 5.2, so 20 is chosen. A zero span takes step 1.
    for (double scale = 1;; scale *= 10) {
        bool found = false;
        for (const double s : {1.0, 2.0, 5.0})
            if ((high - low) / (s * scale) <= 5) {
                step = s * scale;
                found = true;
                break;
            }
        if (found)
            break;
    }
    // Widens the ends outward to whole steps: 0…52 with step 20 becomes 0…60, with ticks at 0, 20,
    // 40 and 60.
    chart.bottom = std::floor(low / step) * step;
    chart.top = std::ceil(high / step) * step;
    // Covers equal low and high values on a step boundary, which would otherwise leave a flat
    // axis.
    if (chart.top <= chart.bottom)
        chart.top = chart.bottom + step;
    chart.yTicks.clear();
    // Rounding guards against a quotient such as 2.9999 that floating division could produce, so
    // the top tick is not lost.
    const int steps = static_cast<int>(std::lround((chart.top - chart.bottom) / step));
    for (int i = 0; i <= steps; ++i) {
        const double at = chart.bottom + i * step;
        chart.yTicks.push_back({at, numberText(at, 0) + unit});
    }
}

DayChartView dayChart(const ProgressSeries &series, ChartMeasure measure, int firstDay, int lastDay,
                      const std::string &subject) {
    const bool speed = measure == ChartMeasure::Speed;
    const std::string unit = speed ? std::string(speedUnit(series.exercise)) : "%";
    // "52 字/分" but "96.5%".
    const auto valueText = [&](double v) {
        return speed ? numberText(v, 0) + " " + unit : numberText(v, 1) + unit;
    };

    DayChartView chart;
    chart.title = speed ? "速度（" + unit + "）" : "正确率（%）";
    chart.firstDay = firstDay;
    chart.lastDay = lastDay;
    chart.xTicks = dayTicks(firstDay, lastDay);
    // This index points into series.days. The loop below translates it into an index into points,
    // because out-of-range or empty days are skipped.
    const int bestIndex = speed ? series.bestSpeed : series.bestAccuracy;
    for (std::size_t i = 0; i < series.days.size(); ++i) {
        const DayFigures &d = series.days[i];
        // A day without time has no speed, one without entries no accuracy:
        // a gap, not a zero.
        if (d.day < firstDay || d.day > lastDay || (speed ? d.seconds : d.strokes) <= 0)
            continue;
        const double value = speed ? d.speed() : d.accuracy();
        // best stays -1 when the series' best day is outside the range or has no value, and then
        // no star or best text is shown.
        if (static_cast<int>(i) == bestIndex)
            chart.best = static_cast<int>(chart.points.size());
        chart.points.push_back({d.day, value, monthDayText(d.day) + "：" + valueText(value)});
    }

    const std::string measureName = speed ? "速度" : "正确率";
    if (chart.points.empty()) {
        // With no points, the axes still get a shape. Speed runs 0…10 in steps of 2, and accuracy
        // runs 0…100 in steps of 20.
        fitValueAxis(chart, 0, speed ? 10 : 100, speed ? "" : "%");
        chart.description = subject + "：没有" + measureName + "的记录。";
        return chart;
    }
    const auto [low, high] = std::minmax_element(
        chart.points.begin(), chart.points.end(),
        [](const ChartPoint &a, const ChartPoint &b) { return a.value < b.value; });
    if (speed)
        fitValueAxis(chart, 0, std::max(high->value, 1.0), "");
    else // up to 100% at least, the mark every day is measured against
        fitValueAxis(chart, std::max(0.0, std::min(low->value, high->value - 10)),
                     std::max(high->value, 100.0), "%");

    // Points follow the series' own order, so the last one is taken as the latest day.
    const ChartPoint &latest = chart.points.back();
    chart.description =
        subject + "的" + measureName + "：" + std::to_string(chart.points.size()) + " 天有练习";
    if (chart.best >= 0) {
        const ChartPoint &best = chart.points[static_cast<std::size_t>(chart.best)];
        chart.bestLabel = "最好 " + valueText(best.value);
        chart.description +=
            "，最好 " + valueText(best.value) + "（" + monthDayText(best.day) + "）";
    }
    chart.description +=
        "，最近 " + valueText(latest.value) + "（" + monthDayText(latest.day) + "）。";
    return chart;
}

} // namespace wubi
