// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/PanelStyle.h"

#include <QApplication>
#include <QHash>
#include <QList>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include <tuple>

namespace wubi {

namespace {

// The corners and the outline lie within this many pixels of the edge; the
// middle of each edge is the same all along, so it stretches without change.
constexpr int kEdge = 5;
constexpr int kTile = 2 * kEdge + 2;
// Looks seen: a few palettes and states; more means something changes colour
// without end, and the pictures are made again.
constexpr qsizetype kMaxTiles = 64;

struct TileKey {
    uint state;
    QRgb base, window, highlight;
    int lineWidth;
    qreal ratio;
    int direction;
    bool operator==(const TileKey &o) const {
        return std::tie(state, base, window, highlight, lineWidth, ratio, direction) ==
               std::tie(o.state, o.base, o.window, o.highlight, o.lineWidth, o.ratio, o.direction);
    }
};
size_t qHash(const TileKey &k, size_t seed = 0) {
    return qHashMulti(seed, k.state, k.base, k.window, k.highlight, k.lineWidth, k.ratio,
                      k.direction);
}

struct Tile {
    int edge = kEdge;             // how far the outline reaches in, at most kEdge
    QPixmap pixmap;               // corners
    QList<QColor> top, bottom, left, right; // each edge's lines, from the outside in
    QColor centre;                // the inside; invalid when it is not one flat colour
};

// Reads the edge lines of a panel picture `from` device pixels deep and its
// inside; false when they are not flat.
bool readEdges(const QImage &image, int from, Tile &tile) {
    const int n = image.width(), to = n - from;
    tile.top.clear();
    tile.bottom.clear();
    tile.left.clear();
    tile.right.clear();
    const QRgb first = image.pixel(from, from);
    if (qAlpha(first) != 255)
        return false;
    for (int y = from; y < to; ++y)
        for (int x = from; x < to; ++x)
            if (image.pixel(x, y) != first)
                return false;
    for (int d = 0; d < from; ++d) {
        const QRgb top = image.pixel(from, d), bottom = image.pixel(from, to + d);
        const QRgb left = image.pixel(d, from), right = image.pixel(to + d, from);
        for (int a = from; a < to; ++a)
            if (image.pixel(a, d) != top || image.pixel(a, to + d) != bottom ||
                image.pixel(d, a) != left || image.pixel(to + d, a) != right)
                return false;
        tile.top.append(QColor::fromRgba(top));
        tile.bottom.append(QColor::fromRgba(bottom));
        tile.left.append(QColor::fromRgba(left));
        tile.right.append(QColor::fromRgba(right));
    }
    tile.centre = QColor::fromRgba(first);
    return true;
}

class PanelCachingStyle final : public QProxyStyle {
public:
    // A style of its own, of the application's kind: a proxy owns its base.
    PanelCachingStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override {
        const QRect r = option->rect;
        if (element != PE_PanelLineEdit || r.width() < kTile || r.height() < kTile) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
        const QPalette &pal = option->palette;
        const TileKey key{uint(option->state & (State_Enabled | State_HasFocus | State_ReadOnly |
                                                 State_MouseOver | State_Sunken)),
                          pal.color(QPalette::Base).rgba(),
                          pal.color(QPalette::Window).rgba(),
                          pal.color(QPalette::Highlight).rgba(),
                          frame ? frame->lineWidth : -1,
                          painter->device()->devicePixelRatioF(),
                          int(option->direction)};
        auto found = tiles_.constFind(key);
        if (found == tiles_.cend()) {
            if (tiles_.size() >= kMaxTiles)
                tiles_.clear();
            found = tiles_.insert(key, makeTile(key.ratio, option, frame, widget));
        }
        const Tile &tile = *found;
        if (!tile.centre.isValid()) { // an inside that is not one flat colour
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        // Corners copied as they are; each line of an edge, the same colour all
        // along, filled; then the inside. Stretching the edges as pictures
        // would cost more than the stroke it replaces.
        const int e = tile.edge;
        const qreal k = tile.pixmap.devicePixelRatio();
        const int x0 = r.left(), x1 = r.right() + 1 - e, y0 = r.top(), y1 = r.bottom() + 1 - e;
        const int w = r.width() - 2 * e, h = r.height() - 2 * e;
        const qreal se = tile.pixmap.width() - e * k;
        painter->drawPixmap(QPointF(x0, y0), tile.pixmap, QRectF(0, 0, e * k, e * k));
        painter->drawPixmap(QPointF(x1, y0), tile.pixmap, QRectF(se, 0, e * k, e * k));
        painter->drawPixmap(QPointF(x0, y1), tile.pixmap, QRectF(0, se, e * k, e * k));
        painter->drawPixmap(QPointF(x1, y1), tile.pixmap, QRectF(se, se, e * k, e * k));
        const qreal line = 1 / k;
        for (qsizetype i = 0; i < tile.top.size(); ++i) {
            const qreal d = i * line;
            painter->fillRect(QRectF(x0 + e, y0 + d, w, line), tile.top[i]);
            painter->fillRect(QRectF(x0 + e, y1 + d, w, line), tile.bottom[i]);
            painter->fillRect(QRectF(x0 + d, y0 + e, line, h), tile.left[i]);
            painter->fillRect(QRectF(x1 + d, y0 + e, line, h), tile.right[i]);
        }
        painter->fillRect(QRect(x0 + e, y0 + e, w, h), tile.centre);
    }

private:
    Tile makeTile(qreal ratio, const QStyleOption *option, const QStyleOptionFrame *frame,
                  const QWidget *widget) const {
        Tile tile;
        tile.pixmap = QPixmap(QSize(kTile, kTile) * ratio);
        tile.pixmap.setDevicePixelRatio(ratio);
        tile.pixmap.fill(Qt::transparent);
        {
            QPainter p(&tile.pixmap);
            if (frame) {
                QStyleOptionFrame small = *frame;
                small.rect = QRect(0, 0, kTile, kTile);
                QProxyStyle::drawPrimitive(PE_PanelLineEdit, &small, &p, widget);
            } else {
                QStyleOption small = *option;
                small.rect = QRect(0, 0, kTile, kTile);
                QProxyStyle::drawPrimitive(PE_PanelLineEdit, &small, &p, widget);
            }
        }
        // Used only when the middle of the tile is one opaque colour and each
        // edge line one colour along its length; the outline is taken as thin
        // as the picture allows, so the fewest lines are filled.
        const QImage image = tile.pixmap.toImage();
        const bool whole = ratio == qRound(ratio);
        for (int depth = whole ? 1 : kEdge; depth <= kEdge; ++depth)
            if (readEdges(image, int(depth * ratio), tile)) {
                tile.edge = depth;
                return tile;
            }
        tile.centre = QColor();
        return tile;
    }

    mutable QHash<TileKey, Tile> tiles_;
};

} // namespace

QStyle *panelCachingStyle() {
    // One for the application, deleted with it.
    static QPointer<QStyle> style;
    if (!style) {
        style = new PanelCachingStyle;
        style->setParent(qApp);
    }
    return style;
}

} // namespace wubi
