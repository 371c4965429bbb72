// SPDX-License-Identifier: GPL-3.0-or-later
// Runs inside scripts/ime-session.sh (a real IBus or Fcitx 5 daemon with a
// Wubi 86 engine on a private desktop): the level-1 lesson of the practice
// window switches to the engine, xdotool types the target's code, and the
// committed character is counted.

#include "windows/Form1.h"
#include "support/qt/FakeServices.h"
#include "support/qt/FailureScreen.h"
#include "support/qt/RealDesktop.h"

#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QtTest>

using namespace wubi;
using namespace wubi::testing;

namespace {

// The one-letter code of a level-1 character, then the space bar.
void typeLevel1Code(const QString &letter) {
    xdotool({"type", "--delay", "120", letter});
    xdotool({"key", "--delay", "120", "space"});
}

} // namespace

class Form1CodeLessonsEndToEnd : public QObject {
    Q_OBJECT

    RealImePlatform platform_;
    QString wubi86_ = qEnvironmentVariable("IME_WUBI86");

    QStringList figures(QWidget &form) {
        QStringList f;
        for (const char *n : {"Label39", "Label40", "Label41", "Label42"})
            f << form.findChild<QLabel *>(QLatin1String(n))->text();
        return f;
    }

private slots:
    void initTestCase() {
        QVERIFY2(!wubi86_.isEmpty(), "run me through scripts/ime-session.sh");
        platform_.start();
    }

    void level1CodeTypedThroughTheEngineIsCounted() {
        RecordingMessages messages;
        ScriptedRandom random; // every draw: position 1, 我
        ManualTimers timers;
        ScriptedFileDialog dialog;
        RecordingDocuments documents;
        Services services{messages, random, timers, *platform_, dialog, documents, {}, {}};
        Form1 form(services);
        ScreenOnFailure shot;
        form.show();
        form.activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(form.isActiveWindow(), 5000);

        QWidget *label = form.findChild<QWidget *>(QStringLiteral("Label13"));
        auto *box = form.findChild<QLineEdit *>(QStringLiteral("Text4"));
        auto *target = form.findChild<QLineEdit *>(QStringLiteral("Text5"));
        QTest::mouseClick(label, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(box->hasFocus(), 5000);
        // The lesson click itself switches to the engine, on either framework.
        QTRY_COMPARE_WITH_TIMEOUT(platform_->activeLayout(), wubi86_.toStdString(), 5000);
        QVERIFY(messages.shown.empty());
        QCOMPARE(target->text(), QStringLiteral("有"));

        typeLevel1Code(QStringLiteral("e"));
        QTRY_COMPARE_WITH_TIMEOUT(figures(form), (QStringList{"1", "1", "0", "100"}), 5000);
        QCOMPARE(box->text(), QStringLiteral("有"));
        QCOMPARE(target->text(), QStringLiteral("我"));

        // The next code's key empties the box before its character arrives.
        typeLevel1Code(QStringLiteral("q"));
        QTRY_COMPARE_WITH_TIMEOUT(figures(form), (QStringList{"2", "2", "0", "100"}), 5000);
        QCOMPARE(box->text(), QStringLiteral("我"));
    }

    void cleanupTestCase() { platform_.stop(); }
};

QTEST_MAIN(Form1CodeLessonsEndToEnd)
#include "Form1CodeLessonsEndToEndTest.moc"
