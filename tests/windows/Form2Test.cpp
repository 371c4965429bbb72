// SPDX-License-Identifier: GPL-3.0-or-later
// The article test window driven as the learner drives it, on the offscreen
// platform: clicks, keys, and an input method's preedit and commit events.

#include "windows/Form2.h"
#include "support/qt/FakeServices.h"
#include "ui/controls/InputArea.h"
#include "ui/controls/VbColor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace wubi;
using namespace wubi::testing;

namespace {

// Each article repeats its own 25 characters, so pages tell them apart.
const QString kHl = QStringLiteral("甄士隐梦幻识通灵贾雨村风尘怀闺秀冷子兴演说荣国府林黛");
// The three articles after the first are built the same way, so any page's first cell tells which
// article is loaded.
const QString kFox = QStringLiteral("雪山飞狐胡斐苗人凤田归农商家堡刀剑恩仇少年侠客远行路");
const QString kStar = QStringLiteral("星光满天夜空清朗晚风吹过田野远处灯火点点犬吠声声入耳");
const QString kNb = QStringLiteral("女友来信说起小城春天桃花开满河岸我们约好五月再相见吧");

// Appends whole copies of `base` until the text reaches `length`, then cuts the last copy short;
// for 250 the result ends partway through a copy. A length of 0 returns an empty string.
QString article(const QString &base, int length) {
    QString text;
    while (text.size() < length)
        text += base;
    return text.left(length);
}

// The r that makes the load step start on page index `pageIndex` (1 to 120).
double pageDraw(int pageIndex) {
    // r * 120 comes out as pageIndex - 0.5, halfway between two whole numbers, so however the load
    // step rounds the product, it cannot slip into the next slice. For example, 2 gives 1.5 / 120
    // = 0.0125.
    return (pageIndex - 0.5) / 120.0;
}
// The r that makes it choose fixed article `index` (0 to 3).
double articleDraw(int index) {
    // r * 4 comes out as index + 0.5; 1 gives 0.375, which the tests below show as the fox
    // article.
    return (index + 0.5) / 4.0;
}

// Expected colours go through the same vbColor conversion as the form's, so QColor comparisons
// match exactly.
QColor colour(std::uint32_t vb) {
    return vbColor(vb);
}

} // namespace

// Each test builds its own desktop and Form2 on the stack. Only folder_ is shared, and
// initTestCase writes it once before any test reads it.
class Form2Test : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;

    // A desktop whose application folder holds the four articles (250
    // characters each, so page 3 is half full) and a code-hint table.
    struct Desk : FakeDesktop {
        // The queue is consumed in order: the first draw picks the page, the second the article.
        // loadShowsARandomPageOfARandomArticle shows this with (2, 1), which gives page 3 of the
        // fox article.
        Desk(const QString &appFolder, int pageIndex, int articleIndex) {
            services.appFolder = appFolder;
            random.queue = {pageDraw(pageIndex), articleDraw(articleIndex)};
        }
    };

    // A misspelt control name aborts the whole run with its name, rather than dereferencing null
    // later.
    template <class W = QWidget> W *child(QWidget &w, const QString &name) {
        W *found = w.findChild<W *>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }
    QString cell(QWidget &w, int k) {
        return child<QLineEdit>(w, QStringLiteral("Text1_%1").arg(k))->text();
    }
    // Empty cells add nothing, so the result of a half-full page is shorter than `count`. This is
    // why an empty QString can stand for "these cells are blank".
    QString cells(QWidget &w, int from, int count) {
        QString s;
        for (int k = from; k < from + count; ++k)
            s += cell(w, k);
        return s;
    }
    // The Base role holds the cell's fill, which the form switches between the desktop colour and
    // the matched colour.
    QColor cellColour(QWidget &w, int k) {
        return child(w, QStringLiteral("Text1_%1").arg(k))->palette().color(QPalette::Base);
    }
    QColor background(QWidget &w, const char *name) {
        return child(w, QLatin1String(name))->palette().color(QPalette::Window);
    }
    QString caption(QWidget &w, const char *name) {
        return child<QLabel>(w, QLatin1String(name))->text();
    }
    // Total, correct, errors, accuracy.
    QStringList score(QWidget &w) {
        return {caption(w, "Label9"), caption(w, "Label10"), caption(w, "Label11"),
                caption(w, "Label12")};
    }
    // isVisibleTo works before the window is shown, which loadShowsARandomPageOfARandomArticle
    // relies on.
    bool shown(QWidget &w, const char *name) {
        return child(w, QLatin1String(name))->isVisibleTo(&w);
    }
    InputArea *box(QWidget &w) { return child<InputArea>(w, QStringLiteral("Text3")); }
    // The click is delivered to the viewport, not to the InputArea itself. Clicking the box also
    // sets the clock to its 1000 ms interval.
    void clickBox(QWidget &w) { QTest::mouseClick(box(w)->viewport(), Qt::LeftButton); }
    // A preedit-only event with no attributes, as an engine sends while a code is being composed.
    // Nothing is committed.
    void preedit(QWidget &w, const QString &code) {
        QInputMethodEvent e(code, {});
        QApplication::sendEvent(box(w), &e);
    }
    // A commit with an empty preedit. A string of several characters stands for a phrase or a
    // paste.
    void commit(QWidget &w, const QString &text) {
        QInputMethodEvent e;
        e.setCommitString(text);
        QApplication::sendEvent(box(w), &e);
    }
    // QTest key clicks need an active window, so tests that type wait for activation first.
    void showActive(QWidget &w) {
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }

