// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/Controls.h"
#include "ui/services/DesktopServices.h"
#include "ui/controls/Fonts.h"
#include "ui/controls/Twips.h"
#include "ui/controls/VbColor.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace wubi;

// Checks the widget helpers that forms are built from: layout rows turned into named, placed
// controls, a form-level key preview, click and press watchers, setters that act only on change,
// option selection, stored colours and fonts, file filters, program message boxes and timers.
// Tests share state only through the application. The cleanup step after each test fails if any
// top-level window is still visible, so every test must destroy what it shows. Modal dialogs are
// driven by a zero-delay single-shot timer, which fires inside the dialog's own event loop, reads
// the box and answers it.
class ControlsTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() {
        // Deferred deletes are delivered first, so windows scheduled with deleteLater are gone
        // before the visibility check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    }

    void keyPreviewSeesEachKeyOnceBeforeTheFocusedControl() {
        QWidget form;
        // Each row holds a name, a kind, then x, y, width and height in twips. The two boxes sit
        // one above the other.
        const ControlSpec rows[] = {{"Text1", ControlKind::LineEdit, 0, 0, 1500, 300},
                                    {"Text2", ControlKind::LineEdit, 0, 400, 1500, 300}};
        const Controls built = buildControls(&form, rows);
        auto *first = built.get<QLineEdit>("Text1");
        auto *second = built.get<QLineEdit>("Text2");
        QStringList log;
        connect(second, &QLineEdit::textChanged, [&](const QString &t) { log << "Text2:" + t; });
        // The handler sees each key before the control does. Returning true keeps the key from the
        // control, so B is logged by the form but never typed into Text2.
        KeyPreview preview(&form, [&](QKeyEvent &key) {
            log << "form:" + QKeySequence(key.key()).toString();
            return key.key() == Qt::Key_B; // the form keeps B to itself
        });
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        second->setFocus();

        QTest::keyClick(second, Qt::Key_A);
        QTest::keyClick(second, Qt::Key_B);
        // F1 is not used by a text box, so it travels on to the form: still one preview.
        QTest::keyClick(second, Qt::Key_F1);
        // The order shows the preview running first. A is previewed and then typed, which is
        // logged as Text2:a. B is previewed and swallowed. F1 is previewed only once, even though
        // the line edit passes it on to the form.
        QCOMPARE(log, (QStringList{"form:A", "Text2:a", "form:B", "form:F1"}));
        // Only Text2 had the focus, so nothing reached Text1.
        QVERIFY(first->text().isEmpty());

        // A held key repeats as presses without releases between them, each
        // one a key of its own even when it reuses the last event's address.
        log.clear();
        for (int i = 0; i < 3; ++i) {
            // The last argument marks the event as an autorepeat. Each event is built on the stack
            // inside the loop.
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(second, &repeat);
        }
        QCOMPARE(log, (QStringList{"form:F1", "form:F1", "form:F1"}));

        // Keys sent straight to a control that does not have the focus.
        log.clear();
        // With no control focused, keys sent straight to a widget of the form, or to the form
        // itself, are still previewed once each.
        form.clearFocus();
        second->clearFocus();
        QTest::keyClick(first, Qt::Key_F1);
        QTest::keyClick(&form, Qt::Key_F2);
        QCOMPARE(log, (QStringList{"form:F1", "form:F2"}));
    }

