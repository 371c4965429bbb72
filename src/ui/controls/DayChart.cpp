// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/DayChart.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <cmath>

namespace wubi {

namespace {

// Fixed colours that do not follow the widget's palette; only the line and its dots take the
// changeable colour line_.
const QColor kPaper(0xFF, 0xFF, 0xFF);
const QColor kGrid(0xE3, 0xE6, 0xEB);
const QColor kAxisText(0x55, 0x5F, 0x70);
const QColor kTitle(0x1B, 0x2B, 0x4B);
const QColor kBest(0xD9, 0x48, 0x1E);

// Takes the string's size explicitly, so the whole UTF-8 byte string converts, not just up to a
// first null byte.
QString text(const std::string &s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// A screen reader hears a chart, its title as the name and its summary as
// the description.
QAccessibleInterface *chartAccessible(const QString &className, QObject *object) {
    // The factory is asked for every accessible object; returning null for any other class leaves
    // it to Qt's other factories and its defaults.
    if (className == QLatin1String("wubi::DayChart") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Chart);
    return nullptr;
}

} // namespace

DayChart::DayChart(QWidget *parent) : QWidget(parent) {
    // A function-local static runs the lambda once per process, so however many charts are made
    // the factory is installed only once.
    static const bool installed = [] {
        QAccessible::installFactory(chartAccessible);
        return true;
    }();
    (void)installed;
    // paintEvent fills the whole rect with kPaper first, so Qt need not clear the background
    // before it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void DayChart::setChart(const DayChartView &chart) {
    // Comparing whole views skips both the accessibility updates and the repaint when a render
    // passes the same chart again.
    if (chart == chart_)
        return;
    chart_ = chart;
    // Set only when different, like the change-checking setters, so an unchanged title does not
    // touch the accessible name.
    if (accessibleName() != text(chart_.title))
        setAccessibleName(text(chart_.title));
    if (accessibleDescription() != text(chart_.description))
        setAccessibleDescription(text(chart_.description));
    update();
}

void DayChart::setLineColour(const QColor &colour) {
    if (colour == line_)
        return;
    line_ = colour;
    update();
}

QRectF DayChart::plotArea() const {
    const QFontMetricsF m(font());
    // Room for the title above, the value marks on the left, the days below.
    const double left = m.horizontalAdvance(QStringLiteral("100%")) + 10;
    return QRectF(left, m.height() * 1.8, width() - left - 14,
                  height() - m.height() * 1.8 - m.height() - 10);
}

double DayChart::xOf(double day, const QRectF &plot) const {
    // Each day gets an equal slot and its point sits at the slot's centre. Days 10 to 19 on a
    // 400-wide plot from x=40: slots of 40, day 10 at 60, day 19 at 420. The max guards a range
    // with lastDay before firstDay.
    const double days = chart_.lastDay - chart_.firstDay + 1;
    return plot.left() + (day - chart_.firstDay + 0.5) * plot.width() / std::max(days, 1.0);
}

double DayChart::yOf(double value, const QRectF &plot) const {
    // chart_.bottom maps to the plot's bottom and chart_.top to its top; a span of zero or less
    // divides by 1 instead of by zero.
    const double span = chart_.top - chart_.bottom;
    return plot.bottom() - (value - chart_.bottom) * plot.height() / (span > 0 ? span : 1);
}

int DayChart::pointAt(const QPoint &position) const {
    const QRectF plot = plotArea();
    // Only horizontal distance counts. The reach is half a day's slot but at least 6 pixels; each
    // hit narrows it, and with <= a tie goes to the later point.
    const double dayWidth = plot.width() / std::max(chart_.lastDay - chart_.firstDay + 1, 1);
    int nearest = -1;
    double distance = std::max(dayWidth / 2, 6.0);
    for (std::size_t i = 0; i < chart_.points.size(); ++i) {
        const double d = std::abs(xOf(chart_.points[i].day, plot) - position.x());
        if (d <= distance) {
            distance = d;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

QPointF DayChart::pointPosition(int index) const {
    const QRectF plot = plotArea();
    // at() throws for an index outside the points.
    const ChartPoint &point = chart_.points.at(static_cast<std::size_t>(index));
    return {xOf(point.day, plot), yOf(point.value, plot)};
}

bool DayChart::event(QEvent *event) {
    // Returning true in both branches means the widget's own toolTip property is never shown; away
    // from any point the tip is hidden.
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int i = pointAt(help->pos());
        if (i >= 0)
            QToolTip::showText(help->globalPos(),
                               text(chart_.points[static_cast<std::size_t>(i)].tip), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void DayChart::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), kPaper);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF m(font());
    const QRectF plot = plotArea();

    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(kTitle);
    // The title band is 1.6 lines high, inside the 1.8 lines plotArea keeps above the plot.
    p.drawText(QRectF(plot.left(), 0, plot.width(), m.height() * 1.6),
               Qt::AlignLeft | Qt::AlignVCenter, text(chart_.title));
    p.setFont(font());

    // The value marks, with a line across for each.
    for (const ChartTick &tick : chart_.yTicks) {
        const double y = yOf(tick.at, plot);
        p.setPen(QPen(kGrid, 1));
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        p.setPen(kAxisText);
        p.drawText(QRectF(0, y - m.height() / 2, plot.left() - 6, m.height()),
                   Qt::AlignRight | Qt::AlignVCenter, text(tick.label));
    }
    // The day marks, each label kept inside the chart.
    for (const ChartTick &tick : chart_.xTicks) {
        const double x = xOf(tick.at, plot);
        p.setPen(QPen(kGrid, 1));
        p.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + 4));
        const QString label = text(tick.label);
        const double w = m.horizontalAdvance(label);
        // Keeps the label inside the widget: at x=5 a 30-pixel label starts at 0 rather than −10.
        const double left = std::clamp(x - w / 2, 0.0, width() - w);
        p.setPen(kAxisText);
        p.drawText(QRectF(left, plot.bottom() + 5, w + 1, m.height()), Qt::AlignCenter, label);
    }

    // The line runs only between days that follow each other: a day without
    // practice is a gap.
    const std::vector<ChartPoint> &points = chart_.points;
    QPainterPath path;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const QPointF at(xOf(points[i].day, plot), yOf(points[i].value, plot));
        // Points are joined in stored order only when days are consecutive; days 3, 4, 6 give a
        // segment 3–4 and a fresh start at 6.
        if (i > 0 && points[i].day == points[i - 1].day + 1)
            path.lineTo(at);
        else
            path.moveTo(at);
    }
    p.setPen(QPen(line_, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);

    // Dots appear on every point only while a day's slot is at least 6 pixels wide; otherwise only
    // on lone points, which the path alone would not show, as a moveTo draws nothing.
    const double dayWidth = plot.width() / std::max(chart_.lastDay - chart_.firstDay + 1, 1);
    p.setPen(Qt::NoPen);
    p.setBrush(line_);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const bool alone = (i == 0 || points[i - 1].day != points[i].day - 1) &&
                           (i + 1 == points.size() || points[i + 1].day != points[i].day + 1);
        if (dayWidth >= 6 || alone)
            p.drawEllipse(QPointF(xOf(points[i].day, plot), yOf(points[i].value, plot)), 3, 3);
    }

