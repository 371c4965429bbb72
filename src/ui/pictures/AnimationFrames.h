// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace wubi {

// The frames of an animated picture (a GIF) used as a set of stills: any frame
// may be asked for, in any order, again and again. The file is read when a
// frame is first asked for and decoded once, in frame order, on a thread of
// its own, so that no key waits for frames it does not show; each frame is
// kept with one byte a pixel (a GIF frame has at most 256 colours), and only
// the frame asked for is turned into a pixmap.
class AnimationFrames {
public:
    AnimationFrames() = default;
    ~AnimationFrames();
    AnimationFrames(const AnimationFrames &) = delete;
    AnimationFrames &operator=(const AnimationFrames &) = delete;

    // Names the file to read; above a `ratio` of 1 its @2x twin is read when
    // there is one, and the frames keep the layout size of the 1x frames.
    void open(const QString &path, qreal ratio = 1.0);
    // Frame n, waiting for the frames before it when they are not decoded yet;
    // null when the file is missing or unreadable or has no frame n.
    QPixmap frame(int n);

private:
    void stop();
    void decodeAll(const QString &file, qreal fileRatio);

    QString path_; // the file named by open(), not read yet
    qreal ratio_ = 1.0;
    std::thread decoder_;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_; // guards the two below
    std::condition_variable decodedMore_;
    std::vector<QImage> frames_;
    bool finished_ = false;
};

} // namespace wubi
