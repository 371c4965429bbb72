#include "ui/pictures/ScaledPicture.h"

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

QString pictureFileFor(const QString &path, qreal ratio) {
    if (ratio <= 1.0)
        return path;
    const QString twin = twinOf(path);
    return QFileInfo::exists(twin) ? twin : path;
}

QImage readPicture(const QString &path, qreal ratio) {
    const QString file = pictureFileFor(path, ratio);
    QImage image(file);
    if (file != path && image.isNull())
        image = QImage(path); // a damaged twin: the plain picture still serves
    else if (file != path)
        image.setDevicePixelRatio(2.0);
    return image;
}

} // namespace wubi
