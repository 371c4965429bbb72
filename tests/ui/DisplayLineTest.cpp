// SPDX-License-Identifier: GPL-3.0-or-later
// The big-text box and the panel-caching style draw what the plain line edit
// and the plain style draw, from kept pictures, on the offscreen platform.

#include "ui/controls/DisplayLine.h"
#include "ui/controls/PanelStyle.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QScreen>
#include <QtTest>

using namespace wubi;

namespace {

// The ink of the text: the rectangle of pixels that differ from the panel's inside.
QRect inkRect(const QImage &image, QRgb inside) {
    QRect ink;
    for (int y = 8; y < image.height() - 8; ++y)
        for (int x = 8; x < image.width() - 8; ++x)
            if (image.pixel(x, y) != inside)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// The largest difference of any colour channel over two images of one size.
int largestDifference(const QImage &a, const QImage &b) {
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

struct PaintCounter : QObject {
    explicit PaintCounter(QWidget *w) { w->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *e) override {
        count += e->type() == QEvent::Paint;
        return false;
    }
    int count = 0;
};

void setUp(QLineEdit &box, const QString &text) {
    QFont font = box.font();
    font.setPointSizeF(80);
    font.setBold(true);
    box.setFont(font);
    box.setAlignment(Qt::AlignCenter);
    box.setReadOnly(true);
    QPalette pal = box.palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::blue);
    box.setPalette(pal);
    box.resize(470, 136);
    box.setText(text);
}

} // namespace

class DisplayLineTest : public QObject {
    Q_OBJECT

private slots:
    void textLiesWhereALineEditPutsIt_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("letter") << QStringLiteral("A");
        QTest::newRow("narrow letter") << QStringLiteral("I");
        QTest::newRow("character") << QStringLiteral("藏");
        QTest::newRow("phrase") << QStringLiteral("中华人民");
    }
    void textLiesWhereALineEditPutsIt() {
        QFETCH(QString, text);
        QLineEdit plain;
        DisplayLine display;
        setUp(plain, text);
        setUp(display, text);
        const QRect expected = inkRect(plain.grab().toImage(), qRgb(255, 255, 255));
        const QRect drawn = inkRect(display.grab().toImage(), qRgb(255, 255, 255));
        QVERIFY(!expected.isEmpty());
        // The same glyphs at the same place; a pixel of rounding either way.
        QVERIFY2(std::abs(drawn.left() - expected.left()) <= 1 &&
                     std::abs(drawn.top() - expected.top()) <= 1 &&
                     std::abs(drawn.width() - expected.width()) <= 2 &&
                     std::abs(drawn.height() - expected.height()) <= 2,
                 qPrintable(QStringLiteral("line edit %1,%2 %3x%4, display %5,%6 %7x%8")
                                .arg(expected.x()).arg(expected.y()).arg(expected.width())
                                .arg(expected.height()).arg(drawn.x()).arg(drawn.y())
                                .arg(drawn.width()).arg(drawn.height())));
        QCOMPARE(display.text(), text);
    }

    void aNewTextRepaintsTheBoxAndAKeptOneIsNotDrawnAgain() {
        DisplayLine display;
        setUp(display, QStringLiteral("A"));
        display.show();
        QVERIFY(QTest::qWaitForWindowExposed(&display));
        const QImage a = display.grab().toImage();
        const int drawnForA = display.picturesDrawn();

        // The line edit shows no echo, so only the box itself can ask for the
        // repaint (grab() would paint anyway: count what reaches the screen).
        PaintCounter paints(&display);
        display.setText(QStringLiteral("T"));
        QTRY_COMPARE(paints.count, 1);
        QVERIFY(display.grab().toImage() != a);
        display.setText(QStringLiteral("A"));
        QCOMPARE(display.grab().toImage(), a);
        QCOMPARE(display.picturesDrawn(), drawnForA + 1); // T only

        // Another colour is another picture.
        QPalette pal = display.palette();
        pal.setColor(QPalette::Text, Qt::red);
        display.setPalette(pal);
        QVERIFY(display.grab().toImage() != a);
        QCOMPARE(display.picturesDrawn(), drawnForA + 2);
    }

