// SPDX-License-Identifier: GPL-3.0-or-later
// Runs inside scripts/ime-session.sh (a real IBus or Fcitx 5 daemon with only a
// Wubi 86 engine, on a private desktop): the learner switches the edition to 98
// in the settings window, and the practice window opened again through the
// menu works in 98 and asks the desktop for a Wubi 98 engine.

#include "support/qt/FakeServices.h"
#include "support/qt/FailureScreen.h"
#include "support/qt/RealDesktop.h"
#include "windows/MDIForm1.h"

#include <QAction>
#include <QLineEdit>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace wubi;
using namespace wubi::testing;

class Form4EditionEndToEnd : public QObject {
    Q_OBJECT

    RealImePlatform platform_;
    QString wubi86_ = qEnvironmentVariable("IME_WUBI86");

    static void clickMenu(MDIForm1 &frame, const char *name) {
        auto *action = frame.findChild<QAction *>(QString::fromUtf8(name));
        QVERIFY(action);
        QMenuBar *bar = frame.menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(action).center());
    }
    static void clickControl(QWidget &form, const char *name) {
        auto *control = form.findChild<QWidget *>(QLatin1String(name));
        QVERIFY2(control, name);
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(10, control->height() / 2));
    }

private slots:
    void initTestCase() {
        QVERIFY2(!wubi86_.isEmpty(), "run me through scripts/ime-session.sh");
        platform_.start();
    }

    void edition98ChosenInTheSettingsWindowReachesThePracticeWindow() {
        QTemporaryDir dir;
        QFile option(dir.filePath("option.txt"));
        QVERIFY(option.open(QIODevice::WriteOnly));
        option.write("0\r\n");
        option.close();

        RecordingMessages messages;
        ScriptedRandom random;
        ManualTimers timers;
        ScriptedFileDialog dialog;
        RecordingDocuments documents;
        Services services{messages, random,    timers,     *platform_,
                          dialog,   documents, dir.path(), option.fileName()};
        MDIForm1 frame(services);
        ScreenOnFailure shot;
        frame.show();
        frame.activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(frame.isActiveWindow(), 5000);

        // In 86 the level-1 lesson finds the 86 engine.
        clickMenu(frame, "练习");
        QWidget *practice = frame.workWindow(WorkWindow::Form1);
        QVERIFY(practice);
        QCOMPARE(practice->findChild<QLineEdit *>("Text3")->text(), QStringLiteral("五笔86"));
        clickControl(*practice, "Label13");
        // The learner then clicks into the box: inside the frame the lesson
        // click alone may leave the focus on the child window, and Fcitx 5
        // switches only for a focused box.
        clickControl(*practice, "Text4");
        QTRY_VERIFY_WITH_TIMEOUT(practice->findChild<QLineEdit *>("Text4")->hasFocus(), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(platform_->activeLayout(), wubi86_.toStdString(), 5000);
        QVERIFY(messages.shown.empty());

        clickMenu(frame, "说明");
        QVERIFY(!frame.workWindow(WorkWindow::Form1));
        QWidget *settings = frame.workWindow(WorkWindow::Form4);
        QVERIFY(settings);
        QTRY_VERIFY_WITH_TIMEOUT(settings->isVisible(), 5000);
        clickControl(*settings, "Option1");
        {
            QFile written(option.fileName());
            QVERIFY(written.open(QIODevice::ReadOnly));
            QCOMPARE(written.readAll(), QByteArray("1\r\n"));
        }

        clickMenu(frame, "练习");
        practice = frame.workWindow(WorkWindow::Form1);
        QVERIFY(practice);
        QCOMPARE(practice->findChild<QLineEdit *>("Text3")->text(), QStringLiteral("五笔98"));
        clickControl(*practice, "Label13");
        // Only a Wubi 86 engine is installed: it is not taken for a 98 one,
        // and the learner is told.
        QCOMPARE(messages.shown, std::vector<std::string>{"您未安装五笔输入法98版"});
    }

    void cleanupTestCase() { platform_.stop(); }
};

QTEST_MAIN(Form4EditionEndToEnd)
#include "Form4EditionEndToEndTest.moc"
