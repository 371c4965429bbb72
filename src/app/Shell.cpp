#include "app/Shell.h"

#include "ui/services/RecordKeeper.h"
#include "ui/services/ReleaseMemory.h"
#include "windows/Form3.h"
#include "windows/MDIForm1.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <utility>

namespace wubi {

namespace {

constexpr int kDrawnAfterMs = 1000;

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
    return frame_.data();
}

void Shell::start(std::string startupNotice) {
    startupNotice_ = std::move(startupNotice);
    splash_ = new Form3(services_, [this] { openPracticeWindow(); });
    splash_->show();
}

void Shell::openPracticeWindow() {
    if (!frame_) {
        frame_ = new MDIForm1(services_);
        // Without a window manager (kiosk sessions, Xvfb) nothing maximises the
        // frame, so it is also given the whole screen to begin with.
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            frame_->setGeometry(screen->availableGeometry());
        frame_->showMaximized();
        // By then the frame and the practice window are drawn, and what the
        // start-up read and decoded lies idle.
        QTimer::singleShot(kDrawnAfterMs, frame_, [] { releaseIdleMemory(); });
        if (!startupNotice_.empty())
            QTimer::singleShot(0, frame_, [this, text = std::exchange(startupNotice_, {})] {
                services_.messages.showMessage(text);
            });
    }
    frame_->showPracticeWindow();
    // Nothing of the record is read before the learner sees the window.
    if (record_)
        record_->openAfterFirstPaint(frame_->workWindow(WorkWindow::Form1));
}

} // namespace wubi
