// SPDX-License-Identifier: GPL-3.0-or-later
// The practice window driven as the learner drives it, on the offscreen platform.

#include "windows/Form1.h"
#include "practice/PracticeTexts.h"
#include "support/core/FakeImePlatform.h"
#include "support/qt/FakeServices.h"
#include "ui/controls/InputBox.h"
#include "windows/MDIForm1.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace wubi;
using namespace wubi::testing;

namespace {

// Lesson order used by every index in this file: 0 letters, 1 mnemonic, 2 radicals, 3 to 6 the
// four code levels, 7 phrases. Entry i of this array and entry i of kInputs belong to the same
// lesson, so clickLesson and the checks on focus and visibility depend on the two staying in step.
const char *const kLessonLabels[] = {"Label2",  "Label9",  "Label10", "Label13",
                                     "Label15", "Label16", "Label23", "Label24"};
// Each lesson's entry box. The tests expect only the box at the clicked lesson's index to be
// shown, empty and focused.
const char *const kInputs[] = {"Text12", "Text13", "Text14", "Text4",
                               "Text6",  "Text7",  "Text8",  "Text9"};

// Converts with an explicit length, so the practice text views need no terminating NUL.
QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

// Each slot builds its own FakeDesktop and window on the stack. The cleanup slot then checks that
// none of them outlived its test.
class Form1Test : public QObject {
    Q_OBJECT

private:
    // Looks controls up by object name. qFatal ends the whole run on a missing name, so callers
    // dereference the result without checking it.
    template <class W = QWidget> W *child(QWidget &w, const char *name) {
        W *found = w.findChild<W *>(QLatin1String(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    QString caption(QWidget &w, const char *name) { return child<QLabel>(w, name)->text(); }
    // Six figures in display order: keystrokes, correct, errors, accuracy, then the stopwatch's
    // minutes (Label43) and seconds (Label44).
    QStringList panel(QWidget &w) {
        QStringList figures;
        for (const char *n : {"Label39", "Label40", "Label41", "Label42", "Label43", "Label44"})
            figures << caption(w, n);
        return figures;
    }
    void clickLesson(QWidget &w, int lesson) {
        QTest::mouseClick(child(w, kLessonLabels[lesson]), Qt::LeftButton);
    }
    // isVisibleTo(&w) answers relative to the form, so visibility can be checked before the form
    // is ever shown, as loadShowsTheStartState does.
    bool shown(QWidget &w, const char *name) { return child(w, name)->isVisibleTo(&w); }
    // The lesson labels carry their colour in the Window role, which is what the selection checks
    // compare.
    QColor background(QWidget &w, const char *name) {
        return child(w, name)->palette().color(QPalette::Window);
    }

private slots:
    // Runs after every test, including data rows. A window left open by a test fails here rather
    // than leaking into the next one.
    void cleanup() { QCOMPARE(QApplication::topLevelWidgets().size(), 0); }

    void loadShowsTheStartState() {
        FakeDesktop desk;
        Form1 form(desk.services);
        QCOMPARE(child<QLineEdit>(form, "Text10")->text(), qs(practice_text::kBanner));
        QCOMPARE(child<QLineEdit>(form, "Text3")->text(), QStringLiteral("五笔86"));
        QCOMPARE(panel(form), (QStringList{"0", "0", "0", "100", "0", "0"}));
        for (const char *input : kInputs)
            QVERIFY(!shown(form, input));
        QVERIFY(!shown(form, "Text5") && !shown(form, "Command1") && !shown(form, "Option7"));
        QVERIFY(shown(form, "Picture5") && shown(form, "Label33") && !shown(form, "Label35"));
        // The last timer created at construction is the stopwatch. Interval 0 means it is not
        // ticking yet; a lesson click sets it to 1000.
        QCOMPARE(desk.timers.created.back()->interval(), 0);
        QCOMPARE(background(form, "Label9"), QColor(0x50, 0xB7, 0x02));

        // The banner holds the focus before any lesson; typing there changes nothing.
        form.show();
        // Focus only settles once the window is active, so the typing below waits for activation.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
        QCOMPARE(child<QLineEdit>(form, "Text10")->text(), qs(practice_text::kBanner));
    }

    // The learner's click on a lesson is what activates the frame, so the
    // lesson is set up while the window is not yet active; the box must get
    // the focus once it is, whatever the child window remembered.
    void lessonClickedInAnInactiveFrameFocusesItsBoxOnActivation() {
        FakeDesktop desk;
        auto frame = std::make_unique<MDIForm1>(desk.services);
        frame->show();
        frame->showPracticeWindow();
        // The frame must be active once before the loop, so each round starts from a known state
        // when elsewhere takes activation away.
        QVERIFY(QTest::qWaitForWindowActive(frame.get()));
        QWidget &form = *frame->workWindow(WorkWindow::Form1);
        QWidget elsewhere;
        // Level 1, letters, then phrases: code, English and phrase lessons in turn, each starting
        // from whatever focus the previous round left in the child window.
        for (int lesson : {3, 0, 7}) {
            elsewhere.show();
            elsewhere.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
            clickLesson(form, lesson);
            // Guards the precondition of the test: the lesson is set up while the frame is still
            // inactive.
            QVERIFY(!frame->isActiveWindow());
            frame->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(frame.get()));
            // The lesson's box must win over the child window's remembered focus once the frame is
            // reactivated.
            QCOMPARE(QApplication::focusWidget(), child(form, kInputs[lesson]));
        }
    }

    // Inside the frame the child window's borders narrow the form; the
    // keyboard picture still shows whole.
    void keyboardPictureShowsWholeInTheFrame() {
        FakeDesktop desk;
        // Points at the real application folder so the keyboard picture file exists and has a size
        // to measure.
        desk.services.appFolder = qEnvironmentVariable("WUBI_APP_DIR");
        auto frame = std::make_unique<MDIForm1>(desk.services);
        frame->show();
        frame->showPracticeWindow();
        QWidget &form = *frame->workWindow(WorkWindow::Form1);
        clickLesson(form, 0);
        QTest::mouseClick(child(form, "Command1"), Qt::LeftButton);
        auto *picture = child<QLabel>(form, "Picture1");
        QVERIFY(shown(form, "Picture1"));
        // On failure the message gives the picture's right edge plus one, its width in pixels from
        // the form's left, beside the form's width.
        QVERIFY2(form.rect().contains(picture->geometry()),
                 qPrintable(QStringLiteral("%1 px wide in a form of %2")
                                .arg(picture->geometry().right() + 1)
                                .arg(form.width())));
        // The device-independent size compares the pixmap in logical pixels, the same units as
        // contentsRect, whatever the screen scale.
        const QSize drawn = picture->pixmap().deviceIndependentSize().toSize();
        QVERIFY(!drawn.isEmpty());
        QVERIFY(picture->contentsRect().width() >= drawn.width() &&
                picture->contentsRect().height() >= drawn.height());
    }

    void editionComesFromTheSettingsFile() {
        QTemporaryDir dir;
        QFile option(dir.filePath("option.txt"));
        QVERIFY(option.open(QIODevice::WriteOnly));
        // A leading space and a decimal part still select the 98 edition, as the caption check
        // below shows; the plain files elsewhere hold "1" or "0".
        option.write(" 1.0\r\n");
        option.close();
        FakeDesktop desk;
        desk.services.settingsPath = option.fileName();
        Form1 form(desk.services);
        QCOMPARE(child<QLineEdit>(form, "Text3")->text(), QStringLiteral("五笔98"));
        clickLesson(form, 3);
        // The fake desktop has no Wubi 98 layout, so the level-1 click reports that edition as
        // missing.
        QCOMPARE(desk.messages.shown, std::vector<std::string>{"您未安装五笔输入法98版"});
    }

    // The visible and hidden columns are object names separated by single spaces, split in the
    // test body.
    void lessonClickSetsTheLessonUp_data() {
        QTest::addColumn<int>("lesson");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("visible");
        QTest::addColumn<QString>("hidden");
        QTest::addColumn<QString>("message");
        QTest::newRow("letters") << 0 << "A"
                                 << "Text5 Command1 Picture2 Label33 Label34"
                                 << "Text1 Picture15 Option1 Label35 Label1 Text10"
                                 << "您未安装英文输入法";
        QTest::newRow("mnemonic") << 1 << "好"
                                  << "Text1 Command1 Picture13 Label33 Label34"
                                  << "Text5 Picture15 Option6 Label35 Label1"
                                  << "您未安装英文输入法";
        QTest::newRow("radicals") << 2 << "好"
                                  << "Picture15 Picture16 Option1 Option6 Command1 Label34"
                                  << "Text5 Text1 Picture2 Label33 Label35 Label1 Text2"
                                  << "您未安装英文输入法";
        QTest::newRow("level1") << 3 << "有"
                                << "Text5 Picture2 Label33"
                                << "Command1 Text1 Label34 Label35 Label1"
                                << "您未安装五笔输入法";
        QTest::newRow("level2") << 4 << "好"
                                << "Text5 Label33 Label34 Label35"
                                << "Command1 Label1"
                                << "您未安装五笔输入法";
        QTest::newRow("level3") << 5 << "起"
                                << "Text5 Label35"
                                << "Label1"
                                << "您未安装五笔输入法";
        QTest::newRow("level4") << 6 << "命"
                                << "Text5 Label35"
                                << "Label1"
                                << "您未安装五笔输入法";
        QTest::newRow("phrases") << 7 << "翎川"
                                 << "Text5 Label33 Label34 Label35 Label1"
                                 << "Command1 Text1"
                                 << "您未安装五笔输入法";
    }
    void lessonClickSetsTheLessonUp() {
        QFETCH(int, lesson);
        QFETCH(QString, target);
        QFETCH(QString, visible);
        QFETCH(QString, hidden);
        QFETCH(QString, message);
        FakeDesktop desk;
        desk.services.appFolder = qEnvironmentVariable("WUBI_APP_DIR"); // the pictures
        Form1 form(desk.services);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // Another lesson first, so the click must also undo what it left.
        clickLesson(form, lesson == 4 ? 7 : 4);
        // Drops the priming click's message, so exactly one message from the checked click
        // remains.
        desk.messages.shown.clear();
        clickLesson(form, lesson);

        QCOMPARE(child<QLineEdit>(form, "Text5")->text(), target);
        // What a screen reader reads there: the target, as static text.
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(child(form, "Text5"));
        QCOMPARE(reader->role(), QAccessible::StaticText);
        QCOMPARE(reader->textInterface()->text(0, -1), target);
        for (const QString &name : visible.split(' '))
            QVERIFY2(shown(form, name.toLatin1()), qPrintable(name));
        for (const QString &name : hidden.split(' '))
            QVERIFY2(!shown(form, name.toLatin1()), qPrintable(name));
        for (int other = 0; other < 8; ++other)
            QCOMPARE(shown(form, kInputs[other]), other == lesson);
        QVERIFY(shown(form, "Command2") && shown(form, "Label36"));
        // A lesson click resets the panel differently from loading: {0,0,0,100,0,0} at start
        // becomes {0,0,0,0,"",0}, so accuracy reads 0 and minutes are blank until the first full
        // minute.
        QCOMPARE(panel(form), (QStringList{"0", "0", "0", "0", "", "0"}));
        QCOMPARE(QApplication::focusWidget(), child(form, kInputs[lesson]));
        QCOMPARE(child<QLineEdit>(form, kInputs[lesson])->text(), QString());
        QCOMPARE(desk.messages.shown, std::vector<std::string>{message.toStdString()});
        QCOMPARE(desk.timers.created.back()->interval(), 1000);
        QVERIFY(caption(form, "Label36").startsWith(QStringLiteral("    您选择的")));
        // Only the selected lesson's label differs from Label26's background; every other lesson
        // label matches it.
        for (int other = 0; other < 8; ++other)
            QCOMPARE(background(form, kLessonLabels[other]) == background(form, "Label26"),
                     other != lesson);
    }

    // A layout of the lesson's kind that is installed but not enabled: the
    // click asks; added, it is listed in Combo1 and switched to; declined, the
    // not-installed message follows. Either way the lesson's box has the focus.
    void lessonClickOffersAnInstallableLayout_data() {
        QTest::addColumn<int>("lesson");
        QTest::addColumn<bool>("added");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<QString>("message");
        QTest::newRow("level1 added") << 3 << true << "“极点五笔 86”"
                                      << "";
        QTest::newRow("level1 declined") << 3 << false << "“极点五笔 86”"
                                         << "您未安装五笔输入法";
        QTest::newRow("letters added") << 0 << true << "“English (US)”"
                                       << "";
    }
    void lessonClickOffersAnInstallableLayout() {
        QFETCH(int, lesson);
        QFETCH(bool, added);
        QFETCH(QString, offered);
        QFETCH(QString, message);
        FakeDesktop desk;
        const Layout pinyin{"py", true, "拼音"};
        const Layout wubi{"wb86", true, "极点五笔 86"};
        const Layout us{"us", false, "", "English (US)"};
        // Pinyin is the only enabled layout and the active one; the Wubi and US layouts are the
        // installable ones the click can offer.
        FakeImePlatform ime({pinyin}, "py", {wubi, us});
        Services services{desk.messages,  desk.random, desk.timers, ime,        desk.fileDialog,
                          desk.documents, {},          {},          desk.beeper};
        // One scripted answer for the one question the click is expected to ask.
        desk.messages.answers = {added};
        Form1 form(services);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        clickLesson(form, lesson);

        QCOMPARE(desk.messages.asked.size(), 1u);
        QVERIFY(qs(desk.messages.asked[0].text).contains(offered));
        const std::string layout = lesson == 0 ? us.id : wubi.id;
        // Accepting makes the lesson's layout the last activation; declining must leave some other
        // layout there.
        QCOMPARE(ime.activations.back() == layout, added);
        QStringList combo;
        for (int i = 0; i < child<QComboBox>(form, "Combo1")->count(); ++i)
            combo << child<QComboBox>(form, "Combo1")->itemText(i);
        QStringList expected{"拼音"};
        if (added)
            expected << (lesson == 0 ? "english(american)" : "极点五笔 86");
        QCOMPARE(combo, expected);
        QCOMPARE(desk.messages.shown, message.isEmpty()
                                          ? std::vector<std::string>{}
                                          : std::vector<std::string>{message.toStdString()});
        QCOMPARE(QApplication::focusWidget(), child(form, kInputs[lesson]));
    }

    void stopwatchShowsMinutesAndSeconds() {
        FakeDesktop desk;
        Form1 form(desk.services);
        // Construction creates the stopwatch last, so the final entry in created is the timer this
        // test drives.
        ManualTimer *timer4 = desk.timers.created.back();
        // A tick before any lesson must change nothing, since the stopwatch only counts after a
        // lesson is chosen.
        timer4->fire(); // stopped before the first lesson
        QCOMPARE(caption(form, "Label44"), QStringLiteral("0"));
        clickLesson(form, 0);
        for (int i = 0; i < 59; ++i)
            timer4->fire();
        // 59 ticks give 0 minutes 59 seconds; the 60th tick below rolls over to 1/0.
        QCOMPARE(caption(form, "Label43") + "/" + caption(form, "Label44"), QStringLiteral("0/59"));
        timer4->fire();
        QCOMPARE(caption(form, "Label43") + "/" + caption(form, "Label44"), QStringLiteral("1/0"));
        clickLesson(form, 0);
        // Choosing a lesson again restarts the clock: minutes go blank and seconds return to 0.
        QCOMPARE(caption(form, "Label43") + "/" + caption(form, "Label44"), QStringLiteral("/0"));
    }

    void lettersTypedInTheBox() {
        FakeDesktop desk;
        Form1 form(desk.services);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        clickLesson(form, 0);
        auto *box = child<InputBox>(form, "Text12");
        // The first draw keeps A as the next target. The second lies just above 2/25, so the
        // following target is C, as checked below.
        desk.random.queue = {0.0, 2 / 25.0 + 1e-9};
        QTest::keyClick(box, Qt::Key_A);            // right: A again
        QTest::keyClicks(box, QStringLiteral("a")); // lower case: right, then C
        QCOMPARE(child<QLineEdit>(form, "Text5")->text(), QStringLiteral("C"));
        QTest::keyClick(box, Qt::Key_F1);
        QTest::keyClicks(box, QStringLiteral("x"));
        // Four keystrokes (A, a, F1, x): the two letters were right, F1 and the wrong x are
        // errors, so accuracy is 2/4 = 50.
        QCOMPARE(panel(form).mid(0, 4), (QStringList{"4", "2", "2", "50"}));
        // Emptied on key-down, so only the last key's character is left.
        QCOMPARE(box->text(), QStringLiteral("x"));
    }

    void mnemonicAndRadicalsThroughTheirBoxes() {
        FakeDesktop desk;
        Form1 form(desk.services);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        clickLesson(form, 1);
        // One scripted draw for the target that follows the A keystroke; the mnemonic box then
        // shows the verse this test expects.
        desk.random.queue = {1 / 25.0 + 1e-9};
        QTest::keyClick(child(form, "Text13"), Qt::Key_A);
        QCOMPARE(child<QPlainTextEdit>(form, "Text1")->toPlainText(),
                 QStringLiteral("子耳了也框向上"));
        QTest::keyClick(child(form, "Text13"), Qt::Key_F1);
        QVERIFY(shown(form, "Picture17"));

        clickLesson(form, 2);
        QVERIFY(!shown(form, "Picture17"));
        // The F1 toggle is the window's: still on from the mnemonic lesson, so
        // the first F1 here only turns it off.
        QTest::keyClick(child(form, "Text14"), Qt::Key_F1);
        QVERIFY(!shown(form, "Text2"));
        QTest::keyClick(child(form, "Text14"), Qt::Key_F1);
        QVERIFY(shown(form, "Picture17"));
        QVERIFY(shown(form, "Text2"));
        QCOMPARE(child<QLineEdit>(form, "Text2")->text(), QStringLiteral("工戈草头右框七　Ａ"));
        // Neither F1 press in the radicals lesson counts as a keystroke: the counts stay zero and
        // accuracy keeps its start value of 100.
        QCOMPARE(panel(form).mid(0, 4), (QStringList{"0", "0", "0", "100"}));
        // A zone click keeps the focus in the lesson's box.
        QTest::mouseClick(child(form, "Option4"), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), child(form, "Text14"));
    }

    void colourBoxesColourBothDisplayBoxes() {
        FakeDesktop desk;
        Form1 form(desk.services);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // Black box, then red box. Both display boxes must take the colours, even with no lesson
        // shown yet.
        QTest::mouseClick(child(form, "Picture9"), Qt::LeftButton);
        QTest::mouseClick(child(form, "Picture5"), Qt::LeftButton);
        for (const char *box : {"Text1", "Text5"}) {
            // The black box applies the menu-text colour, the red one 0x000249F0.
            QCOMPARE(child(form, box)->palette().color(QPalette::Base),
                     QApplication::palette().color(QPalette::WindowText));
            QCOMPARE(child(form, box)->palette().color(QPalette::Text), QColor(0xF0, 0x49, 0x02));
        }
        // Level 1 shows Picture11, which the radicals lesson hides again below.
        clickLesson(form, 3);
        QTest::mouseClick(child(form, "Picture11"), Qt::LeftButton);
        QCOMPARE(child(form, "Text5")->palette().color(QPalette::Base), QColor(0xE0, 0x22, 0x02));
        // Choosing a colour must return the focus to the lesson's box.
        QCOMPARE(QApplication::focusWidget(), child(form, "Text4"));
        clickLesson(form, 2);
        QVERIFY(!shown(form, "Picture11"));
    }

    void labelPressedAndReleasedOutsideKeepsThePressedColour() {
        FakeDesktop desk;
        Form1 form(desk.services);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        clickLesson(form, 1);
        QWidget *label = child(form, "Label9");
        QTest::mousePress(label, Qt::LeftButton);
        // A release outside the label is not a click: the lesson does not start (Text13 stays
        // empty), yet the label keeps its pressed colour.
        QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(-50, -50));
        QCOMPARE(background(form, "Label9"), QColor(0xF0, 0x49, 0x02));
        QCOMPARE(child<QLineEdit>(form, "Text13")->text(), QString());
        // No active lesson: the keyboard button gives no focus back.
        child(form, "Label36")->setFocus();
        // Two clicks show and then hide the keyboard picture. With no lesson started, neither may
        // move the focus into Text13.
        QTest::mouseClick(child(form, "Command1"), Qt::LeftButton);
        QTest::mouseClick(child(form, "Command1"), Qt::LeftButton);
        QVERIFY(QApplication::focusWidget() != child(form, "Text13"));
    }

