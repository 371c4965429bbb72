#include "ui/controls/Controls.h"
#include "ui/services/DesktopServices.h"
#include "ui/controls/Fonts.h"
#include "ui/controls/VbColor.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace wubi;

class ControlsTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    }

    void keyPreviewSeesEachKeyOnceBeforeTheFocusedControl() {
        QWidget form;
        auto *first = makeControl<QLineEdit>(&form, QStringLiteral("Text1"), 0, 0, 1500, 300);
        auto *second = makeControl<QLineEdit>(&form, QStringLiteral("Text2"), 0, 400, 1500, 300);
        QStringList log;
        connect(second, &QLineEdit::textChanged, [&](const QString &t) { log << "Text2:" + t; });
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
        QCOMPARE(log, (QStringList{"form:A", "Text2:a", "form:B", "form:F1"}));
        QVERIFY(first->text().isEmpty());

        // Keys sent straight to a control that does not have the focus.
        log.clear();
        form.clearFocus();
        second->clearFocus();
        QTest::keyClick(first, Qt::Key_F1);
        QTest::keyClick(&form, Qt::Key_F2);
        QCOMPARE(log, (QStringList{"form:F1", "form:F2"}));
    }

    void keyPreviewIgnoresOtherWindows() {
        QWidget form, other;
        auto *box = new QLineEdit(&other);
        int seen = 0;
        KeyPreview preview(&form, [&](QKeyEvent &) { return ++seen, false; });
        other.show();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A);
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
        option98->hide(); // hidden option buttons, as the practice window has
        option86->setEnabled(false);

        selectOption(option98);
        selectOption(option86);
        selectOption(option86); // already selected: the handling runs again
        QCOMPARE(clicks, (QStringList{"98", "86", "86"}));
        QVERIFY(option86->isChecked());
        QVERIFY(!option98->isChecked());
    }

    void storedColours() {
        QPalette pal;
        pal.setColor(QPalette::Base, QColor(1, 2, 3));
        pal.setColor(QPalette::WindowText, QColor(4, 5, 6));
        pal.setColor(QPalette::Text, QColor(7, 8, 9));
        pal.setColor(QPalette::Highlight, QColor(10, 11, 12));
        pal.setColor(QPalette::HighlightedText, QColor(13, 14, 15));
        pal.setColor(QPalette::Button, QColor(16, 17, 18));
        pal.setColor(QPalette::ButtonText, QColor(19, 20, 21));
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
        QVERIFY(vbColor(0x80000001).isValid()); // the desktop: a fixed colour
        QApplication::setPalette(saved);
    }

    void chineseFamiliesResolveToInstalledChineseFonts() {
        for (const char *family : {"宋体", "黑体", "隶书"}) {
            const QFont font = vbFont(QString::fromUtf8(family), 12);
            const QString resolved = QFontInfo(font).family();
            QVERIFY2(
                QFontDatabase::writingSystems(resolved).contains(QFontDatabase::SimplifiedChinese),
                qPrintable(QString::fromUtf8(family) + " -> " + resolved));
        }
    }

    void storedFileFiltersBecomeQtFilters() {
        QCOMPARE(qtFileFilter(QStringLiteral(
                     "textfiles(*.txt)|*.txt|batch files(*.bat)|*.bat|all files(*.*)|*.*")),
                 QStringLiteral("textfiles (*.txt);;batch files (*.bat);;all files (*)"));
        QCOMPARE(qtFileFilter(QStringLiteral("Texts (*.txt)")), QStringLiteral("Texts (*.txt)"));
        QCOMPARE(qtFileFilter(QStringLiteral("pictures|*.jpg;*.gif")),
                 QStringLiteral("pictures (*.jpg *.gif)"));
    }

    void messageBoxesCarryTheProgramTitleAndOnlyOk() {
        QString title, text;
        QList<QAbstractButton *> buttons;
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
        QCOMPARE(buttons.size(), 1);
    }

    void qtTimersTickUntilStopped() {
        QtTimerFactory factory;
        auto timer = factory.createTimer();
        int ticks = 0;
        timer->onTimeout = [&] {
            if (++ticks == 2)
                timer->setInterval(0); // a handler may stop its own timer
        };
        timer->setInterval(5);
        QCOMPARE(timer->interval(), 5);
        QTRY_COMPARE(ticks, 2);
        QCOMPARE(timer->interval(), 0);
        QTest::qWait(30);
        QCOMPARE(ticks, 2);
    }
};

QTEST_MAIN(ControlsTest)
#include "ControlsTest.moc"
