#include "app/Shell.h"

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

Shell::Shell(Services &services) : services_(services) {}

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
    qCDebug(lcStartup, "armed");
    splash_->show();
}

void Shell::openPracticeWindow() {
    qCDebug(lcStartup, "tick");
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
}

} // namespace wubi
