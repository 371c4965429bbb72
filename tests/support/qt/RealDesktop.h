// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the end-to-end programs share: the desktop's real input-method platform,
// built as the program builds it, and xdotool to type and click from outside.

#include "base/Clock.h"
#include "ime/DesktopIme.h"
#include "ui/services/DesktopServices.h"

#include <QProcess>
#include <QtTest>

#include <memory>

namespace wubi::testing {

// Runs xdotool to its end; a failure fails the calling test.
inline void xdotool(const QStringList &args, int timeoutMs = 10000) {
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    QVERIFY2(p.waitForFinished(timeoutMs), "xdotool did not finish");
    QCOMPARE(p.exitCode(), 0);
}

// The input-method platform of the desktop the test runs on (a private one
// made by scripts/ime-session.sh).
class RealImePlatform {
public:
    // Looks for the daemon and waits (bounded) until the search is done, as a
    // window's load would after the program's start.
    void start() {
        platform_ = createDesktopImePlatform(clock_, timers_);
        QTRY_VERIFY_WITH_TIMEOUT(static_cast<DeferredImePlatform &>(*platform_).ready(), 5000);
    }
    // Ends the platform while the application still runs.
    void stop() { platform_.reset(); }
    ImePlatform &operator*() const { return *platform_; }
    ImePlatform *operator->() const { return platform_.get(); }

private:
    // Declared first, so the platform that uses them goes before them.
    std::shared_ptr<SteadyClock> clock_ = std::make_shared<SteadyClock>();
    std::shared_ptr<QtTimerFactory> timers_ = std::make_shared<QtTimerFactory>();
    std::unique_ptr<ImePlatform> platform_;
};

} // namespace wubi::testing
