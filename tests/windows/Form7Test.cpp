// SPDX-License-Identifier: GPL-3.0-or-later
// The record window over a small record file, driven as the learner drives
// it, on the offscreen platform.

#include "windows/Form7.h"

#include "record/LearnerRecord.h"
#include "support/core/ManualWallClock.h"
#include "support/core/RecordFixture.h"
#include "support/qt/FakeServices.h"
#include "support/qt/ImeEvents.h"
#include "ui/controls/DayChart.h"
#include "ui/controls/DisplayLine.h"
#include "ui/controls/InputBox.h"
#include "ui/controls/VbColor.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace wubi;
using namespace wubi::testing;

namespace {

// Finds the named descendant of type W, or stops the whole run with qFatal, so callers can use the
// pointer without checking it. With the default W = QWidget it serves checks of visibility, focus
// or geometry that need no particular control type.
template <class W = QWidget> W *child(QWidget &w, const QString &name) {
    W *found = w.findChild<W *>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

// The text of the named label; the lookup is fatal if no QLabel carries that name.
QString caption(QWidget &w, const char *label) {
    return child<QLabel>(w, QLatin1String(label))->text();
}

// The press lands 8 pixels in from the left at half the height, e.g. at (8, 10) on a control 20
// pixels high, so radio buttons and check boxes toggle, and push buttons are hit as well.
void click(QWidget &w, const char *name) {
    QWidget *control = child(w, QLatin1String(name));
    // An option or check box takes a click on its box, not on its far edge.
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(8, control->height() / 2));
}

// Clicks the middle of tab `tab`. Tabs 0 to 5 open the progress, keys, today, book, review and
// lookup pages, in the order that shownPage lists them.
void clickTab(QWidget &w, int tab) {
    auto *tabs = child<QTabBar>(w, QStringLiteral("PageTabs"));
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
}

// The visible page frame's name.
QString shownPage(QWidget &w) {
    // Checks the six page frames in a fixed order and returns the first one visible. Because child
    // is fatal, all six frames must already exist when this runs, even those whose inner controls
    // have not been made yet.
    for (const char *page :
         {"ProgressPage", "KeysPage", "TodayPage", "BookPage", "ReviewPage", "LookupPage"})
        if (child(w, QLatin1String(page))->isVisible())
            return QLatin1String(page);
    // Empty when no page frame is visible.
    return {};
}

// Turns each row into its cells' texts joined by '|'. An empty cell shows up as two bars side by
// side, as in the total row "合计||8分|…". Every cell must hold an item, since item(r, c) is
// dereferenced unchecked.
QStringList tableRows(QTableWidget *table) {
    QStringList rows;
    for (int r = 0; r < table->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < table->columnCount(); ++c)
            cells << table->item(r, c)->text();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

} // namespace

// Each test gets a new fake desktop, manual clock and learner record from init. The temporary
// folder lives for the whole test case but is emptied before every test.
class Form7Test : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Owned here so that cleanup can destroy the record before the desktop whose message sink it
    // was given.
    std::unique_ptr<FakeDesktop> desk_;
    // The record reads its time from this clock, so it must be set before makeRecord and must
    // outlive the record.
    std::unique_ptr<ManualWallClock> clock_;
    // Also handed to the window through desk_->services.record, which is a raw pointer.
    std::unique_ptr<LearnerRecord> record_;

    QString recordPath() const { return dir_.filePath(QStringLiteral("data/record.sqlite3")); }
    QString settingsPath() const { return dir_.filePath(QStringLiteral("config/record.conf")); }

