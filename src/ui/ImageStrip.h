#pragma once

#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>

namespace wubi {

// A picture cut into a grid of equal cells, numbered row by row from 0.
// Cells are the picture's width / columns by its height / rows pixels; pixels
// left over at the right or bottom edge belong to no cell.
//
// The picture is held with one byte a pixel: pictures of at most 256 colours
// exactly, others (photographs, JPEG charts) through a palette fitted to them.
class ImageStrip {
public:
    ImageStrip(int columns, int rows) : columns_(columns), rows_(rows) {}

    // Loads the picture; a missing or unreadable file leaves the strip empty
    // (also when it held a picture before) and returns false.
    bool load(const QString &path);
    bool isNull() const { return picture_.isNull(); }
    // The picture as held: Format_Indexed8, or ARGB32 for a picture of more
    // than 256 colours with partial transparency.
    const QImage &picture() const { return picture_; }
    int count() const { return columns_ > 0 && rows_ > 0 ? columns_ * rows_ : 0; }
    // The rectangle of cell n within the picture; empty outside the grid.
    QRect cellRect(int n) const;
    // Cell n as a picture of its own; a null pixmap for an empty strip or a bad n.
    QPixmap cell(int n) const;

    // The picture with one byte a pixel (see above); exposed for its tests.
    static QImage compact(const QImage &picture);

private:
    int columns_;
    int rows_;
    QImage picture_;
};

} // namespace wubi
