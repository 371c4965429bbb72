// SPDX-License-Identifier: GPL-3.0-or-later
// Runs inside scripts/ime-session.sh: the input-method daemon is frozen
// (SIGSTOP), killed while the windows are calling it, then gone. The practice
// window and the article test must open and answer a lesson click and a click
// into the typing box within a second all the same.

#include "ime/DesktopIme.h"
#include "support/qt/FailureScreen.h"
#include "support/qt/FakeServices.h"
#include "ui/controls/InputArea.h"
#include "ui/services/DesktopServices.h"
#include "windows/Form1.h"
#include "windows/Form2.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QtTest>

#include <chrono>
#include <csignal>
#include <thread>

using namespace wubi;
using namespace wubi::testing;

namespace {

// A killed daemon stays a zombie until its parent reaps it.
bool alive(pid_t pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const qsizetype end = line.lastIndexOf(')');
    return end > 0 && end + 2 < line.size() && line[end + 2] != 'Z';
}

} // namespace

class DaemonGoneEndToEnd : public QObject {
    Q_OBJECT

    std::shared_ptr<SteadyClock> clock_ = std::make_shared<SteadyClock>();
    std::shared_ptr<QtTimerFactory> timers_ = std::make_shared<QtTimerFactory>();
    std::unique_ptr<ImePlatform> platform_;
    const pid_t daemon_ = qEnvironmentVariableIntValue("IME_DAEMON_PID");

    // Runs `event` and the events it posts; fails when that took a second.
    template <class F> void withinASecond(const char *what, F &&event) {
        QElapsedTimer clock;
        clock.start();
        event();
        QCoreApplication::processEvents();
        const qint64 took = clock.elapsed();
        QVERIFY2(took < 1000, qPrintable(QStringLiteral("%1 took %2 ms").arg(what).arg(took)));
    }

    // Both windows opened, then clicked where they call the daemon: a lesson
    // that switches to Wubi, one that switches back, the typing box.
    void windowsAnswer() {
        RecordingMessages messages;
        ScriptedRandom random;
        ManualTimers timers;
        ScriptedFileDialog dialog;
        RecordingDocuments documents;
        Services services{messages,
                          random,
                          timers,
                          *platform_,
                          dialog,
                          documents,
                          qEnvironmentVariable("WUBI_APP_DIR"),
                          {}};
        std::unique_ptr<Form1> practice;
        std::unique_ptr<Form2> article;
        ScreenOnFailure shot; // after the windows, so it goes first
        withinASecond("opening the practice window",
                      [&] { practice = std::make_unique<Form1>(services); });
        practice->show();
        QVERIFY(QTest::qWaitForWindowExposed(practice.get()));
        for (const char *lesson : {"Label13", "Label2", "Label24"})
            withinASecond(lesson, [&] {
                QTest::mouseClick(practice->findChild<QWidget *>(QLatin1String(lesson)),
                                  Qt::LeftButton);
            });
        practice.reset();

        withinASecond("opening the article test",
                      [&] { article = std::make_unique<Form2>(services); });
        article->show();
        QVERIFY(QTest::qWaitForWindowExposed(article.get()));
        auto *typing = article->findChild<InputArea *>(QStringLiteral("Text3"));
        for (int i = 0; i < 2; ++i)
            withinASecond("the typing box",
                          [&] { QTest::mouseClick(typing->viewport(), Qt::LeftButton); });
    }

private slots:
    void initTestCase() { QVERIFY2(daemon_ > 0, "run me through scripts/ime-session.sh"); }

    // A fresh platform each time: one that has just seen a call time out
    // leaves the daemon alone for a while, and the next case would test nothing.
    void init() {
        platform_ = createDesktopImePlatform(clock_, timers_);
        if (alive(daemon_))
            QTRY_VERIFY_WITH_TIMEOUT(static_cast<DeferredImePlatform &>(*platform_).ready(), 5000);
    }

    void daemonFrozen() {
        QCOMPARE(::kill(daemon_, SIGSTOP), 0);
        const auto thaw = qScopeGuard([&] { ::kill(daemon_, SIGCONT); });
        windowsAnswer();
    }

    // Frozen first, so the windows' calls are waiting when it dies.
    void daemonDiesMidCall() {
        QCOMPARE(::kill(daemon_, SIGSTOP), 0);
        std::thread killer([pid = daemon_] {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            ::kill(pid, SIGKILL);
        });
        windowsAnswer();
        killer.join();
    }

    // A program started with no daemon at all.
    void noDaemon() {
        QTRY_VERIFY_WITH_TIMEOUT(!alive(daemon_), 5000);
        init();
        // Whatever the platform makes of the missing daemon, it has done by now.
        QTest::qWait(500);
        windowsAnswer();
    }

    void cleanup() { platform_.reset(); }
};

QTEST_MAIN(DaemonGoneEndToEnd)
#include "BadInputDaemonEndToEndTest.moc"
