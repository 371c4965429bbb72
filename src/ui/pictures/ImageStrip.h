// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>

#include <vector>

namespace wubi {

// A picture cut into a grid of equal cells, numbered row by row from 0.
// Cells are the picture's width / columns by its height / rows pixels; pixels
// left over at the right or bottom edge belong to no cell.
//
// Each cell is held run-length coded, with one byte a pixel: pictures of at most
// 256 colours exactly, others (JPEG charts) through a palette fitted to them.
class ImageStrip {
public:
    ImageStrip(int columns, int rows) : columns_(columns), rows_(rows) {}

    // Loads the picture; a missing or unreadable file leaves the strip empty
    // (also when it held a picture before) and returns false. Above a `ratio`
    // of 1 the picture's @2x twin is read when there is one, and its cells
    // keep the layout size of the 1x cells.
    bool load(const QString &path, qreal ratio = 1.0);
    // Drops what the strip holds and names the picture to load when a cell is
    // first asked for: a chart that is never shown is never decoded.
    void loadOnFirstUse(const QString &path, qreal ratio = 1.0);
    bool isNull() const { return size_.isEmpty(); }
    // Whether there are cells to give; reads the picture loadOnFirstUse named.
    bool hasCells();
    // The size of the whole picture, in the pixels of the file read.
    QSize size() const { return size_; }
    int count() const { return columns_ > 0 && rows_ > 0 ? columns_ * rows_ : 0; }
    // The rectangle of cell n within the picture; empty outside the grid.
    QRect cellRect(int n) const;
    // Cell n as a picture of its own, at the device pixel ratio of the file
    // read; a null pixmap for an empty strip or a bad n.
    QPixmap cell(int n);

    // The picture as its cells are held: Format_Indexed8, or ARGB32 for a
    // picture of more than 256 colours with partial transparency.
    static QImage compact(const QImage &picture);
    // The picture with one byte a pixel and its own colours exactly; null for
    // a picture of more than 256 colours.
    static QImage exactlyIndexed(const QImage &picture);

private:
    bool loadFile(const QString &file, qreal fileRatio);
    void loadPending();
    void clear();

    int columns_;
    int rows_;
    QSize size_;
    qreal ratio_ = 1.0; // device pixels per layout pixel of the file read
    QImage::Format format_ = QImage::Format_Invalid;
    QList<QRgb> palette_;
    std::vector<QByteArray> cells_; // each cell's rows, run-length coded
    QString pending_;               // the picture loadOnFirstUse named, not read yet
    qreal pendingRatio_ = 1.0;
};

} // namespace wubi
