// SPDX-License-Identifier: GPL-3.0-or-later
// The fingering test window driven as the learner drives it, on the offscreen
// platform.

#include "windows/Form5.h"
#include "fingering/FingeringText.h"
#include "support/qt/FakeServices.h"
#include "text/TextFile.h"
#include "windows/MDIForm1.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextEdit>
#include <QtTest>

using namespace wubi;
using namespace wubi::testing;

namespace {

// How one character of a display row looks on screen.
struct Look {
    QColor colour;
    bool bold;
    bool underline;
    bool operator==(const Look &) const = default;
};
const Look kRed{QColor(0xFF, 0, 0), false, false};
const Look kBlue{QColor(0, 0, 0xFF), true, true};

} // namespace

class Form5Test : public QObject {
    Q_OBJECT

    const QString appDir_ = qEnvironmentVariable("WUBI_APP_DIR");
    QString copyText_;

    template <class W = QWidget> static W *child(QWidget &w, const QString &name) {
        W *found = w.findChild<W *>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }
    static QTextEdit *display(QWidget &w, int row) {
        return child<QTextEdit>(w, QStringLiteral("RichTextBox1(%1)").arg(row));
    }
    static QLineEdit *typing(QWidget &w, int row) {
        return child<QLineEdit>(w, QStringLiteral("Text1(%1)").arg(row));
    }
    static Look look(QWidget &w, int row, int k) {
        QTextCursor c(display(w, row)->document());
        c.setPosition(k + 1); // the format of the character before the cursor
        const QTextCharFormat f = c.charFormat();
        return {f.foreground().color(), f.fontWeight() == QFont::Bold, f.fontUnderline()};
    }
    static QString clock(QWidget &w) {
        return child<QLabel>(w, "Label1(1)")->text() + "/" + child<QLabel>(w, "Label1(2)")->text();
    }
    // The 400 characters of the page that starts at `offset` of the copy text.
    QString page(int offset) const { return copyText_.mid(offset, 400); }
    static QString shownPage(QWidget &w) {
        QString text;
        for (int i = 0; i < 8; ++i)
            text += display(w, i)->toPlainText();
        return text;
    }
    void showAndWait(QWidget &form) {
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
    }

private slots:
    void initTestCase() {
        const auto file = readTextFile((appDir_ + "/fingering.txt").toStdString());
        QVERIFY(file);
        copyText_ = QString::fromStdString(joinFingeringText(*file));
        QVERIFY(copyText_.size() > 31100);
    }

    void cleanup() { QCOMPARE(QApplication::topLevelWidgets().size(), 0); }

    void loadFillsThePageFromARandomOffset() {
        FakeDesktop desk;
        desk.services.appFolder = appDir_;
        desk.random.queue = {0.5}; // offset 2510
        Form5 form(desk.services);
        QCOMPARE(form.windowTitle(), QStringLiteral("d"));
        QCOMPARE(shownPage(form), page(2510));
        for (int k : {0, 49})
            QCOMPARE(look(form, 3, k), kRed);
        QCOMPARE(clock(form), QStringLiteral("０/０"));
        QCOMPARE(desk.timers.created.back()->interval(), 0);
        QVERIFY(desk.messages.shown.empty());
    }

    void missingCopyTextLeavesEmptyRowsAndSaysSo() {
        QTemporaryDir empty;
        FakeDesktop desk;
        desk.services.appFolder = empty.path();
        Form5 form(desk.services);
        QCOMPARE(shownPage(form), QString());
        QCOMPARE(desk.messages.shown.size(), std::size_t(1));
        QVERIFY(QString::fromStdString(desk.messages.shown[0]).contains("fingering.txt"));
    }

    // A whole page typed right, key by key: each row turns blue, the focus
    // moves on at 50 characters, and the eighth row reports the page.
    void aPageTypedRightReportsTimeAndAccuracy() {
        FakeDesktop desk;
        desk.services.appFolder = appDir_;
        Form5 form(desk.services);
        showAndWait(form);
        ManualTimer *clockTimer = desk.timers.created.back();
        // The activation: row 0 has the focus, and the plain layout is asked for.
        QCOMPARE(QApplication::focusWidget(), typing(form, 0));
        QCOMPARE(desk.messages.shown, std::vector<std::string>{"您未安装英语输入"});

        const QString text = page(10);
        for (int row = 0; row < 8; ++row) {
            QCOMPARE(QApplication::focusWidget(), typing(form, row));
            QTest::keyClicks(QApplication::focusWidget(), text.mid(row * 50, 50));
            if (row == 3)
                for (int i = 0; i < 125; ++i)
                    clockTimer->fire();
            if (row < 7) {
                for (int k : {0, 25, 49})
                    QCOMPARE(look(form, row, k), kBlue);
                QCOMPARE(form.session().correct(), 50 * (row + 1));
            }
        }
        QCOMPARE(desk.messages.titled.size(), std::size_t(1));
        QCOMPARE(desk.messages.titled[0].first, std::string("测试成绩，回车重新开始"));
        QCOMPARE(desk.messages.titled[0].second, std::string("本页测试共用2分5秒！正确率：100%"));

        // The next page, empty rows, the clock stopped; its labels keep the time.
        QCOMPARE(shownPage(form), page(410));
        QCOMPARE(look(form, 0, 0), kRed);
        for (int row = 0; row < 8; ++row)
            QCOMPARE(typing(form, row)->text(), QString());
        QCOMPARE(QApplication::focusWidget(), typing(form, 0));
        QCOMPARE(clockTimer->interval(), 0);
        QCOMPARE(clock(form), QStringLiteral("2/5"));
        QTest::keyClick(typing(form, 0), Qt::Key_X);
        QCOMPARE(clockTimer->interval(), 1000);
        clockTimer->fire();
        QCOMPARE(clock(form), QStringLiteral("0/1"));
    }