    // A layout row gives the control its name, place, font, colours, caption,
    // tooltip and flags; a child row lands inside its parent.
    void layoutRowsBuildNamedPlacedControls() {
        QWidget form;
        const ControlSpec rows[] = {
            {"Frame1", ControlKind::Frame, 1440, 1440, 2880, 1440},
            {"Label3", ControlKind::Label, 144, 144, 1440, 288, {"宋体", 12, true}, 0x000000FF,
             0x0000FF00, "词组", "提示", Centred | Hidden, "Frame1"},
            {"Text1", ControlKind::PlainText, 0, 2880, 1440, 720, {}, kNoColour, kNoColour, "x",
             {}, ReadOnly | NoFocus},
        };
        const Controls c = buildControls(&form, rows);
        auto *label = c.get<QLabel>("Label3");
        // The trailing Frame1 names the parent row, so the label is a child of the frame and its
        // geometry is relative to it.
        QCOMPARE(label->parentWidget(), c["Frame1"]);
        QCOMPARE(label->geometry(), twips::rect(144, 144, 1440, 288));
        QCOMPARE(label->text(), QStringLiteral("词组"));
        QCOMPARE(label->toolTip(), QStringLiteral("提示"));
        // The Centred flag becomes Qt::AlignCenter.
        QCOMPARE(label->alignment(), Qt::AlignCenter);
        QVERIFY(label->font().bold());
        // Stored colours are 0x00BBGGRR, so the text is red and the background green.
        QCOMPARE(label->palette().color(QPalette::WindowText), vbColor(0x000000FF));
        QCOMPARE(label->palette().color(QPalette::Window), vbColor(0x0000FF00));
        // Hidden keeps the label invisible even relative to its own form.
        QVERIFY(!label->isVisibleTo(&form));
        auto *text = c.get<QPlainTextEdit>("Text1");
        QVERIFY(text->isReadOnly());
        QCOMPARE(text->focusPolicy(), Qt::NoFocus);
        // An unknown name gives nullptr rather than failing.
        QCOMPARE(c["Nothing"], nullptr);
    }

    // Setters leave an unchanged widget alone (no palette or text event), so a
    // window may render its whole state after every event.
    void settersTouchOnlyWhatChanges() {
        QLabel label;
        QLineEdit box;
        // The colour is set before the filter is installed, so setting it again later is a repeat
        // of the same value.
        setBackColor(&label, 0x00C0E0FF);
        setCaption(&label, QStringLiteral("0"));
        int paletteChanges = 0;
        QSignalSpy edits(&box, &QLineEdit::textChanged);
        struct Counter : QObject {
            int *count;
            // Counts palette events and returns false so every event still reaches the label.
            bool eventFilter(QObject *, QEvent *e) override {
                if (e->type() == QEvent::PaletteChange)
                    ++*count;
                return false;
            }
        } counter;
        counter.count = &paletteChanges;
        label.installEventFilter(&counter);
        setBackColor(&label, 0x00C0E0FF);
        QCOMPARE(paletteChanges, 0);
        setForeColor(&label, 0x000000FF);
        setForeColor(&label, 0x000000FF);
        // The first foreground change raises one palette event; the identical second call raises
        // none.
        QCOMPARE(paletteChanges, 1);
        setBoxText(&box, QStringLiteral("a"));
        setBoxText(&box, QStringLiteral("a"));
        // Setting the same text twice emits textChanged only once.
        QCOMPARE(edits.count(), 1);
    }

    // Clicks on a text box land on its viewport; a press and release outside
    // is no click.
    void clickWatchersSeeScrollAreasAndIgnoreReleasesOutside() {
        QWidget form;
        form.resize(400, 300);
        auto *text = new QPlainTextEdit(&form);
        text->setGeometry(0, 0, 200, 100);
        auto *label = new QLabel(&form);
        label->setGeometry(0, 150, 100, 50);
        QStringList log;
        onClick(text, [&] { log << "text"; });
        onClick(label, [&] { log << "label"; });
        onPress(label, [&] { log << "press"; });
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The click is sent to the viewport, yet it reaches the watcher registered on the text
        // box.
        QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mousePress(label, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(150, 10)); // outside
        // The click on the label logs press and then label. The press followed by a release at x
        // 150, outside the label's 100-pixel width, logs press alone.
        QCOMPARE(log, (QStringList{"text", "press", "label", "press"}));
    }