private slots:
    void initTestCase() {
        QVERIFY(folder_.isValid());
        // The QFile closes when the lambda returns, so each file is complete on disk before any
        // test opens it.
        const auto write = [this](const char *name, const QByteArray &bytes) {
            QFile f(folder_.filePath(QLatin1String(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
        write("hl.txt", article(kHl, 250).toUtf8());
        write("fox.txt", article(kFox, 250).toUtf8());
        write("star.txt", article(kStar, 250).toUtf8());
        write("nb.txt", article(kNb, 250).toUtf8());
        // Every character of the articles with a made-up code: its position.
        QString table;
        // One counter runs across all four articles, so each entry's code is its position in the
        // concatenation. The code is zero-padded to four digits: the first character of kHl gets
        // 0000, the eighth 0007.
        int n = 0;
        for (const QString &base : {kHl, kFox, kStar, kNb})
            for (QChar c : base)
                table += c + QStringLiteral("%1").arg(n++, 4, 10, QLatin1Char('0'));
        write("iden86.txt", table.toUtf8());
    }

    // Runs after every test function: each form lives on the stack, so any top-level widget still
    // alive here is one a test left behind.
    void cleanup() { QCOMPARE(QApplication::topLevelWidgets().size(), 0); }

    // The form is only constructed, never shown: this checks what loading alone sets up.
    void loadShowsARandomPageOfARandomArticle() {
        Desk desk(folder_.path(), 2, 1);
        Form2 form(desk.services);
        // Page 3 of 250 characters: the last 50, then empty cells.
        QCOMPARE(caption(form, "Label21"), QStringLiteral("3"));
        QCOMPARE(cells(form, 0, 50), article(kFox, 250).mid(200));
        QCOMPARE(cells(form, 50, 50), QString());
        // Cell 0 is unmatched. Label23, the chosen fox article, takes the desktop colour, while
        // the other article labels and Label29 take the stored colour.
        QCOMPARE(cellColour(form, 0), colour(kDesktopColour));
        QCOMPARE(background(form, "Label23"), colour(kDesktopColour));
        for (const char *other : {"Label22", "Label24", "Label25", "Label26", "Label29"})
            QCOMPARE(background(form, other), colour(kStoredArticleColour));
        QCOMPARE(child<QLineEdit>(form, "Text4")->text(), QStringLiteral("五笔86"));
        QVERIFY(child<QRadioButton>(form, "Option1")->isChecked());
        QVERIFY(child<QRadioButton>(form, "Option3")->isChecked());
        // The hint label and the Option3/Option4 buttons stay hidden until the typing box is
        // clicked.
        QVERIFY(!shown(form, "Label16") && !shown(form, "Option3") && !shown(form, "Option4"));
        QCOMPARE(score(form), (QStringList{"0", "0", "0", "0"}));
        // Before the box is clicked, the clock timer is created with interval 0; clicking the box
        // gives it 1000.
        QCOMPARE(desk.timers.created.back()->interval(), 0);
        QVERIFY(desk.messages.shown.empty());
    }

    // The default FakeDesktop has no files, so loading reports exactly one message and fills no
    // cell.
    void missingArticleIsReportedAndLeavesTheCellsEmpty() {
        FakeDesktop desk; // an application folder without files
        Form2 form(desk.services);
        QCOMPARE(cells(form, 0, 100), QString());
        QCOMPARE(desk.messages.shown.size(), std::size_t{1});
        QVERIFY(desk.messages.shown[0].starts_with("无法读取文件："));
    }

    void typedCharactersAreCompared() {
        Desk desk(folder_.path(), 1, 0);
        Form2 form(desk.services);
        showActive(form);
        const QString page = cells(form, 0, 100);

        clickBox(form);
        QCOMPARE(desk.timers.created.back()->interval(), 1000);
        QVERIFY(box(form)->hasFocus());
        QVERIFY(shown(form, "Label16"));
        QCOMPARE(caption(form, "Label16"), QStringLiteral("五笔编码框"));
        // Clicking the box clears the accuracy and clock captions.
        QCOMPARE(caption(form, "Label12") + caption(form, "Label13"), QString()); // resets pending

        // A code's key, then its character.
        preedit(form, QStringLiteral("g"));
        commit(form, page.left(1));
        QCOMPARE(score(form), (QStringList{"1", "1", "0", "100"}));
        QCOMPARE(cellColour(form, 0), colour(kMatchedCellColour));
        // The hint text begins with the next cell's character, followed by its code from
        // iden86.txt.
        QVERIFY(caption(form, "Label16").startsWith(page.mid(1, 1))); // the next cell's code

        commit(form, QStringLiteral("错"));
        // Two characters, one right: accuracy is 1 / 2 = 50.
        QCOMPARE(score(form), (QStringList{"2", "1", "1", "50"}));
        QCOMPARE(cellColour(form, 1), colour(kDesktopColour));

        // The remaining first character is compared and counted again.
        QTest::keyClick(box(form), Qt::Key_Backspace);
        // Backspace is a change too: the whole box is compared again, so the remaining first
        // character counts a second time.
        QCOMPARE(box(form)->text(), page.left(1));
        // Accuracy 2 / 3 = 66.67 is shown as 66, so the figure is truncated, not rounded.
        QCOMPARE(score(form), (QStringList{"3", "2", "1", "66"}));

        // A phrase: both characters compared, each counted.
        commit(form, page.mid(1, 2));
        // Both phrase characters are counted separately: 4 right of 5 is 80.
        QCOMPARE(score(form), (QStringList{"5", "4", "1", "80"}));
        QCOMPARE(cellColour(form, 2), colour(kMatchedCellColour));

        QTest::keyClick(box(form), Qt::Key_Return);
        // Return leaves the box text unchanged and adds nothing to the total.
        QCOMPARE(box(form)->text(), page.left(3));
        QCOMPARE(score(form)[0], QStringLiteral("5"));
    }

    // Page index 1 of the star article is page 2, cells 100 to 199; committing all 100 fills that
    // page exactly.
    void fullPageTurnsOnTheKeyUpAfterIt() {
        Desk desk(folder_.path(), 1, 2);
        Form2 form(desk.services);
        showActive(form);
        clickBox(form);
        commit(form, cells(form, 0, 100));
        QCOMPARE(cellColour(form, 99), colour(kMatchedCellColour));
        QCOMPARE(caption(form, "Label21"), QStringLiteral("2"));

        QTest::keyPress(box(form), Qt::Key_Space, Qt::NoModifier);
        QCOMPARE(caption(form, "Label21"), QStringLiteral("3"));
        QCOMPARE(cells(form, 0, 50), article(kStar, 250).mid(200));
        QCOMPARE(cellColour(form, 99), colour(kDesktopColour));
        // While Space is still held after the page turn, the box holds its 100 characters plus one
        // more.
        QCOMPARE(box(form)->text().size(), 101); // the key is still down
        QTest::keyRelease(box(form), Qt::Key_Space, Qt::NoModifier);
        QCOMPARE(box(form)->text(), QString());
        // 100 right of 102 is 98.04, shown as 98.
        QCOMPARE(score(form), (QStringList{"102", "100", "2", "98"}));
    }

    void boxHoldsAtMost101Characters() {
        Desk desk(folder_.path(), 1, 0);
        Form2 form(desk.services);
        showActive(form);
        clickBox(form);
        // Pasting a long text into the box: cut, and the page turns.
        commit(form, QString(150, QChar(0x4E00)));
        QCOMPARE(box(form)->text().size(), 101);
        QCOMPARE(caption(form, "Label21"), QStringLiteral("3"));
    }

    // Displayed pages are startIndex + 1. The rows show PageUp/PageDown moving ten pages and the
    // arrows one, with 1 and 327 as the limits. For example, page 7 minus ten clamps to 1, and 15
    // minus ten is 5.
    void pagingKeys_data() {
        QTest::addColumn<int>("startIndex");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("page");
        QTest::newRow("up stops at page 1") << 1 << "up up"
                                            << "1";
        QTest::newRow("page up from page 7") << 6 << "pgup"
                                             << "1";
        QTest::newRow("page up from page 15") << 14 << "pgup"
                                              << "5";
        QTest::newRow("page down from page 1") << 1 << "up pgdn"
                                               << "11";
        QTest::newRow("down") << 3 << "down"
                              << "5";
        QTest::newRow("stops at page 327")
            << 120
            << "pgdn pgdn pgdn pgdn pgdn pgdn pgdn pgdn pgdn pgdn pgdn pgdn pgdn pgdn pgdn pgdn "
               "pgdn pgdn pgdn pgdn pgdn down"
            << "327";
    }
    // A character is committed first, so the check that paging empties the box has something to
    // clear.
    void pagingKeys() {
        QFETCH(int, startIndex);
        QFETCH(QString, keys);
        QFETCH(QString, page);
        Desk desk(folder_.path(), startIndex, 0);
        Form2 form(desk.services);
        showActive(form);
        clickBox(form);
        commit(form, QStringLiteral("字"));
        // The keys reach the window first, wherever the focus is.
        form.setFocus();
        // key.at throws if a row names an unknown key word.
        const std::map<QString, Qt::Key> key = {{"up", Qt::Key_Up},
                                                {"down", Qt::Key_Down},
                                                {"pgup", Qt::Key_PageUp},
                                                {"pgdn", Qt::Key_PageDown}};
        for (const QString &k : keys.split(' '))
            QTest::keyClick(QApplication::focusWidget(), key.at(k));
        QCOMPARE(caption(form, "Label21"), page);
        QCOMPARE(box(form)->text(), QString());
        QVERIFY(box(form)->hasFocus());
        // For pages past the 250-character article, mid returns an empty string, which matches a
        // page of blank cells.
        const int first = (page.toInt() - 1) * 100;
        QCOMPARE(cells(form, 0, 100), article(kHl, 250).mid(first, 100));
    }

    // Page index 1 of the first article is page 2. Choosing another article keeps page 2 rather
    // than returning to page 1.
    void aFixedArticleKeepsThePageNumber() {
        Desk desk(folder_.path(), 1, 0);
        Form2 form(desk.services);
        showActive(form);
        clickBox(form);
        commit(form, QStringLiteral("字"));
        QWidget *fox = child(form, QStringLiteral("Label23"));
        QTest::mousePress(fox, Qt::LeftButton);
        QCOMPARE(background(form, "Label23"), colour(kArticlePressedColour));
        // Released outside: no choice, the label stays orange.
        QTest::mouseRelease(fox, Qt::LeftButton, {}, QPoint(-5, -5));
        // The release outside the label left page 2 of the first article in place.
        QCOMPARE(cells(form, 0, 10), article(kHl, 250).mid(100, 10));
        QCOMPARE(background(form, "Label23"), colour(kArticlePressedColour));

        QTest::mouseClick(fox, Qt::LeftButton);
        QCOMPARE(cells(form, 0, 100), article(kFox, 250).mid(100, 100));
        QCOMPARE(caption(form, "Label21"), QStringLiteral("2"));
        QCOMPARE(box(form)->text(), QString());
        // Clearing the box ran the change handling: the hint is the new page's.
        QVERIFY(shown(form, "Label16"));
        // Clearing the box on the switch ran the change handling, so the hint belongs to the new
        // page's first cell.
        QVERIFY(caption(form, "Label16").startsWith(cell(form, 0)));
        QCOMPARE(background(form, "Label23"), colour(kDesktopColour));
        for (const char *other : {"Label22", "Label24", "Label25", "Label26"})
            QCOMPARE(background(form, other), colour(kArticleNotChosenColour));
    }

    // `kind` picks what the dialog returns: nothing, a small text file, a missing path, a folder,
    // a FIFO, or the text padded out to 1 GiB.
    void ownFile_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("firstCells"); // empty: the article is kept
        QTest::addColumn<bool>("reported");
        QTest::newRow("cancelled") << "cancel"
                                   << "" << false;
        // ASCII letters, the space and the digit become full width; CR, LF and the Han character
        // stay as they are. The result fills eight cells.
        QTest::newRow("text, to full width") << "text"
                                             << "ａｂｃ　１\r\n漢" << false;
        QTest::newRow("missing") << "missing"
                                 << "" << true;
        QTest::newRow("folder") << "folder"
                                << "" << true;
        QTest::newRow("fifo") << "fifo"
                              << "" << true;
        QTest::newRow("1 GB, sparse") << "huge"
                                      << "ａｂｃ　１\r\n漢" << false;
    }
    // Page index 4 shows page 5, and article 3 marks Label25 as chosen. A failure or a cancel must
    // leave both as they were.
    void ownFile() {
        QFETCH(QString, kind);
        QFETCH(QString, firstCells);
        QFETCH(bool, reported);
        QTemporaryDir dir;
        const QString path = dir.filePath("own.txt");
        if (kind == "text" || kind == "huge") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QStringLiteral("abc 1\r\n漢").toUtf8());
            if (kind == "huge")
                QVERIFY(f.resize(qint64(1) << 30));
        } else if (kind == "folder") {
            QVERIFY(QDir(dir.path()).mkdir("own.txt"));
        } else if (kind == "fifo") {
            // Opening a FIFO for reading blocks until a writer opens it, and no writer ever does
            // here.
            QCOMPARE(mkfifo(path.toLocal8Bit().constData(), 0600), 0);
        }
        Desk desk(folder_.path(), 4, 3);
        // An empty answer stands for a cancelled dialog.
        desk.fileDialog.answer = kind == "cancel" ? QString() : path;
        Form2 form(desk.services);
        showActive(form);
        const QString before = cells(form, 0, 100);

        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(child(form, QStringLiteral("Label26")), Qt::LeftButton);
        // For the FIFO and 1 GiB cases, the click must return within 3000 ms.
        QVERIFY2(clock.elapsed() < 3000, "the chosen file took too long");

        if (firstCells.isEmpty()) {
            QCOMPARE(cells(form, 0, 100), before);
            QCOMPARE(caption(form, "Label21"), QStringLiteral("5"));
            // The colours from before the press.
            QCOMPARE(background(form, "Label26"), colour(kStoredArticleColour));
            QCOMPARE(background(form, "Label25"), colour(kDesktopColour));
        } else {
            QCOMPARE(cells(form, 0, firstCells.size()), firstCells);
            QCOMPARE(caption(form, "Label21"), QStringLiteral("1"));
            QCOMPARE(background(form, "Label26"), colour(kDesktopColour));
            QCOMPARE(background(form, "Label25"), colour(kArticleNotChosenColour));
        }
        if (kind == "text")
            QCOMPARE(cells(form, 8, 92), QString());
        QCOMPARE(desk.messages.shown.size(), std::size_t{reported ? 1u : 0u});
        if (reported)
            QCOMPARE(QString::fromStdString(desk.messages.shown[0]), "无法读取文件：" + path);
    }

    // Option1 refreshes the hint after every change. Option2 hides it on every change and shows it
    // only on F1 or a cell click.
    void hintModes() {
        Desk desk(folder_.path(), 1, 0);
        Form2 form(desk.services);
        showActive(form);
        const QString page = cells(form, 0, 100);
        const auto code = [&](int k) {
            return caption(form, "Label16").startsWith(page.mid(k, 1));
        };
        clickBox(form);

        commit(form, page.left(1));
        QVERIFY(shown(form, "Label16") && code(1));

        // On F1: every change hides the hint, F1 brings the next cell's.
        child<QRadioButton>(form, QStringLiteral("Option2"))->click();
        QVERIFY(!shown(form, "Label16"));
        QVERIFY(box(form)->hasFocus());
        commit(form, page.mid(1, 1));
        QVERIFY(!shown(form, "Label16"));
        QTest::keyClick(box(form), Qt::Key_F1);
        QVERIFY(shown(form, "Label16") && code(2));

        // A click on a cell shows its code in either mode.
        QTest::mouseClick(child(form, QStringLiteral("Text1_7")), Qt::LeftButton);
        QVERIFY(shown(form, "Label16") && code(7));
        QVERIFY(box(form)->hasFocus());

        child<QRadioButton>(form, QStringLiteral("Option1"))->click();
        QVERIFY(shown(form, "Label16") && code(7));
        commit(form, page.mid(2, 1));
        // After the commit, the hint follows the typed position again (cell 3), not the clicked
        // cell.
        QVERIFY(shown(form, "Label16") && code(3));
    }

    // Page 3 of the 250-character article fills cells 0 to 49, so cell 60 is empty.
    void restingOnACellShowsItsCodeAsTooltip() {
        Desk desk(folder_.path(), 2, 0); // page 3: cells from 50 on are empty
        Form2 form(desk.services);
        showActive(form);
        for (int k : {0, 60}) {
            QWidget *c = child(form, QStringLiteral("Text1_%1").arg(k));
            QHelpEvent tip(QEvent::ToolTip, QPoint(5, 5), c->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(c, &tip);
            // kHl is first in the table and its counter starts at 0, so a character's index in kHl
            // is its code.
            const QString code =
                QStringLiteral("%1").arg(kHl.indexOf(cell(form, 0)), 4, 10, QLatin1Char('0'));
            // The tooltip is the character and its code padded by two spaces on each side. An
            // empty cell gives four spaces.
            QCOMPARE(c->toolTip(),
                     k == 0 ? "  " + cell(form, 0) + code + "  " : QStringLiteral("    "));
        }
    }

    // A three-digit speed stands in the gap of "每分钟   字" with a clear
    // column of the window on each side: it touches neither character.
    void threeDigitSpeedStaysClearOfItsCaption() {
        Desk desk(folder_.path(), 1, 0);
        Form2 form(desk.services);
        showActive(form);
        clickBox(form);
        // 14 characters by the clock's first tick: 14 / (2/60) = 420 a minute.
        commit(form, cells(form, 0, 14));
        desk.timers.created.back()->fire();
        // A key is what makes the form compute the speed from the clock.
        preedit(form, QStringLiteral("g"));
        QCOMPARE(caption(form, "Label19"), QStringLiteral("420"));

        QWidget *words = child(form, QStringLiteral("Label2"));
        QWidget *speed = child(form, QStringLiteral("Label19"));
        const QImage shot = form.grab().toImage();
        // Pixel coordinates are in device pixels, so widget coordinates are scaled by the grab's
        // ratio.
        const qreal ratio = shot.devicePixelRatio();
        // The colour taken as the window's own, passed through vbColor like the form's.
        const QColor back = colour(0x00C0E0FF);
        // A tolerance of 24 per channel keeps antialiased edges from counting as the backdrop.
        const auto near = [](QColor a, QColor b, int by) {
            return std::abs(a.red() - b.red()) <= by && std::abs(a.green() - b.green()) <= by &&
                   std::abs(a.blue() - b.blue()) <= by;
        };
        // Each column of the caption's row: 'f' where the figure draws (its
        // label is opaque and lies above the caption), 'c' where the caption
        // does, ' ' where only the window shows.
        QString columns;
        // The row down to the grid's backdrop, which its labels reach into.
        QRect row = words->geometry() | speed->geometry();
        // The row stops just above Text2, so the grid's own backdrop is never sampled.
        row.setBottom(std::min(row.bottom(), child(form, QStringLiteral("Text2"))->y() - 1));
        for (int x = row.left(); x <= row.right(); ++x) {
            bool ink = false;
            for (int y = row.top(); y <= row.bottom() && !ink; ++y)
                ink = !near(shot.pixelColor(QPoint(x, y) * ratio), back, 24);
            // Ink inside the speed label's horizontal extent belongs to the figure.
            const bool figure = x >= speed->x() && x <= speed->geometry().right();
            columns += !ink ? QLatin1Char(' ') : figure ? QLatin1Char('f') : QLatin1Char('c');
        }
        // 每分钟, the figure, 字, with a clear column between the figure and
        // each character.
        QVERIFY2(QRegularExpression(QStringLiteral("^ *c[c ]*c +f[f ]*f +c+ *$"))
                     .match(columns)
                     .hasMatch(),
                 qPrintable(columns));
    }

    // The timer created last while the form is built is the clock. It is saved before the click,
    // which later checks rely on.
    void restartAndClock() {
        Desk desk(folder_.path(), 1, 0);
        Form2 form(desk.services);
        showActive(form);
        ManualTimer *timer1 = desk.timers.created.back();
        clickBox(form);
        commit(form, cells(form, 0, 2));
        QCOMPARE(score(form), (QStringList{"2", "2", "0", "100"}));
        for (int i = 0; i < 61; ++i)
            timer1->fire();
        // 61 ticks show as 1 and 1 in the two clock captions.
        QCOMPARE(caption(form, "Label13") + "/" + caption(form, "Label14"), QStringLiteral("1/1"));
        // A key computes the speed from the clock shown: 2 / (1 + 2/60).
        preedit(form, QStringLiteral("g"));
        // 2 / (1 + 2/60) = 1.94, shown as 1.
        QCOMPARE(caption(form, "Label19"), QStringLiteral("1"));

        QWidget *restart = child(form, QStringLiteral("Label29"));
        QTest::mousePress(restart, Qt::LeftButton);
        QCOMPARE(background(form, "Label29"), colour(kArticlePressedColour));
        const int starts = timer1->starts;
        QTest::mouseRelease(restart, Qt::LeftButton);
        QCOMPARE(background(form, "Label29"), colour(kArticleNotChosenColour));
        // Releasing on restart starts the same clock timer once more rather than creating another.
        QCOMPARE(timer1->starts, starts + 1);
        // Clearing the box counted as a change against an empty box.
        QCOMPARE(score(form), (QStringList{"1", "0", "1", "0"}));
        // Restart empties the first clock caption; a single tick afterwards shows 0 and 1.
        QCOMPARE(caption(form, "Label13"), QString());
        timer1->fire();
        QCOMPARE(caption(form, "Label13") + "/" + caption(form, "Label14"), QStringLiteral("0/1"));
    }
};

// QTEST_MAIN builds the application object and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(Form2Test)
#include "Form2Test.moc"