    void onlyTheTextsPlacesAreRepaintedAndNothingStaleRemains() {
        DisplayLine display;
        setUp(display, QStringLiteral("A"));
        display.show();
        QVERIFY(QTest::qWaitForWindowExposed(&display));
        PaintCounter paints(&display);
        // Wider, narrower, taller, gone, back: what the screen shows after
        // each is what a whole repaint draws.
        for (const QString &text : {QStringLiteral("WWW"), QStringLiteral("I"), QStringLiteral("藏"),
                                    QString(), QStringLiteral("g")}) {
            const int before = paints.count;
            display.setText(text);
            QTRY_VERIFY(paints.count > before);
            const QImage onScreen = display.screen()->grabWindow(display.winId()).toImage();
            QCOMPARE(onScreen.convertToFormat(QImage::Format_RGB32),
                     display.grab().toImage().convertToFormat(QImage::Format_RGB32));
        }
    }

    // A screen reader meets static text that reads the target, not a
    // password field with no text, and reads each new target. (Whether the
    // change is announced needs a platform with accessibility: the AT-SPI
    // end-to-end test reads it.)
    void readsAsStaticTextOfTheTarget() {
        DisplayLine box;
        setUp(box, QStringLiteral("有"));
        box.show();
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(&box);
        QVERIFY(reader);
        QCOMPARE(reader->role(), QAccessible::StaticText);
        QVERIFY(!reader->state().passwordEdit);
        QVERIFY(!reader->state().editable);
        QCOMPARE(reader->text(QAccessible::Name), QStringLiteral("有"));
        QAccessibleTextInterface *text = reader->textInterface();
        QVERIFY(text);
        QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("有"));

        box.setText(QStringLiteral("翎川"));
        QCOMPARE(reader->text(QAccessible::Name), QStringLiteral("翎川"));
        QCOMPARE(text->text(0, -1), QStringLiteral("翎川"));
        QCOMPARE(text->text(1, 2), QStringLiteral("川"));
    }

    void panelsMatchThePlainStyle_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("focus");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("article cell") << QSize(24, 24) << false << true;
        QTest::newRow("input box, focused") << QSize(113, 41) << true << true;
        QTest::newRow("target box") << QSize(473, 137) << false << true;
        QTest::newRow("disabled") << QSize(60, 30) << false << false;
        QTest::newRow("smaller than a tile") << QSize(10, 10) << false << true;
    }
    void panelsMatchThePlainStyle() {
        QFETCH(QSize, size);
        QFETCH(bool, focus);
        QFETCH(bool, enabled);
        QWidget window;
        window.resize(size + QSize(20, 20));
        QLineEdit plain(&window), cached(&window);
        cached.setStyle(panelCachingStyle());
        for (QLineEdit *box : {&plain, &cached}) {
            box->setGeometry(QRect(QPoint(10, 10), size));
            box->setEnabled(enabled);
            if (!focus) // else the first box takes the focus when the window shows
                box->setFocusPolicy(Qt::NoFocus);
            QPalette pal = box->palette();
            pal.setColor(QPalette::Base, QColor(0xC0, 0xFF, 0xC0));
            box->setPalette(pal);
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (focus) {
            QApplication::setActiveWindow(&window);
            plain.setFocus();
        }
        const QImage expected = plain.grab().toImage();
        if (focus)
            cached.setFocus();
        const QImage drawn = cached.grab().toImage();
        QCOMPARE(drawn.size(), expected.size());
        // Antialiased corners laid on a transparent picture first may round
        // a step apart; an edge or an inside drawn wrong is far more.
        QVERIFY2(largestDifference(drawn, expected) <= 2,
                 qPrintable(QString::number(largestDifference(drawn, expected))));
    }
};

QTEST_MAIN(DisplayLineTest)
#include "DisplayLineTest.moc"