    void wrongCharactersStayRedAndDoNotShiftTheRest() {
        FakeDesktop desk;
        desk.services.appFolder = appDir_;
        Form5 form(desk.services);
        showAndWait(form);
        const QString row0 = page(10).left(50);
        const QChar wrong = row0[0] == QLatin1Char('#') ? QLatin1Char('%') : QLatin1Char('#');
        QTest::keyClicks(typing(form, 0), QString(wrong) + row0.mid(1, 2));
        QCOMPARE(look(form, 0, 0), kRed);
        QCOMPARE(look(form, 0, 1), kBlue);
        QCOMPARE(look(form, 0, 2), kBlue);
        QCOMPARE(look(form, 0, 3), kRed);
        QCOMPARE(form.session().correct(), 2);
        // Backspace and the same character again: still blue, counted once.
        QTest::keyClick(typing(form, 0), Qt::Key_Backspace);
        QTest::keyClicks(typing(form, 0), row0.mid(2, 1));
        QCOMPARE(look(form, 0, 2), kBlue);
        QCOMPARE(form.session().correct(), 2);
    }

    // Matched characters are underlined on screen in every row, though each
    // typing row lies over the bottom edge of the display row above it.
    void matchedCharactersShowTheirUnderline_data() {
        QTest::addColumn<int>("row");
        for (int row = 0; row < 8; ++row)
            QTest::addRow("row %d", row) << row;
    }
    void matchedCharactersShowTheirUnderline() {
        QFETCH(int, row);
        FakeDesktop desk;
        desk.services.appFolder = appDir_;
        Form5 form(desk.services);
        showAndWait(form);
        const int typed = 12;
        QTest::keyClicks(typing(form, row), page(10).mid(row * 50, typed));
        QCOMPARE(look(form, row, typed - 1), kBlue);

        // The underline: a line of the window's picture, blue under the
        // matched characters (their ends aside, where it may stop short).
        QTextEdit *view = display(form, row);
        const auto xAt = [&](int k) {
            QTextCursor c(view->document());
            c.setPosition(k);
            return view->viewport()->mapTo(&form, view->cursorRect(c).topLeft()).x();
        };
        const int from = xAt(1), to = xAt(typed - 1);
        const QImage shot = form.grab().toImage();
        const qreal ratio = shot.devicePixelRatio();
        const auto blue = [](QColor c) { return c.blue() - std::max(c.red(), c.green()) > 60; };
        bool underlined = false;
        for (int y = view->y(); y <= view->geometry().bottom() && !underlined; ++y) {
            underlined = true;
            for (int x = from; x <= to && underlined; ++x)
                underlined = blue(shot.pixelColor(QPoint(x, y) * ratio));
        }
        QVERIFY(underlined);
    }

    void nextPageSkipsWithoutAResult() {
        FakeDesktop desk;
        desk.services.appFolder = appDir_;
        Form5 form(desk.services);
        showAndWait(form);
        ManualTimer *clockTimer = desk.timers.created.back();
        QTest::keyClicks(typing(form, 0), page(10).left(5));
        clockTimer->fire();
        QTest::mouseClick(child(form, "Command1"), Qt::LeftButton);
        QCOMPARE(shownPage(form), page(410));
        QCOMPARE(typing(form, 0)->text(), QString());
        QCOMPARE(QApplication::focusWidget(), typing(form, 0));
        QCOMPARE(clockTimer->interval(), 0);
        QCOMPARE(clock(form), QStringLiteral("0/1"));
        QVERIFY(desk.messages.titled.empty());
        QCOMPARE(form.session().correct(), 0);
    }

    // Inside the main frame, opening the window through its menu is its
    // activation; the frame coming back to the front is not a new one, or a
    // missing English layout would be reported again and again.
    void activationInsideTheMainFrame() {
        FakeDesktop desk;
        desk.services.appFolder = appDir_;
        auto *frame = new MDIForm1(desk.services);
        frame->show();
        QVERIFY(QTest::qWaitForWindowActive(frame));
        QMenuBar *bar = frame->menuBar();
        QAction *zfcs = frame->findChild<QAction *>(QStringLiteral("zfcs"));
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(zfcs).center());
        QWidget *form = frame->workWindow(WorkWindow::Form5);
        QVERIFY(form);
        QTRY_COMPARE(desk.messages.shown, std::vector<std::string>{"您未安装英语输入"});
        QTRY_COMPARE(QApplication::focusWidget(), typing(*form, 0));

        QWidget other;
        other.show();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        other.close();
        QApplication::setActiveWindow(frame);
        QVERIFY(QTest::qWaitForWindowActive(frame));
        QCOMPARE(desk.messages.shown.size(), std::size_t(1));
        QCOMPARE(form->windowTitle(), QStringLiteral("d"));
        delete frame;
    }
};

QTEST_MAIN(Form5Test)
#include "Form5Test.moc"
