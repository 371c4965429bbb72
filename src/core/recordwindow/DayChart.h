// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "record/RecordFigures.h"

#include <string>
#include <vector>

namespace wubi {

// A mark on a chart's axis: where it stands (a day, or a value) and its label.
struct ChartTick {
    double at = 0;
    std::string label;

    bool operator==(const ChartTick &) const = default;
};

// One day's value.
struct ChartPoint {
    int day = 0; // localDay
    double value = 0;
    std::string tip; // "3月14日：52 字/分"

    bool operator==(const ChartPoint &) const = default;
};

// A chart of one measure per day, everything it shows worked out: days run
// along the x axis from firstDay to lastDay; a day without a point is a gap in
// the line, never a zero.
struct DayChartView {
    std::string title;       // "速度（字/分）"
    std::string description; // the chart in words, for a screen reader
    int firstDay = 0;
    int lastDay = 0;
    double bottom = 0; // the y axis
    double top = 1;
    std::vector<ChartTick> xTicks;
    std::vector<ChartTick> yTicks;
    std::vector<ChartPoint> points; // in day order
    int best = -1;                  // index into points: the learner's best, marked
    std::string bestLabel;          // beside the mark: "最好 52"

    bool operator==(const DayChartView &) const = default;
};

// What one chart measures.
enum class ChartMeasure { Speed, Accuracy };

// The chart of `measure` for one exercise's days, over `firstDay` … `lastDay`.
// `subject` names what is drawn in the description ("一级，近30天").
DayChartView dayChart(const ProgressSeries &series, ChartMeasure measure, int firstDay, int lastDay,
                      const std::string &subject);

// The y axis for values from `low` to `high`: a round whole step (1, 2, 5,
// 10 …) giving at most five steps, the ends on whole steps. `unit` follows each label ("%", or
// none).
void fitValueAxis(DayChartView &chart, double low, double high, const std::string &unit);

// The x axis's marks over firstDay … lastDay: every day in a week; days a
// round number apart ending today in a month or two; month starts beyond.
std::vector<ChartTick> dayTicks(int firstDay, int lastDay);

// "3月14日" for a day of localDay.
std::string monthDayText(int day);

} // namespace wubi
