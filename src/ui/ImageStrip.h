#pragma once

#include <QPixmap>
#include <QString>

namespace wubi {

// A picture cut into a grid of equal cells, numbered row by row from 0.
class ImageStrip {
public:
    ImageStrip(int columns, int rows) : columns_(columns), rows_(rows) {}

    // Loads the picture; a missing or unreadable file leaves the strip empty.
    bool load(const QString &path);
    bool isNull() const { return picture_.isNull(); }
    int count() const { return columns_ * rows_; }
    // The rectangle of cell n within the picture; empty outside the grid.
    QRect cellRect(int n) const;
    // Cell n as a picture of its own; a null pixmap for an empty strip or a bad n.
    QPixmap cell(int n) const;

private:
    int columns_;
    int rows_;
    QPixmap picture_;
};

} // namespace wubi
