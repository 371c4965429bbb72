// SPDX-License-Identifier: GPL-3.0-or-later
// The work windows with the learner's record attached show exactly what they
// show without it: the same script played on a window that records and on one
// that does not leaves every text of the two alike, and the recording one has
// reported its exercise by the time it is gone.

#include "support/core/LoggedRecord.h"
#include "support/qt/FakeServices.h"
#include "windows/Form1.h"
#include "windows/Form2.h"
#include "windows/Form5.h"
#include "windows/Form6.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QtTest>

#include <functional>
#include <memory>

using namespace wubi;
using namespace wubi::testing;

namespace {

// Record keeping that keeps every record in memory and counts window closings, so the test can
// read what a window reported and see that it closed.
class LoggedKeeping final : public RecordKeeping {
public:
    RecordSink &sink() override { return log; }
    // compare expects exactly 1 here, from the recording window alone, once it has been destroyed.
    void windowClosed() override { ++closes; }
    LoggedRecord log;
    int closes = 0;
};

// Every text the window shows, by control.
QStringList texts(QWidget &form) {
    // Each entry is "name=text", in findChildren order, which matches for two windows built from
    // the same class.
    QStringList all;
    for (QWidget *w : form.findChildren<QWidget *>()) {
        QString text;
        // Controls of none of these kinds are skipped; a rich text box gives its HTML, so
        // formatting differences count as well.
        if (auto *label = qobject_cast<QLabel *>(w))
            text = label->text();
        else if (auto *line = qobject_cast<QLineEdit *>(w))
            text = line->text();
        else if (auto *plain = qobject_cast<QPlainTextEdit *>(w))
            text = plain->toPlainText();
        else if (auto *rich = qobject_cast<QTextEdit *>(w))
            text = rich->toHtml();
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            text = button->text();
        else
            continue;
        // A control hidden in one window and shown in the other makes the two lists differ.
        all << w->objectName() + QLatin1Char('=') + text +
                   (w->isVisible() ? QString() : QStringLiteral(" (hidden)"));
    }
    return all;
}

// Stops the run when the name is missing, so a renamed control fails loudly instead of passing a
// null pointer to QTest.
template <class W = QWidget> W *child(QWidget &form, const QString &name) {
    W *found = form.findChild<W *>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

// Sends a preedit of "x", then an event with only a commit string, so the box goes through
// composing before the text arrives.
void commit(QWidget *box, const QString &text) {
    QInputMethodEvent preedit(QStringLiteral("x"), {});
    QApplication::sendEvent(box, &preedit);
    QInputMethodEvent e;
    e.setCommitString(text);
    QApplication::sendEvent(box, &e);
}

using Script = std::function<void(QWidget &form, FakeDesktop &desk)>;

} // namespace

class RecordingWindowsTest : public QObject {
    Q_OBJECT

    const QString appDir_ = qEnvironmentVariable("WUBI_APP_DIR");

    // Plays `script` on a window of each kind and compares them after it.
    template <class Form> void compare(const Script &script, const char *exercise) {
        // Two desktops, so each window has its own shown messages and created timers to compare;
        // only the recorded one gets the record keeping.
        FakeDesktop plain, recorded;
        LoggedKeeping keeping;
        for (FakeDesktop *desk : {&plain, &recorded}) {
            desk->services.appFolder = appDir_;
            desk->services.settingsPath = appDir_ + QStringLiteral("/option.txt");
        }
        recorded.services.recording = &keeping;
        {
            Form without(plain.services);
            // Held by pointer so it can be destroyed before the plain window; both go when the
            // block ends, even when a comparison returns early.
            auto with = std::make_unique<Form>(recorded.services);
            without.show();
            with->show();
            script(without, plain);
            script(*with, recorded);
            QCOMPARE(texts(*with), texts(without));
            QCOMPARE(recorded.messages.shown, plain.messages.shown);
            // The last timer each desktop created must have the same interval in both windows.
            QCOMPARE(recorded.timers.created.back()->interval(),
                     plain.timers.created.back()->interval());
            // Destroying the recording window here is what must produce its single close and its
            // exercise report, checked below.
            with.reset();
        }
        QCOMPARE(keeping.closes, 1);
        // All log lines joined by newlines, so the expected text can be searched across them and
        // the whole log printed on failure.
        const QString lines = QString::fromStdString([&] {
            std::string all;
            for (const std::string &line : keeping.log.lines)
                all += line + "\n";
            return all;
        }());
        QVERIFY2(lines.contains(QString::fromUtf8(exercise)), qPrintable(lines));
    }

private slots:
    // No window may outlive a test and carry into the next one.
    void cleanup() { QCOMPARE(QApplication::topLevelWidgets().size(), 0); }

    void practiceWindow() {
        compare<Form1>(
            [](QWidget &form, FakeDesktop &) {
                // Level 1, two committed characters, F1 twice, then the letter lesson with three
                // keys and F1.
                QTest::mouseClick(child(form, "Label13"), Qt::LeftButton); // level 1
                auto *box = child(form, "Text4");
                commit(box, QStringLiteral("有"));
                commit(box, QStringLiteral("人"));
                QTest::keyClick(box, Qt::Key_F1);
                QTest::keyClick(box, Qt::Key_F1);
                QTest::mouseClick(child(form, "Label2"), Qt::LeftButton); // letters
                for (Qt::Key key : {Qt::Key_A, Qt::Key_B, Qt::Key_Semicolon, Qt::Key_F1})
                    QTest::keyClick(child(form, "Text12"), key);
            },
            "run 一级 86 s=0 k=2 c=1 e=1");
    }

    void articleTest() {
        // The report only has to contain "page ", as no fixed page is asserted.
        compare<Form2>(
            [](QWidget &form, FakeDesktop &) {
                auto *box = child(form, "Text3");
                QTest::mouseClick(box, Qt::LeftButton);
                // The first cell's own text is committed as a right answer, then a wrong character
                // that Backspace erases.
                const QString first = child<QLineEdit>(form, "Text1_0")->text();
                commit(box, first);
                commit(box, QStringLiteral("错"));
                QTest::keyClick(box, Qt::Key_Backspace);
                QTest::keyClick(box, Qt::Key_F1);
                QTest::keyClick(box, Qt::Key_Down);
            },
            "page ");
    }

    void fingeringTest() {
        compare<Form5>(
            [](QWidget &form, FakeDesktop &) {
                // Typing "the #", erasing one key and typing "q" covers right keys, a wrong key
                // and a correction.
                auto *row = child(form, "Text1(0)");
                QTest::keyClicks(row, QStringLiteral("the #"));
                QTest::keyClick(row, Qt::Key_Backspace);
                QTest::keyClicks(row, QStringLiteral("q"));
            },
            "key 指法测试");
    }

    void fingeringPractice() {
        compare<Form6>(
            [](QWidget &form, FakeDesktop &) {
                // Two letters, Z and Shift alone, played into the same box of both windows.
                for (Qt::Key key : {Qt::Key_A, Qt::Key_B, Qt::Key_Z, Qt::Key_Shift})
                    QTest::keyClick(child(form, "Text1"), key);
            },
            "run 指法练习 86");
    }
};

// Creates the application and runs every private slot, calling cleanup after each.
QTEST_MAIN(RecordingWindowsTest)
#include "RecordingWindowsTest.moc"