    // The new record is built before the old one is released, and services.record is updated right
    // after, so the window built later sees only the new one. It needs clock_ and desk_ to be set
    // already.
    void makeRecord(const QString &path) {
        record_ = std::make_unique<LearnerRecord>(path.toStdString(),
                                                  RecordSettingsFile(settingsPath().toStdString()),
                                                  *clock_, desk_->messages);
        desk_->services.record = record_.get();
    }
    // Writes the shared record fixture through the store at the manual clock's time.
    void fill() { fillRecordFixture(record_->store(), *clock_); }
    // A code lesson's first commit for `item` was `typed`, a miss.
    void missed(const char *item, const char *typed, int times = 1) {
        // Records the same miss `times` times; a count of zero or less records nothing.
        for (int i = 0; i < times; ++i)
            record_->store().targetAnswered(
                {WubiVersion::V86, Exercise::Level1, item, false, typed, false, 1000});
    }
    // Excerpts of both editions' code tables in the application folder.
    void writeCodeTables() {
        // QVERIFY inside this lambda returns only from the lambda. A file that fails to open marks
        // the test failed and skips its write, while writeCodeTables goes on.
        const auto write = [this](const char *name, const char *text) {
            QFile file(dir_.filePath(QLatin1String(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(text);
        };
        // Tab-separated code and text, with a short code and a full code for each character. The
        // two editions differ only in the codes for 年.
        write("lookup86.txt", "k\t中\nkhk\t中\nl\t国\nlgyi\t国\nrh\t年\nrhfk\t年\n");
        write("lookup98.txt", "k\t中\nkhk\t中\nl\t国\nlgyi\t国\ntg\t年\ntgj\t年\n");
        // The window reads its code tables from the application folder, so that folder is pointed
        // here.
        desk_->services.appFolder = dir_.path();
    }

    // Uses qFatal rather than QVERIFY because QVERIFY cannot return from a function that returns a
    // value.
    std::unique_ptr<Form7> open() {
        auto form = std::make_unique<Form7>(desk_->services);
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            qFatal("Form7 not shown");
        return form;
    }

private slots:
    // Runs before every test. Removing and remaking the folder means no record, settings or code
    // table from an earlier test survives. The clock is made before makeRecord, which takes a
    // reference to it.
    void init() {
        QVERIFY(dir_.isValid());
        QDir(dir_.path()).removeRecursively();
        QDir().mkpath(dir_.path());
        desk_ = std::make_unique<FakeDesktop>();
        desk_->services.settingsPath = dir_.filePath(QStringLiteral("option.txt"));
        clock_ = std::make_unique<ManualWallClock>();
        makeRecord(recordPath());
    }

    // The record goes first because it holds the desktop's message sink. Each test's window is a
    // local unique_ptr already destroyed by now, so any top-level widget still visible was left
    // open by the window's own code.
    void cleanup() {
        record_.reset();
        desk_.reset();
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    }

    // 进步: the month's charts of the exercise practised last, another chosen
    // from the list, the week's range.
    void progressChartsShowTheRecordsDays() {
        fill();
        auto form = open();
        QCOMPARE(shownPage(*form), QStringLiteral("ProgressPage"));
        QVERIFY(child<QRadioButton>(*form, QStringLiteral("RangeMonth"))->isChecked());
        auto *list = child<QComboBox>(*form, QStringLiteral("ExerciseList"));
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->itemText(1), QStringLiteral("一级"));

        // Checks the exercise selected when the page first opens, before the keyboard moves the
        // choice.
        QCOMPARE(list->currentText(), QStringLiteral("一级")); // the most days
        // The learner picks another with the keyboard, and back.
        list->setFocus();
        // Down selects the next exercise in the list, whose chart has a single day of practice.
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(child<DayChart>(*form, QStringLiteral("SpeedChart"))->chart().points.size(), 1u);
        QTest::keyClick(list, Qt::Key_Up);
        QCOMPARE(list->currentText(), QStringLiteral("一级"));
        auto *speed = child<DayChart>(*form, QStringLiteral("SpeedChart"));
        QVERIFY(speed->isVisible());
        // Back on the level-1 lesson, the month range gives one point per practised day: three.
        QCOMPARE(speed->chart().points.size(), 3u);
        QCOMPARE(speed->chart().bestLabel, std::string("最好 24 字/分"));
        QCOMPARE(speed->accessibleName(), QStringLiteral("速度（字/分）"));
        QAccessibleInterface *read = QAccessible::queryAccessibleInterface(speed);
        QCOMPARE(read->role(), QAccessible::Chart);
        QCOMPARE(read->text(QAccessible::Name), QStringLiteral("速度（字/分）"));
        QVERIFY(speed->accessibleDescription().startsWith(
            QStringLiteral("一级近30天的速度：3 天有练习")));
        auto *accuracy = child<DayChart>(*form, QStringLiteral("AccuracyChart"));
        QCOMPARE(accuracy->chart().bestLabel, std::string("最好 96%"));
        QVERIFY(caption(*form, "ProgressNote")
                    .startsWith(QStringLiteral("一级（86版），近30天练了 3 天")));

        click(*form, "RangeWeek");
        // The week range covers today and the six days before it, seven days in all.
        QCOMPARE(speed->chart().firstDay, clock_->today() - 6);
        QCOMPARE(list->currentText(), QStringLiteral("一级")); // the choice stays

        // The tooltip names the day under the pointer; the day between the
        // first two points had no practice and names none.
        const QPointF first = speed->pointPosition(0), second = speed->pointPosition(1);
        // pointAt gives a point's index, or -1 when the position is between practised days.
        QCOMPARE(speed->pointAt(second.toPoint()), 1);
        QCOMPARE(speed->pointAt(((first + second) / 2).toPoint()), -1);
    }

    // 键位: each key over the keyboard picture in its error rate's colour,
    // its figures in the tooltip and for a screen reader.
    void keysPageColoursTheKeyboard() {
        fill();
        auto form = open();
        clickTab(*form, 1);
        QCOMPARE(shownPage(*form), QStringLiteral("KeysPage"));
        QVERIFY(child<QLabel>(*form, QStringLiteral("Keyboard"))->pixmap().width() > 0);
        // Expected colour and tooltip for each key. J, with 2 misses in 10, takes heat level 4 and
        // F, with none in 5, takes level 0; keys never asked take the unasked colour.
        const struct {
            const char *key;
            std::uint32_t colour;
            const char *tip;
        } keys[] = {
            {"Key(J)", kHeatLevels[4].back, "J 键：练了 10 次，按错 2 次（20%），常按成 K（2 次）"},
            {"Key(F)", kHeatLevels[0].back, "F 键：练了 5 次，没有按错"},
            {"Key(Q)", kUnaskedKeyBack, "Q 键：还没有练过"},
            {"Key(Space)", kUnaskedKeyBack, "空格键：还没有练过"},
        };
        for (const auto &k : keys) {
            auto *cell = child<QLabel>(*form, QString::fromUtf8(k.key));
            QVERIFY2(cell->isVisible(), k.key);
            QCOMPARE(cell->palette().color(QPalette::Window), vbColor(k.colour));
            QCOMPARE(cell->toolTip(), QString::fromUtf8(k.tip));
            QCOMPARE(cell->accessibleName(), QString::fromUtf8(k.tip));
        }
        QVERIFY(caption(*form, "KeysNote").contains(QStringLiteral("最常按错：J 键 20%")));
        // The J key's label lies on the J key of the picture (centred under its tile).
        auto *j = child<QLabel>(*form, QStringLiteral("Key(J)"));
        auto *keyboard = child<QLabel>(*form, QStringLiteral("Keyboard"));
        // The key labels are children of the keyboard picture, so their positions are relative to
        // it.
        QCOMPARE(j->parentWidget(), keyboard);
    }

    // 今日: the time and keystrokes, and a row per exercise.
    void todayPageTablesTheDay() {
        fill();
        auto form = open();
        clickTab(*form, 2);
        QCOMPARE(shownPage(*form), QStringLiteral("TodayPage"));
        // The range choice belongs to the progress page only.
        QVERIFY(!child(*form, QStringLiteral("RangeWeek"))->isVisible());
        QCOMPARE(caption(*form, "TodayNote"),
                 QStringLiteral("今天练了8分，击键 165 次，做了 2 项练习。"));
        auto *table = child<QTableWidget>(*form, QStringLiteral("TodayTable"));
        QVERIFY(table->isVisible());
        QCOMPARE(table->horizontalHeaderItem(4)->text(), QStringLiteral("正确率"));
        // The total row adds the times (2分 + 6分 = 8分) and the keystrokes (15 + 150 = 165). Its
        // accuracy matches weighting by keystrokes: 13 of 15 plus 144 of 150 gives 157 of 165,
        // which is 95.2%.
        QCOMPARE(tableRows(table), (QStringList{
                                       QStringLiteral("字母|1 次|2分|15|86.7%|7 键/分"),
                                       QStringLiteral("一级|2 次|6分|150|96%|24 字/分"),
                                       QStringLiteral("合计||8分|165|95.2%|"),
                                   }));
    }

    // Tab reads the window as it is laid out: the tabs, the range, the shown
    // page's controls, then the switch and the buttons under the pages,
    // however late the page was made.
    void tabGoesThroughTheShownPageThenTheButtonsBelow() {
        fill();
        writeCodeTables();
        auto form = open();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        // Each run starts from the tab bar, so the focus left by an earlier run does not shift the
        // order. Each press goes to whichever widget holds the focus at that moment.
        const auto tabbing = [&](int presses) {
            child(*form, QStringLiteral("PageTabs"))->setFocus();
            QStringList order;
            for (int i = 0; i < presses; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                order << QApplication::focusWidget()->objectName();
            }
            return order;
        };
        QCOMPARE(tabbing(5),
                 (QStringList{QStringLiteral("RangeWeek"), QStringLiteral("ExerciseList"),
                              QStringLiteral("RecordingSwitch"), QStringLiteral("ExportButton"),
                              QStringLiteral("ClearButton")}));
        // On the lookup page the order goes from the lookup box straight to the controls below the
        // pages.
        clickTab(*form, 5); // its table shows once something is looked up
        QCOMPARE(tabbing(3),
                 (QStringList{QStringLiteral("LookupBox"), QStringLiteral("RecordingSwitch"),
                              QStringLiteral("ExportButton")}));
    }

    // An empty record shows a line on every page, never an empty window.
    void anEmptyRecordSaysSoOnEachPage() {
        // No fill: the record is empty.
        auto form = open();
        // A page's controls are made when it first shows, so opening the
        // window costs only the first page.
        QVERIFY(form->findChild<QWidget *>(QStringLiteral("ProgressNote")));
        // The lookup and keys pages have not been shown yet, so their controls do not exist.
        QVERIFY(!form->findChild<QWidget *>(QStringLiteral("LookupTable")));
        QVERIFY(!form->findChild<QWidget *>(QStringLiteral("Key(J)")));
        const char *notes[] = {"ProgressNote", "KeysNote",   "TodayNote",
                               "BookNote",     "ReviewNote", "LookupNote"};
        // Visiting every page also makes each page's controls, which the checks after the loop
        // rely on.
        for (int page = 0; page < 6; ++page) {
            clickTab(*form, page);
            auto *note = child<QLabel>(*form, QLatin1String(notes[page]));
            QVERIFY2(note->isVisible() && !note->text().isEmpty(), notes[page]);
        }
        // isVisibleTo checks the chart and table themselves, whichever page is shown now.
        QVERIFY(!child(*form, QStringLiteral("SpeedChart"))->isVisibleTo(form.get()));
        QVERIFY(!child(*form, QStringLiteral("TodayTable"))->isVisibleTo(form.get()));
        QVERIFY(desk_->messages.shown.empty());
    }

    void aRecordThatCannotBeOpenedIsSaidToBeUnavailable() {
        // A plain file named "blocked" sits where the record's folder would have to be, so the
        // record cannot be opened there.
        QFile blocker(dir_.filePath(QStringLiteral("blocked")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        makeRecord(dir_.filePath(QStringLiteral("blocked/record.sqlite3")));
        auto form = open();
        QVERIFY(caption(*form, "StatusLabel").startsWith(QStringLiteral("学习记录现在不可用")));
        QVERIFY(!child(*form, QStringLiteral("ExportButton"))->isEnabled());
        QVERIFY(!child(*form, QStringLiteral("ClearButton"))->isEnabled());
        // The failure is reported once, by the store's message and not again by the window.
        QCOMPARE(desk_->messages.shown.size(), 1u); // the store's own words, once
    }

    void theSwitchClearingAndExportGoThroughTheDesktop() {
        fill();
        auto form = open();
        // The switch's state is written to the settings file; a separate RecordSettingsFile reads
        // it back.
        click(*form, "RecordingSwitch");
        QVERIFY(!child<QCheckBox>(*form, QStringLiteral("RecordingSwitch"))->isChecked());
        QVERIFY(!RecordSettingsFile(settingsPath().toStdString()).recordingOn());
        QVERIFY(caption(*form, "StatusLabel").startsWith(QStringLiteral("记录已关闭")));

        // The fake dialog answers the folder question. The export then writes under a folder named
        // from the manual clock's day.
        desk_->fileDialog.folderAnswer = dir_.filePath(QStringLiteral("out"));
        click(*form, "ExportButton");
        QCOMPARE(desk_->fileDialog.folderTitles.size(), 1u);
        QVERIFY(
            QFile::exists(dir_.filePath(QStringLiteral("out/五笔学习记录-2025-03-10/miss.csv"))));

        clickTab(*form, 2);
        // Queues a yes for the confirmation that clearing asks.
        desk_->messages.answers = {true};
        click(*form, "ClearButton");
        QCOMPARE(desk_->messages.asked.size(), 1u);
        // After clearing, the today page falls back to its note alone.
        QVERIFY(!child(*form, QStringLiteral("TodayTable"))->isVisible());
        QVERIFY(caption(*form, "TodayNote").startsWith(QStringLiteral("今天还没有练习")));
    }

    // 错字本: the book in its order with its codes, sorted by a header click,
    // an entry taken out with the button.
    void theBookSortsAndTakesAnEntryOut() {
        writeCodeTables();
        missed("年", "午", 3);
        missed("中", "口");
        auto form = open();
        clickTab(*form, 3);
        QCOMPARE(shownPage(*form), QStringLiteral("BookPage"));
        QVERIFY(!child(*form, QStringLiteral("RangeWeek"))->isVisible());
        QCOMPARE(caption(*form, "BookDue"), QStringLiteral("今天要复习 2 个字词。"));
        auto *table = child<QTableWidget>(*form, QStringLiteral("BookTable"));
        QCOMPARE(tableRows(table), (QStringList{
                                       QStringLiteral("年|rhfk|rh||3|午|3月10日|今天"),
                                       QStringLiteral("中|khk|k||1|口|3月10日|今天"),
                                   }));
        QHeaderView *header = table->horizontalHeader();
        // A click 5 pixels into the first column's header sorts by the character, ascending, which
        // puts 中 before 年.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("中"));
        QCOMPARE(header->sortIndicatorSection(), 0);
        QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);

        // Selects the second row, 年 after the sort, which the button then takes out.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualItemRect(table->item(1, 0)).center());
        click(*form, "RemoveButton");
        QCOMPARE(tableRows(table).size(), 1);
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("中"));
        QVERIFY(caption(*form, "BookNote").startsWith(QStringLiteral("“年”已移出错字本")));
    }

    // 复习: the due character shown big, typed into the drill's box, the next
    // one asked; the panel counts.
    void theReviewDrillAsksAndMovesOn() {
        writeCodeTables();
        // Two different characters are missed, so two are due and the drill asks 年 first.
        missed("年", "午", 2);
        missed("中", "口");
        auto form = open();
        clickTab(*form, 4);
        QCOMPARE(shownPage(*form), QStringLiteral("ReviewPage"));
        auto *target = child<DisplayLine>(*form, QStringLiteral("ReviewTarget"));
        auto *box = child<InputBox>(*form, QStringLiteral("ReviewInput"));
        QVERIFY(target->isVisible() && box->isVisible());
        QCOMPARE(target->text(), QStringLiteral("年"));
        QVERIFY(caption(*form, "ReviewNote").startsWith(QStringLiteral("还剩 2 个。")));
        // F1 puts the full code for the asked character into the box as a hint.
        QTest::keyClick(box, Qt::Key_F1);
        QCOMPARE(box->text(), QStringLiteral("rhfk"));
        typeCode(box, QStringLiteral("rhfk"), QStringLiteral("年"));
        QCOMPARE(target->text(), QStringLiteral("中"));
        // The hint and the character, counted as the level-1 lesson counts.
        QCOMPARE(caption(*form, "ReviewKeystrokes"), QStringLiteral("2"));
        typeCode(box, QStringLiteral("khk"), QStringLiteral("中"));
        // After the last due character the target is hidden and the note says the review is done.
        QVERIFY(!target->isVisible());
        QVERIFY(caption(*form, "ReviewNote").contains(QStringLiteral("都复习完了")));
    }

    // An empty book says so on the review page, and nothing is switched.
    void anEmptyBookHasAFriendlyLine() {
        writeCodeTables();
        auto form = open();
        clickTab(*form, 4);
        // With nothing due, the drill's input box is never shown.
        QVERIFY(!child(*form, QStringLiteral("ReviewInput"))->isVisible());
        QVERIFY(caption(*form, "ReviewNote").startsWith(QStringLiteral("错字本是空的")));
        clickTab(*form, 3);
        QVERIFY(!child(*form, QStringLiteral("BookTable"))->isVisible());
        QVERIFY(caption(*form, "BookNote").startsWith(QStringLiteral("错字本是空的")));
    }

    // 查码: every change looks up at once; a click copies the code.
    void theLookupAnswersEachChangeAndCopiesWithOneClick() {
        writeCodeTables();
        auto form = open();
        clickTab(*form, 5);
        QCOMPARE(shownPage(*form), QStringLiteral("LookupPage"));
        auto *box = child<QLineEdit>(*form, QStringLiteral("LookupBox"));
        auto *table = child<QTableWidget>(*form, QStringLiteral("LookupTable"));
        QVERIFY(!table->isVisible());
        commitOnly(box, QStringLiteral("中"));
        QCOMPARE(tableRows(table), (QStringList{QStringLiteral("中|khk|k|khk|k|")}));
        // setText changes the box like a paste and is looked up at once. The phrase row comes
        // first, then one row per character. 中国 is not in the tables; its code khlg joins the
        // first two keys of khk and of lgyi.
        box->setText(QStringLiteral("中国")); // pasted
        QCOMPARE(tableRows(table), (QStringList{
                                       QStringLiteral("中国|khlg|词组|khlg|词组|"),
                                       QStringLiteral("中|khk|k|khk|k|"),
                                       QStringLiteral("国|lgyi|l|lgyi|l|"),
                                   }));
        // The tooltip names the exact code that a click copies.
        QCOMPARE(table->item(2, 1)->toolTip(), QStringLiteral("点一下复制“lgyi”"));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualItemRect(table->item(2, 1)).center());
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("lgyi"));
        QVERIFY(caption(*form, "LookupNote").startsWith(QStringLiteral("已复制“lgyi”")));
    }
};

// Builds a main function that creates the QApplication and runs every private slot of Form7Test.
QTEST_MAIN(Form7Test)
#include "Form7Test.moc"
