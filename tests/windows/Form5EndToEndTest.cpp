// SPDX-License-Identifier: GPL-3.0-or-later
// Runs inside scripts/ime-session.sh (a real IBus or Fcitx 5 daemon with a
// Wubi 86 engine on a private desktop): the fingering test is opened from the
// main frame's menu while the Wubi engine is on; its activation switches to the
// plain layout, and the first row typed through xdotool moves the focus on.

#include "support/qt/FakeServices.h"
#include "support/qt/FailureScreen.h"
#include "support/qt/RealDesktop.h"
#include "windows/Form5.h"
#include "windows/MDIForm1.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QTextEdit>
#include <QtTest>

using namespace wubi;
using namespace wubi::testing;

class Form5EndToEnd : public QObject {
    Q_OBJECT

    RealImePlatform platform_;
    QString wubi86_ = qEnvironmentVariable("IME_WUBI86");
    QString plain_ = qEnvironmentVariable("IME_PLAIN");

private slots:
    void initTestCase() {
        QVERIFY2(!wubi86_.isEmpty(), "run me through scripts/ime-session.sh");
        platform_.start();
    }

    void openingSwitchesToPlainAndARowTypedMovesOn() {
        RecordingMessages messages;
        ScriptedRandom random; // the page starts at offset 10
        ManualTimers timers;
        ScriptedFileDialog dialog;
        RecordingDocuments documents;
        Services services{messages,
                          random,
                          timers,
                          *platform_,
                          dialog,
                          documents,
                          QCoreApplication::applicationDirPath(),
                          {}};
        MDIForm1 frame(services);
        frame.setAttribute(Qt::WA_DeleteOnClose, false);
        ScreenOnFailure shot;
        frame.show();
        frame.activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(frame.isActiveWindow(), 5000);
        QMenuBar *bar = frame.menuBar();
        const auto chooseMenu = [&](const char *name) {
            QAction *item = frame.findChild<QAction *>(QString::fromUtf8(name));
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(item).center());
        };
        // The learner was writing Chinese before: a level-1 lesson turns Wubi on.
        chooseMenu("练习");
        QTRY_VERIFY_WITH_TIMEOUT(frame.workWindow(WorkWindow::Form1), 5000);
        QWidget *practice = frame.workWindow(WorkWindow::Form1);
        QTest::mouseClick(practice->findChild<QWidget *>(QStringLiteral("Label13")),
                          Qt::LeftButton);
        // Into the box, as a learner does before typing a code.
        QTest::mouseClick(practice->findChild<QWidget *>(QStringLiteral("Text4")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(platform_->activeLayout(), wubi86_.toStdString(), 5000);

        chooseMenu("zfcs");
        QTRY_VERIFY_WITH_TIMEOUT(frame.workWindow(WorkWindow::Form5), 5000);
        auto *form = static_cast<Form5 *>(frame.workWindow(WorkWindow::Form5));
        auto *row0 = form->findChild<QLineEdit *>(QStringLiteral("Text1(0)"));
        auto *row1 = form->findChild<QLineEdit *>(QStringLiteral("Text1(1)"));
        QTRY_COMPARE_WITH_TIMEOUT(platform_->activeLayout(), plain_.toStdString(), 5000);
        QVERIFY(messages.shown.empty());
        QTRY_VERIFY_WITH_TIMEOUT(row0->hasFocus(), 5000);

        const QString shown =
            form->findChild<QTextEdit *>(QStringLiteral("RichTextBox1(0)"))->toPlainText();
        QCOMPARE(shown.size(), 50);
        xdotool({"type", "--delay", "40", shown}, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(row1->hasFocus(), 10000);
        QCOMPARE(row0->text(), shown);
        QCOMPARE(form->session().correct(), 50);
        // The clock started with the first key.
        QCOMPARE(timers.created.back()->interval(), 1000);
    }

    void cleanupTestCase() { platform_.stop(); }
};

QTEST_MAIN(Form5EndToEnd)
#include "Form5EndToEndTest.moc"
