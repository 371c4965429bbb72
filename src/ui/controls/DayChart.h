// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "recordwindow/DayChart.h"

#include <QColor>
#include <QWidget>

namespace wubi {

// A chart of one measure per day (DayChartView): a line through the days
// with a value, broken where a day has none, a dot on each day while there
// is room for it (and always on a day standing alone), the best day starred
// and labelled. The axes' marks and every text come with the view; the chart
// only maps them to pixels. Its accessible name is the view's title and its
// description the view's summary; the tooltip over a day gives that day's
// figure.
class DayChart : public QWidget {
    Q_OBJECT
public:
    explicit DayChart(QWidget *parent = nullptr);

    // Repaints only when the view differs from the one shown.
    void setChart(const DayChartView &chart);
    const DayChartView &chart() const { return chart_; }

    void setLineColour(const QColor &colour);

    // The point under `position` (within half a day's width), or -1.
    int pointAt(const QPoint &position) const;
    // Where point `index` is drawn.
    QPointF pointPosition(int index) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    QRectF plotArea() const;
    double xOf(double day, const QRectF &plot) const;
    double yOf(double value, const QRectF &plot) const;

    DayChartView chart_;
    QColor line_{0x24, 0x6F, 0xC4};
};

} // namespace wubi