    // A negative or too large best index draws no star.
    if (chart_.best >= 0 && chart_.best < static_cast<int>(points.size())) {
        const ChartPoint &best = points[static_cast<std::size_t>(chart_.best)];
        const QPointF at(xOf(best.day, plot), yOf(best.value, plot));
        // A five-pointed star over the day.
        QPolygonF star;
        // Ten vertices 36 degrees apart, alternating outer radius 8 and inner 3.2, starting
        // straight up since Qt's y grows downward.
        for (int k = 0; k < 10; ++k) {
            const double r = k % 2 ? 3.2 : 8.0;
            const double a = -M_PI / 2 + k * M_PI / 5;
            star << at + QPointF(r * std::cos(a), r * std::sin(a));
        }
        p.setPen(QPen(kPaper, 1));
        p.setBrush(kBest);
        p.drawPolygon(star);
        // The label beside it, on the side with room, above the line's level.
        const QString label = text(chart_.bestLabel);
        const double w = m.horizontalAdvance(label);
        // The label goes right of the star when it ends by the plot's right edge, otherwise left
        // of it.
        const double left = at.x() + 10 + w <= plot.right() ? at.x() + 10 : at.x() - 10 - w;
        // One line plus 2 pixels above the star's centre, but never higher than half a line over
        // the plot's top.
        const double top = std::max(at.y() - m.height() - 2, plot.top() - m.height() / 2);
        p.setPen(kBest);
        p.drawText(QRectF(left, top, w + 1, m.height()), Qt::AlignLeft | Qt::AlignVCenter, label);
    }
}

} // namespace wubi
