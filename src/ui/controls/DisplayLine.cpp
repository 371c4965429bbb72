#include "ui/controls/DisplayLine.h"

#include "ui/controls/PanelStyle.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace wubi {

namespace {

// About the 26 letters at 80 points, scale 1, with room to spare.
constexpr qsizetype kCacheBytes = 1 << 20;
// Antialiased edges may reach a pixel past the outline's bounds.
constexpr int kEdge = 1;

} // namespace

DisplayLine::DisplayLine(QWidget *parent) : QLineEdit(parent), pictures_(kCacheBytes) {
    setStyle(panelCachingStyle());
    setEchoMode(NoEcho);
    connect(this, &QLineEdit::textChanged, this, [this](const QString &t) {
        // Without echo the line edit sees nothing to repaint, and a screen
        // reader would hear nothing: the text is also the box's name.
        update();
        setAccessibleName(t);
    });
}

void DisplayLine::changeEvent(QEvent *event) {
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
        pictures_.clear();
        break;
    default:
        break;
    }
    QLineEdit::changeEvent(event);
}

const DisplayLine::Picture *DisplayLine::picture(const QString &text) {
    const QRgb colour = palette().color(QPalette::Text).rgba();
    const qreal ratio = devicePixelRatioF();
    if (colour != pictureColour_ || ratio != pictureRatio_) {
        pictures_.clear();
        pictureColour_ = colour;
        pictureRatio_ = ratio;
    }
    if (const Picture *cached = pictures_.object(text))
        return cached;

    const QRect ink = fontMetrics().tightBoundingRect(text).adjusted(-kEdge, -kEdge, kEdge, kEdge);
    const QSize pixels = ink.size() * ratio;
    const qsizetype bytes = qsizetype(pixels.width()) * pixels.height() * 4;
    if (ink.isEmpty() || bytes > pictures_.maxCost())
        return nullptr;
    auto *made = new Picture{QPixmap(pixels), ink.topLeft()};
    made->pixmap.setDevicePixelRatio(ratio);
    made->pixmap.fill(Qt::transparent);
    {
        QPainter p(&made->pixmap);
        p.setFont(font());
        p.setPen(QColor::fromRgba(colour));
        p.drawText(-ink.topLeft(), text);
    }
    ++picturesDrawn_;
    pictures_.insert(text, made, bytes);
    return made;
}

void DisplayLine::paintEvent(QPaintEvent *) {
    QPainter p(this);
    // A box that fills its own background is painted whole here, so Qt need
    // not fill it first: the panel covers all of it but its corners.
    const QBrush back = palette().brush(backgroundRole());
    const bool opaque = autoFillBackground() && back.isOpaque();
    if (testAttribute(Qt::WA_OpaquePaintEvent)) {
        if (opaque) {
            const int c = 4;
            const QRect r = rect();
            for (const QRect &corner : {QRect(r.left(), r.top(), c, c), QRect(r.right() - c + 1, r.top(), c, c),
                                        QRect(r.left(), r.bottom() - c + 1, c, c),
                                        QRect(r.right() - c + 1, r.bottom() - c + 1, c, c)})
                p.fillRect(corner, back);
        } else {
            setAttribute(Qt::WA_OpaquePaintEvent, false);
            update(); // the corners need what lies below
        }
    } else if (opaque) {
        setAttribute(Qt::WA_OpaquePaintEvent, true);
    }
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, this);
    const QString shown = text();
    if (shown.isEmpty())
        return;
    const QRect contents = style()
                               ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
                               .marginsRemoved(textMargins());
    // Placed as QLineEdit places its text line: the line box aligned in the
    // contents, the glyphs on its baseline.
    const QFontMetrics metrics = fontMetrics();
    Qt::Alignment align = alignment();
    if (!(align & Qt::AlignVertical_Mask))
        align |= Qt::AlignVCenter;
    const QRect line = QStyle::alignedRect(
        layoutDirection(), align, QSize(metrics.horizontalAdvance(shown), metrics.height()),
        contents);
    const QPoint origin = line.topLeft() + QPoint(0, metrics.ascent());
    p.setClipRect(contents);
    if (const Picture *pic = picture(shown)) {
        p.drawPixmap(origin + pic->offset, pic->pixmap);
    } else { // too large to keep: drawn each time
        p.setPen(palette().color(QPalette::Text));
        p.drawText(origin, shown);
    }
}

} // namespace wubi
