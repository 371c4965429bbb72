// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pictures/AnimationFrames.h"

#include "ui/pictures/ImageStrip.h"
#include "ui/pictures/ScaledPicture.h"

#include <QBuffer>
#include <QImageReader>

namespace wubi {

AnimationFrames::~AnimationFrames() {
    stop();
}

void AnimationFrames::stop() {
    stopping_ = true;
    if (decoder_.joinable())
        decoder_.join();
    stopping_ = false;
    frames_.clear();
    finished_ = false;
}

void AnimationFrames::open(const QString &path, qreal ratio) {
    stop();
    path_ = path;
    ratio_ = ratio;
}

void AnimationFrames::decodeAll(const QString &file, qreal fileRatio) {
    // Read as the other data files are, never from the path: a FIFO there would hang.
    QByteArray bytes = readPictureBytes(file);
    QBuffer source(&bytes);
    source.open(QIODevice::ReadOnly);
    QImageReader reader(&source);
    reader.setDecideFormatFromContent(true);
    // The reader draws each frame over the last, so the canvas is handed back.
    QImage canvas;
    while (!stopping_ && reader.read(&canvas)) {
        QImage held = ImageStrip::exactlyIndexed(canvas);
        if (held.isNull())
            held = canvas; // more than 256 colours: kept as decoded
        held.setDevicePixelRatio(fileRatio);
        {
            const std::lock_guard lock(mutex_);
            frames_.push_back(std::move(held));
        }
        decodedMore_.notify_all();
    }
    {
        const std::lock_guard lock(mutex_);
        finished_ = true;
    }
    decodedMore_.notify_all();
}

QPixmap AnimationFrames::frame(int n) {
    if (n < 0)
        return {};
    if (!path_.isEmpty()) {
        const QString file = pictureFileFor(path_, ratio_);
        const qreal fileRatio = file == path_ ? 1.0 : 2.0;
        path_.clear();
        decoder_ = std::thread([this, file, fileRatio] { decodeAll(file, fileRatio); });
    }
    QImage image;
    {
        std::unique_lock lock(mutex_);
        decodedMore_.wait(lock, [&] { return frames_.size() > size_t(n) || finished_; });
        if (frames_.size() <= size_t(n))
            return {};
        image = frames_[size_t(n)];
    }
    return QPixmap::fromImage(image);
}

} // namespace wubi
