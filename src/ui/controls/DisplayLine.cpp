// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/DisplayLine.h"

#include "ui/controls/PanelStyle.h"

#include <algorithm>

#include <QAccessibleWidget>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>

namespace wubi {

namespace {

// The box as a screen reader should meet it: static text that reads the
// target. QLineEdit's own interface would announce a password field with no
// text, since the box echoes nothing and draws its text itself. Everything is
// read from the box when asked, so a key costs nothing here while no
// accessibility client listens.
class AccessibleDisplayLine final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleDisplayLine(DisplayLine *line)
        : QAccessibleWidget(line, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name:
            return widget()->accessibleName().isEmpty() ? shown() : widget()->accessibleName();
        case QAccessible::Value:
            return shown();
        default:
            return QAccessibleWidget::text(t);
        }
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // The whole text, with nothing to select and no caret.
    QString text(int start, int end) const override {
        const QString all = shown();
        if (end < 0 || end > all.size())
            end = int(all.size());
        start = std::clamp(start, 0, end);
        return all.mid(start, end - start);
    }
    int characterCount() const override { return int(shown().size()); }
    void selection(int, int *start, int *end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int *start, int *end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    QString shown() const { return static_cast<const DisplayLine *>(widget())->text(); }
};

QAccessibleInterface *accessibleDisplayLine(const QString &className, QObject *object) {
    if (className == QLatin1String(DisplayLine::staticMetaObject.className()))
        return new AccessibleDisplayLine(static_cast<DisplayLine *>(object));
    return nullptr;
}

// About the 26 letters at 80 points with room to spare, at scale 1.
constexpr qsizetype kCacheBytes = 1 << 20;
// Antialiased edges may reach a pixel past the outline's bounds.
constexpr int kEdge = 1;

} // namespace

DisplayLine::DisplayLine(QWidget *parent) : QLineEdit(parent), pictures_(kCacheBytes) {
    static const bool accessible = (QAccessible::installFactory(accessibleDisplayLine), true);
    Q_UNUSED(accessible);
    setStyle(panelCachingStyle());
    setEchoMode(NoEcho);
    connect(this, &QLineEdit::textChanged, this, [this](const QString &t) {
        // Without echo the line edit sees nothing to repaint. Only the old
        // and the new text's places are repainted, not the whole box.
        const QRect next = pictureRect(t);
        if (shownRect_.isEmpty() || (next.isEmpty() && !t.isEmpty()))
            update();
        else
            update(shownRect_ | next);
        // A screen reader reading the box hears the new target.
        if (QAccessible::isActive()) {
            QAccessibleEvent renamed(this, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&renamed);
        }
    });
}

void DisplayLine::prepare(const QStringList &texts) {
    const bool idle = toPrepare_.isEmpty();
    toPrepare_ += texts;
    if (idle && !toPrepare_.isEmpty())
        QTimer::singleShot(0, this, &DisplayLine::prepareNext);
}

void DisplayLine::prepareNext() {
    if (toPrepare_.isEmpty())
        return;
    picture(toPrepare_.takeFirst());
    if (!toPrepare_.isEmpty())
        QTimer::singleShot(0, this, &DisplayLine::prepareNext);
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
        // The same texts at twice the scale take four times the bytes.
        pictures_.setMaxCost(qsizetype(kCacheBytes * ratio * ratio));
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
    const QFontMetrics metrics = fontMetrics();
    auto *made = new Picture{QPixmap(pixels), ink.topLeft(), metrics.horizontalAdvance(text),
                             std::max(metrics.boundingRect(text).height(), metrics.height())};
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
            const int c = 5; // the panel's corners lie within this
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
    shownRect_ = QRect();
    if (shown.isEmpty())
        return;
    const QRect contents = contentsArea();
    p.setClipRect(contents);
    if (const Picture *pic = picture(shown)) {
        const QPoint at = textOrigin(contents, pic->advance, pic->height) + pic->offset;
        p.drawPixmap(at, pic->pixmap);
        shownRect_ = QRect(at, pic->pixmap.deviceIndependentSize().toSize()) & contents;
    } else { // too large to keep: drawn each time
        shownRect_ = QRect();
        const QFontMetrics metrics = fontMetrics();
        p.setPen(palette().color(QPalette::Text));
        p.drawText(textOrigin(contents, metrics.horizontalAdvance(shown),
                              std::max(metrics.boundingRect(shown).height(), metrics.height())),
                   shown);
    }
}

QRect DisplayLine::contentsArea() const {
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    return style()
        ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
        .marginsRemoved(textMargins());
}

QRect DisplayLine::pictureRect(const QString &text) {
    const Picture *pic = text.isEmpty() ? nullptr : picture(text);
    if (!pic)
        return {};
    const QRect contents = contentsArea();
    return QRect(textOrigin(contents, pic->advance, pic->height) + pic->offset,
                 pic->pixmap.deviceIndependentSize().toSize()) &
           contents;
}

QPoint DisplayLine::textOrigin(const QRect &contents, int advance, int height) const {
    // QLineEdit's own arithmetic: a line `height` high in the contents less a
    // margin of 2 pixels a side, wide enough for the text and a cursor, the
    // baseline at the font's ascent below the line's top.
    constexpr int margin = 2;
    const QFontMetrics metrics = fontMetrics();
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    int top = contents.y() + (contents.height() - height + 1) / 2;
    if (align & Qt::AlignTop)
        top = contents.y() + 1;
    else if (align & Qt::AlignBottom)
        top = contents.bottom() + 1 - height - 1;
    const int lineWidth = contents.width() - 2 * margin;
    const int used = advance + 1 + style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
    int scroll = 0;
    if (align & Qt::AlignRight)
        scroll = used - lineWidth + 1;
    else if (align & Qt::AlignHCenter)
        scroll = (used - lineWidth) / 2;
    return QPoint(contents.x() + margin - scroll, top + metrics.ascent());
}

} // namespace wubi
