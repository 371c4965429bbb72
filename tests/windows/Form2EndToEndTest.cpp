// SPDX-License-Identifier: GPL-3.0-or-later
// Runs inside scripts/ime-session.sh (a real IBus or Fcitx 5 daemon with a
// Wubi 86 engine on a private desktop): a click into the article test's typing
// box switches to the engine, xdotool types the codes of the page's first
// characters, one of them a two-character word, and the cells are judged.

#include "support/qt/FakeServices.h"
#include "support/qt/FailureScreen.h"
#include "support/qt/RealDesktop.h"
#include "ui/controls/InputArea.h"
#include "ui/controls/VbColor.h"
#include "windows/Form2.h"

#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace wubi;
using namespace wubi::testing;

namespace {

// Long input: the window keeps handling the engine's commits meanwhile.
void xdotoolWhileRunning(const QStringList &args) {
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    QTRY_VERIFY_WITH_TIMEOUT(p.state() == QProcess::NotRunning, 40000);
    QCOMPARE(p.exitCode(), 0);
}

// The second page starts with these; the load step starts on the second page
// when the random draw is 0.
const QString kSecondPage = QStringLiteral("工人我们中国");

} // namespace

class Form2EndToEnd : public QObject {
    Q_OBJECT

    RealImePlatform platform_;
    QString wubi86_ = qEnvironmentVariable("IME_WUBI86");
    QTemporaryDir folder_;

    QStringList score(QWidget &form) {
        QStringList s;
        for (const char *n : {"Label9", "Label10", "Label11"})
            s << form.findChild<QLabel *>(QLatin1String(n))->text();
        return s;
    }
    bool matched(QWidget &form, int k) {
        return form.findChild<QLineEdit *>(QStringLiteral("Text1_%1").arg(k))
                   ->palette()
                   .color(QPalette::Base) == vbColor(kMatchedCellColour);
    }

private slots:
    void initTestCase() {
        QVERIFY2(!wubi86_.isEmpty(), "run me through scripts/ime-session.sh");
        platform_.start();
        QFile hl(folder_.filePath(QStringLiteral("hl.txt")));
        QVERIFY(hl.open(QIODevice::WriteOnly));
        hl.write((QString(100, QChar(0x3002)) + kSecondPage + QString(94, QChar(0x3002))).toUtf8());
    }

    void firstCellsTypedThroughTheEngine() {
        RecordingMessages messages;
        ScriptedRandom random; // every draw 0: the second page of hl.txt
        ManualTimers timers;
        ScriptedFileDialog dialog;
        RecordingDocuments documents;
        Services services{messages, random,    timers,         *platform_,
                          dialog,   documents, folder_.path(), {}};
        Form2 form(services);
        ScreenOnFailure shot;
        form.show();
        form.activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(form.isActiveWindow(), 5000);
        QCOMPARE(form.findChild<QLineEdit *>(QStringLiteral("Text1_0"))->text(),
                 kSecondPage.left(1));

        auto *box = form.findChild<InputArea *>(QStringLiteral("Text3"));
        QTest::mouseClick(box->viewport(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(box->hasFocus(), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(platform_->activeLayout(), wubi86_.toStdString(), 5000);
        QVERIFY(messages.shown.empty());

        // Level-1 codes: a letter and the space bar.
        xdotool({"type", "--delay", "120", "a"});
        xdotool({"key", "--delay", "120", "space"});
        QTRY_COMPARE_WITH_TIMEOUT(score(form), (QStringList{"1", "1", "0"}), 5000);
        xdotool({"type", "--delay", "120", "w"});
        xdotool({"key", "--delay", "120", "space"});
        QTRY_COMPARE_WITH_TIMEOUT(box->text(), kSecondPage.left(2), 5000);

        // A word's four-letter code types both characters in one commit. An
        // engine that does not commit a full code by itself (IBus's table)
        // shows the word as its composition and takes the space bar; Fcitx 5
        // shows the code, so a space pressed before its commit would be typed.
        const QString word = kSecondPage.mid(2, 2);
        xdotool({"type", "--delay", "120", "trwu"});
        QTRY_VERIFY_WITH_TIMEOUT(box->text().size() == 4 || box->preedit() == word, 10000);
        if (box->text().size() == 2)
            xdotool({"key", "space"});
        QTRY_COMPARE_WITH_TIMEOUT(box->text(), kSecondPage.left(4), 5000);
        for (int k = 0; k < 4; ++k)
            QVERIFY2(matched(form, k), qPrintable(QString::number(k)));
        QVERIFY(!matched(form, 4));
        QCOMPARE(score(form), (QStringList{"4", "4", "0"}));
    }

    // The 101st character turns the page; the release of the key that brought
    // it, which the engine may have consumed on its way down, clears the box.
    void fullPageTurnsThroughTheEngine() {
        QTemporaryDir folder;
        QFile hl(folder.filePath(QStringLiteral("hl.txt")));
        QVERIFY(hl.open(QIODevice::WriteOnly));
        hl.write(QString(300, QChar(0x5DE5)).toUtf8()); // 工 throughout
        hl.close();
        RecordingMessages messages;
        ScriptedRandom random;
        ManualTimers timers;
        ScriptedFileDialog dialog;
        RecordingDocuments documents;
        Services services{messages, random,    timers,        *platform_,
                          dialog,   documents, folder.path(), {}};
        Form2 form(services);
        ScreenOnFailure shot;
        form.show();
        form.activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(form.isActiveWindow(), 5000);
        auto *box = form.findChild<InputArea *>(QStringLiteral("Text3"));
        QTest::mouseClick(box->viewport(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(platform_->activeLayout(), wubi86_.toStdString(), 5000);

        QStringList keys{"key", "--delay", "25"};
        for (int i = 0; i < 100; ++i)
            keys << "a"
                 << "space";
        xdotoolWhileRunning(keys);
        QTRY_COMPARE_WITH_TIMEOUT(box->text().size(), 100, 30000);
        QCOMPARE(score(form), (QStringList{"100", "100", "0"}));
        auto *page = form.findChild<QLabel *>(QStringLiteral("Label21"));
        QCOMPARE(page->text(), QStringLiteral("2"));

        xdotool({"key", "--delay", "120", "a", "space"});
        QTRY_COMPARE_WITH_TIMEOUT(page->text(), QStringLiteral("3"), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(box->text(), QString(), 5000);
    }

    void cleanupTestCase() { platform_.stop(); }
};

QTEST_MAIN(Form2EndToEnd)
#include "Form2EndToEndTest.moc"
