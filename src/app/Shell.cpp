// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Shell.h"

#include "ui/controls/Controls.h"
#include "ui/services/RecordKeeper.h"
#include "ui/services/ReleaseMemory.h"
#include "windows/Form3.h"
#include "windows/MDIForm1.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QScreen>
#include <QTimer>

#include <utility>

namespace wubi {

namespace {

constexpr int kDrawnAfterMs = 1000;

// The start-up's moments, for timing it from outside (bench/report switches
// the debug messages on and stamps them with the monotonic clock).
Q_LOGGING_CATEGORY(lcStartup, "wubi.startup", QtInfoMsg)

} // namespace

Shell::Shell(Services &services, RecordKeeper *record) : services_(services), record_(record) {}

Shell::~Shell() {
    delete frame_.data();
    delete splash_.data();
}

Form3 *Shell::splash() const {
    return splash_.data();
}

MDIForm1 *Shell::mainFrame() const {
    return opened_ ? frame_.data() : nullptr;
}

void Shell::start(std::string startupNotice) {
    startupNotice_ = std::move(startupNotice);
    splash_ = new Form3(services_, [this] { openPracticeWindow(); });
    qCDebug(lcStartup, "armed");
    // The splash shows a second before anything else is due: time enough to
    // build what the tick shows, once the splash is on the screen.
    afterFirstPaint(splash_, [this] {
        if (!opened_)
            prepareFrame();
    });
    splash_->show();
}

void Shell::prepareFrame() {
    frame_ = new MDIForm1(services_);
    // Without a window manager (kiosk sessions, Xvfb) nothing maximises the
    // frame, so it is also given the whole screen to begin with.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        frame_->setGeometry(screen->availableGeometry());
    // Loaded and placed inside the hidden frame, where nothing shows yet.
    frame_->showPracticeWindow();
    // Drawn once off the screen: the fonts are looked up and opened, the
    // glyphs drawn into their caches, the controls polished and laid out. The
    // tick then only maps the window and paints it from warm caches.
    frame_->grab();
    frame_->winId();
    qCDebug(lcStartup, "prepared");
}

void Shell::openPracticeWindow() {
    qCDebug(lcStartup, "tick");
    const bool opening = !opened_;
    if (!opened_) {
        opened_ = true;
        if (!frame_)
            prepareFrame();
        frame_->showMaximized();
        // By then the frame and the practice window are drawn, and what the
        // start-up read and decoded lies idle.
        QTimer::singleShot(kDrawnAfterMs, frame_, [] { releaseIdleMemory(); });
        if (!startupNotice_.empty())
            QTimer::singleShot(0, frame_, [this, text = std::exchange(startupNotice_, {})] {
                services_.messages.showMessage(text);
            });
    }
    if (!frame_)
        return;
    frame_->showPracticeWindow();
    QWidget *practice = frame_->workWindow(WorkWindow::Form1);
    // Nothing of the record is read before the learner sees the window.
    if (record_)
        record_->openAfterFirstPaint(practice);
    // Nor are the other windows' fonts resolved before then.
    if (opening)
        afterFirstPaint(practice, [frame = frame_] {
            qCDebug(lcStartup, "fonts");
            if (frame)
                frame->prepareWorkWindowFonts();
        });
}

} // namespace wubi