    void keyPreviewIgnoresOtherWindows() {
        QWidget form, other;
        auto *box = new QLineEdit(&other);
        int seen = 0;
        // The comma expression counts the key and then yields false, so a key seen here would
        // still reach its control.
        KeyPreview preview(&form, [&](QKeyEvent &) { return ++seen, false; });
        other.show();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A);
        // The key was typed in another window, so the preview on form never ran.
        QCOMPARE(seen, 0);
        QCOMPARE(box->text(), QStringLiteral("a"));
    }

    void selectingAnOptionFromTheProgramRunsItsClickHandling() {
        QWidget form;
        auto *option86 = new QRadioButton(&form);
        auto *option98 = new QRadioButton(&form);
        QStringList clicks;
        connect(option86, &QRadioButton::clicked, [&] { clicks << "86"; });
        connect(option98, &QRadioButton::clicked, [&] { clicks << "98"; });
        // Hidden and disabled buttons take no real clicks, yet selectOption still runs their
        // clicked handling.
        option98->hide(); // hidden option buttons, as the practice window has
        option86->setEnabled(false);

        selectOption(option98);
        selectOption(option86);
        selectOption(option86); // already selected: the handling runs again
        QCOMPARE(clicks, (QStringList{"98", "86", "86"}));
        // Radio buttons under one parent are auto-exclusive, so selecting 86 unchecks 98.
        QVERIFY(option86->isChecked());
        QVERIFY(!option98->isChecked());
    }

    void storedColours() {
        // Each palette role gets a distinct colour, so every system colour index below can be
        // matched to one role.
        QPalette pal;
        pal.setColor(QPalette::Base, QColor(1, 2, 3));
        pal.setColor(QPalette::WindowText, QColor(4, 5, 6));
        pal.setColor(QPalette::Text, QColor(7, 8, 9));
        pal.setColor(QPalette::Highlight, QColor(10, 11, 12));
        pal.setColor(QPalette::HighlightedText, QColor(13, 14, 15));
        pal.setColor(QPalette::Button, QColor(16, 17, 18));
        pal.setColor(QPalette::ButtonText, QColor(19, 20, 21));
        // The application palette is restored at the end so later tests see the original colours.
        const QPalette saved = QApplication::palette();
        QApplication::setPalette(pal);
        const struct {
            std::uint32_t stored;
            QColor expected;
        } cases[] = {
            {0x000000FF, QColor(0xFF, 0, 0)}, // 0x00BBGGRR: red is the low byte
            {0x00C0E0FF, QColor(0xFF, 0xE0, 0xC0)}, {0x00FF0000, QColor(0, 0, 0xFF)},
            {0x80000005, QColor(1, 2, 3)},    // window background
            {0x80000007, QColor(4, 5, 6)},    // menu text
            {0x80000008, QColor(7, 8, 9)},    // window text
            {0x8000000D, QColor(10, 11, 12)}, // highlight
            {0x8000000E, QColor(13, 14, 15)}, // highlighted text
            {0x8000000F, QColor(16, 17, 18)}, // button face
            {0x80000012, QColor(19, 20, 21)}, // button text
        };
        for (const auto &c : cases)
            QCOMPARE(vbColor(c.stored), c.expected);
        // Only validity is checked for this index, since its colour does not come from the palette
        // set above.
        QVERIFY(vbColor(0x80000001).isValid()); // the desktop: a fixed colour
        QApplication::setPalette(saved);
    }

    void chineseFamiliesResolveToInstalledChineseFonts() {
        for (const char *family : {"宋体", "黑体", "隶书"}) {
            // Whatever family the font database settles on must list Simplified Chinese among its
            // writing systems. The failure message shows the mapping.
            const QFont font = vbFont(QString::fromUtf8(family), 12);
            const QString resolved = QFontInfo(font).family();
            QVERIFY2(
                QFontDatabase::writingSystems(resolved).contains(QFontDatabase::SimplifiedChinese),
                qPrintable(QString::fromUtf8(family) + " -> " + resolved));
        }
    }

    void storedFileFiltersBecomeQtFilters() {
        // Pipe-separated description and pattern pairs become description (pattern) joined by ;;.
        // The description's own parenthesised part gets a space, and *.* becomes *.
        QCOMPARE(qtFileFilter(QStringLiteral(
                     "textfiles(*.txt)|*.txt|batch files(*.bat)|*.bat|all files(*.*)|*.*")),
                 QStringLiteral("textfiles (*.txt);;batch files (*.bat);;all files (*)"));
        // A filter with no pipe passes through unchanged.
        QCOMPARE(qtFileFilter(QStringLiteral("Texts (*.txt)")), QStringLiteral("Texts (*.txt)"));
        // Semicolon-separated patterns become space-separated inside one pair of brackets.
        QCOMPARE(qtFileFilter(QStringLiteral("pictures|*.jpg;*.gif")),
                 QStringLiteral("pictures (*.jpg *.gif)"));
    }

    void messageBoxesCarryTheProgramTitleAndOnlyOk() {
        QString title, text;
        QList<QAbstractButton *> buttons;
        // The zero timer fires inside the message box's modal loop. It records the box and clicks
        // OK, which lets showMessage below return.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            buttons = box->buttons();
            box->button(QMessageBox::Ok)->click();
        });
        MessageBoxSink().showMessage("找不到五笔输入法");
        QCOMPARE(title, QStringLiteral("翎川五笔高手速成5.0"));
        QCOMPARE(text, QStringLiteral("找不到五笔输入法"));
        // Only an OK button is offered.
        QCOMPARE(buttons.size(), 1);
    }

    // A question: the program's title, its two buttons in order; Enter takes
    // the first, Escape the second.
    void questionsAnswerWithTheirTwoButtons_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("Enter") << int(Qt::Key_Return) << true;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
    }
    void questionsAnswerWithTheirTwoButtons() {
        QFETCH(int, key);
        QFETCH(bool, accepted);
        QString title, text;
        QStringList captions;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            for (QAbstractButton *b : box->buttons())
                captions << b->text();
            // The key is pressed only after the captions are read, because the box closes on it.
            QTest::keyClick(box, Qt::Key(key));
        });
        // ask returns true when the first button is chosen, here by Enter.
        QCOMPARE(MessageBoxSink().ask("要添加吗？", "添加", "取消"), accepted);
        QCOMPARE(title, QStringLiteral("翎川五笔高手速成5.0"));
        QCOMPARE(text, QStringLiteral("要添加吗？"));
        QCOMPARE(captions, (QStringList{"添加", "取消"}));
    }

    void qtTimersTickUntilStopped() {
        QtTimerFactory factory;
        auto timer = factory.createTimer();
        int ticks = 0;
        // The handler captures timer by reference so it can change its own interval while ticking.
        timer->onTimeout = [&] {
            if (++ticks == 2)
                timer->setInterval(0); // a handler may stop its own timer
        };
        timer->setInterval(5);
        QCOMPARE(timer->interval(), 5);
        // QTRY_COMPARE spins the event loop until the timer has ticked twice.
        QTRY_COMPARE(ticks, 2);
        QCOMPARE(timer->interval(), 0);
        // A timer of the same interval started after the stop ticks three times
        // at least: the stopped one, had it gone on, would have ticked by then.
        auto witness = factory.createTimer();
        int witnessed = 0;
        witness->onTimeout = [&] { ++witnessed; };
        witness->setInterval(5);
        // Both timers share the 5 ms interval, so three witness ticks give the stopped timer time
        // for more ticks than the two it made.
        QTRY_VERIFY(witnessed >= 3);
        QCOMPARE(ticks, 2);
    }
};

// QTEST_MAIN creates the QApplication that widgets need, then runs the private slots in order,
// calling cleanup after each.
QTEST_MAIN(ControlsTest)
#include "ControlsTest.moc"
