// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pictures/ScaledPicture.h"

#include "text/TextFile.h"

#include <QFile>
#include <QFileInfo>

namespace wubi {

namespace {

QString twinOf(const QString &path) {
    const QFileInfo info(path);
    const QString suffix = info.completeSuffix();
    const QString stem = suffix.isEmpty() ? path : path.left(path.size() - suffix.size() - 1);
    return suffix.isEmpty() ? stem + QStringLiteral("@2x") : stem + QStringLiteral("@2x.") + suffix;
}

} // namespace

QByteArray readPictureBytes(const QString &path) {
    // Paths starting with ':' are Qt resource paths and are read through QFile. A failed open
    // gives empty bytes.
    if (path.startsWith(QLatin1Char(':'))) {
        QFile resource(path);
        return resource.open(QIODevice::ReadOnly) ? resource.readAll() : QByteArray();
    }
    // An empty result from readFileBytes becomes an empty QByteArray.
    const auto bytes = readFileBytes(path.toStdString());
    return bytes ? QByteArray(bytes->data(), qsizetype(bytes->size())) : QByteArray();
}

QString pictureFileFor(const QString &path, qreal ratio) {
    if (ratio <= 1.0)
        return path;
    // Only existence is checked, so an unreadable twin is still chosen. readPicture then falls
    // back to the plain file, and ImageStrip::load does the same.
    const QString twin = twinOf(path);
    return QFileInfo::exists(twin) ? twin : path;
}

QImage readPicture(const QString &path, qreal ratio) {
    const QString file = pictureFileFor(path, ratio);
    QImage image = QImage::fromData(readPictureBytes(file));
    // A twin that fails to decode gives way to the 1x picture, whose device pixel ratio stays at
    // 1. Only a decoded twin gets ratio 2.
    if (file != path && image.isNull())
        image = QImage::fromData(readPictureBytes(path)); // a damaged twin: the plain picture serves
    else if (file != path)
        image.setDevicePixelRatio(2.0);
    return image;
}

} // namespace wubi
