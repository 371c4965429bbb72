// SPDX-License-Identifier: GPL-3.0-or-later
#include "recordwindow/DayChart.h"

#include "recordwindow/RecordFormat.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace wubi;

namespace {

// Days since 1970-01-01 as an int: dayOf(1970, 1, 2) is 1.
int dayOf(int year, unsigned month, unsigned day) {
    using namespace std::chrono;
    return static_cast<int>(
        sys_days{std::chrono::year{year} / month / day}.time_since_epoch().count());
}

// Keeps just the tick labels, so a whole axis compares as one list.
std::vector<std::string> labels(const std::vector<ChartTick> &ticks) {
    std::vector<std::string> out;
    for (const ChartTick &t : ticks)
        out.push_back(t.label);
    return out;
}

} // namespace

TEST(DayChartTest, DayMarksFitTheSpanAndAlwaysMarkToday) {
    const int today = dayOf(2025, 3, 10);
    // Over seven days every day gets a mark.
    EXPECT_EQ(labels(dayTicks(today - 6, today)),
              (std::vector<std::string>{"3/4", "3/5", "3/6", "3/7", "3/8", "3/9", "3/10"}));
    // Over thirty days marks fall five days apart, counted back from today so that today is
    // marked: 3/10, 3/5, then 2/28 (2025 has no 2/29), 2/23, 2/18, 2/13.
    EXPECT_EQ(labels(dayTicks(today - 29, today)),
              (std::vector<std::string>{"2/13", "2/18", "2/23", "2/28", "3/5", "3/10"}));
    // A year: every other month start, the year named on the first.
    EXPECT_EQ(labels(dayTicks(dayOf(2025, 1, 1), dayOf(2025, 12, 31))),
              (std::vector<std::string>{"2025年1月", "3月", "5月", "7月", "9月", "11月"}));
    // Across a new year the year is named again.
    EXPECT_EQ(labels(dayTicks(dayOf(2025, 10, 15), dayOf(2026, 2, 20))),
              (std::vector<std::string>{"2025年11月", "12月", "2026年1月", "2月"}));
}

// Each case gives the span of values and the axis expected for it; the ends move out to a round
// step, as 137 goes up to 150 in steps of 50.
TEST(DayChartTest, ValueAxesEndOnRoundSteps) {
    const struct {
        double low, high;
        double bottom, top;
        std::vector<std::string> labels;
    } cases[] = {
        {0, 24, 0, 25, {"0", "5", "10", "15", "20", "25"}},
        {0, 0.4, 0, 1, {"0", "1"}},
        {86, 96, 86, 96, {"86", "88", "90", "92", "94", "96"}},
        {0, 137, 0, 150, {"0", "50", "100", "150"}},
        {50, 50, 50, 51, {"50", "51"}}, // one value still has an axis
    };
    for (const auto &c : cases) {
        DayChartView chart;
        // The empty last argument stands for the axis's unit, so the labels are bare numbers.
        fitValueAxis(chart, c.low, c.high, "");
        // The span goes into the failure message, so a failing case can be told apart.
        EXPECT_EQ(chart.bottom, c.bottom) << c.low << "–" << c.high;
        EXPECT_EQ(chart.top, c.top) << c.low << "–" << c.high;
        EXPECT_EQ(labels(chart.yTicks), c.labels) << c.low << "–" << c.high;
    }
}

TEST(DayChartTest, FiguresAreWrittenAsALearnerReadsThem) {
    // Halves round up, not to even: 22.5 gives 23 and 6.5 gives 7.
    EXPECT_EQ(numberText(22.5, 0), "23");
    EXPECT_EQ(numberText(6.5, 0), "7");
    // A trailing zero after the point is dropped, so 96.0 with one place reads "96".
    EXPECT_EQ(numberText(96.0, 1), "96");
    EXPECT_EQ(numberText(86.66, 1), "86.7");
    EXPECT_EQ(durationText(0), "0秒");
    EXPECT_EQ(durationText(40), "40秒");
    // 750 seconds is 12 minutes and 30 seconds. From an hour up the seconds drop: 3900 is 1 hour
    // and 5 minutes.
    EXPECT_EQ(durationText(750), "12分30秒");
    EXPECT_EQ(durationText(3600), "1小时");
    EXPECT_EQ(durationText(3900), "1小时5分");
}

// A day without time has no speed; one without entries no accuracy. Neither
// is drawn as a zero.
TEST(DayChartTest, DaysWithoutAFigureAreGaps) {
    // Day 101 has no time and day 102 no entries, so the speed chart skips 101 and the accuracy
    // chart skips 102.
    ProgressSeries series{
        Exercise::Level2, {{100, 1, 60, 10, 9}, {101, 1, 0, 5, 5}, {102, 0, 30, 0, 0}}, 0, 1};
    const DayChartView speed = dayChart(series, ChartMeasure::Speed, 96, 102, "二级");
    ASSERT_EQ(speed.points.size(), 2u);
    EXPECT_EQ(speed.points[0].day, 100);
    EXPECT_EQ(speed.points[1].day, 102);
    // Day 102 has time but nothing right, so its speed is a real zero, not a gap.
    EXPECT_EQ(speed.points[1].value, 0); // there was time, and nothing right
    const DayChartView accuracy = dayChart(series, ChartMeasure::Accuracy, 96, 102, "二级");
    ASSERT_EQ(accuracy.points.size(), 2u);
    EXPECT_EQ(accuracy.points[1].day, 101);
    // best is an index into points; here it is day 101, whose five entries out of five beat nine
    // out of ten on day 100.
    EXPECT_EQ(accuracy.best, 1);
}
