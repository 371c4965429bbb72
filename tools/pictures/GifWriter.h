// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRgb>
#include <QString>

// Writes GIF89a files: Qt reads GIF but has no writer. All frames share one
// palette of at most 256 colours, chosen from the most used colours of the
// frames; every pixel takes its nearest palette colour, without dithering, so
// the output depends only on the input images.
class GifWriter {
public:
    // Frames must all have the size of the first. delayCs is the frame time in
    // 1/100 s, used only when there is more than one frame.
    static bool write(const QString &path, const QList<QImage> &frames, int delayCs = 0);

    // The palette and the indexed frames, exposed for checking.
    static QList<QRgb> palette(const QList<QImage> &frames);
    static QImage toIndexed(const QImage &frame, const QList<QRgb> &palette);
    static QByteArray encode(const QList<QImage> &indexedFrames, int delayCs);
};