    void keyboardPictureAndTutorial() {
        QTemporaryDir dir;
        FakeDesktop desk;
        // An empty temporary folder, so both the keyboard picture and the tutorial files are
        // missing unless created below.
        desk.services.appFolder = dir.path();
        Form1 form(desk.services);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        clickLesson(form, 0);
        auto *command1 = child<QPushButton>(form, "Command1");
        QTest::mouseClick(command1, Qt::LeftButton);
        QVERIFY(shown(form, "Picture1"));
        QCOMPARE(command1->text(), QStringLiteral("隐　藏"));
        // This folder has no pictures.
        const std::string noChart = "无法显示键盘图：文件 zgzo86.gif 缺失或已损坏。";
        // The click still shows the picture control and toggles the caption, then reports the
        // missing chart as its last message.
        QCOMPARE(desk.messages.shown.back(), noChart);
        QTest::mouseClick(command1, Qt::LeftButton);
        QVERIFY(!shown(form, "Picture1"));
        QCOMPARE(command1->text(), QStringLiteral("键盘图"));
        // Hiding the picture hands the focus back to the letters lesson's box.
        QCOMPARE(QApplication::focusWidget(), child(form, "Text12"));

        // The HTML tutorial, also beside a CHM copy; what the viewer makes of
        // the file is not the window's concern.
        QFile chm(dir.filePath("wb.chm"));
        QVERIFY(chm.open(QIODevice::WriteOnly));
        chm.close();
        QTest::mouseClick(child(form, "Command2"), Qt::LeftButton);
        // The HTML path is opened even though only the CHM file exists in the folder.
        QCOMPARE(desk.documents.opened, std::vector<QString>{dir.filePath("wb.html")});
        // The English switch and the missing chart, nothing from the tutorial.
        QCOMPARE(desk.messages.shown.size(), size_t(2));
        QCOMPARE(desk.messages.shown.back(), noChart);
        // Opening the tutorial leaves the focus in the lesson's box.
        QCOMPARE(QApplication::focusWidget(), child(form, "Text12"));
    }
};

QTEST_MAIN(Form1Test)
#include "Form1Test.moc"
