// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace wubi {

// Pictures come in two resolutions: "name.ext" as laid out, and "name@2x.ext"
// drawn at twice the pixels for screens at a scale above 1, where stretching
// the first would blur it.

// A data file's bytes, read as the text files are (regular files only,
// without blocking, at most the data-file limit); empty when that gives
// nothing. Qt's own file reading would wait for ever on a FIFO and read a
// huge file whole. Pictures held with the program (":/…") are read by Qt.
QByteArray readPictureBytes(const QString &path);

// The file to read for a screen of `ratio` device pixels a pixel: the @2x twin
// beside `path` when the ratio is above 1 and the twin exists, else `path`.
QString pictureFileFor(const QString &path, qreal ratio);

// The picture for `ratio`, its device pixel ratio set, so that it keeps the
// layout size of the 1x picture. Null when neither file can be read.
QImage readPicture(const QString &path, qreal ratio = 1.0);

} // namespace wubi
