// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The screen of a failing end-to-end test function, kept as it was when the
// check failed: WUBI_FAILURE_SHOT (set for each end-to-end test by CTest)
// names the PNG file; scripts/ime-session.sh and scripts/wayland-session.sh
// forget it before the run, say where it is after a failure, and grab the
// screen themselves when the program saved none. The first failure's screen
// is the one kept: later ones follow from it.

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QtTest>

namespace wubi::testing {

inline void keepScreenIfFailed() {
    const QString file = qEnvironmentVariable("WUBI_FAILURE_SHOT");
    if (!QTest::currentTestFailed() || file.isEmpty() || QFileInfo::exists(file))
        return;
    QCoreApplication::processEvents(); // the last paints reach the display
    QDir().mkpath(QFileInfo(file).absolutePath());
    bool saved = false;
    if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY")) {
        // A Wayland client may not read the screen; the compositor's tool may.
        saved = QProcess::execute(QStringLiteral("grim"), {file}) == 0;
    } else if (QScreen *screen = QGuiApplication::primaryScreen()) {
        saved = screen->grabWindow(0).save(file, "PNG");
    }
    // The session script prints where the file ends up.
    if (saved)
        qInfo("the screen of this failure is kept");
}

// Declared after a test function's windows, it ends before them: while they
// still show.
struct ScreenOnFailure {
    ScreenOnFailure() = default;
    ScreenOnFailure(const ScreenOnFailure &) = delete;
    ScreenOnFailure &operator=(const ScreenOnFailure &) = delete;
    ~ScreenOnFailure() { keepScreenIfFailed(); }
};

} // namespace wubi::testing
