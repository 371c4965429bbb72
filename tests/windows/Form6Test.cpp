// SPDX-License-Identifier: GPL-3.0-or-later
// The fingering practice window driven as the learner drives it, on the
// offscreen platform.

#include "windows/Form6.h"
#include "support/qt/FakeServices.h"
#include "ui/controls/Twips.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace wubi;
using namespace wubi::testing;

class Form6Test : public QObject {
    Q_OBJECT

    const QString appDir_ = qEnvironmentVariable("WUBI_APP_DIR");

    template <class W = QWidget> static W *child(QWidget &w, const QString &name) {
        W *found = w.findChild<W *>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }
    static QLabel *tile(QWidget &w, char letter) {
        return child<QLabel>(w, QStringLiteral("Label1(%1)").arg(letter - 'A'));
    }
    // The letters whose tiles show.
    static QString shownTiles(QWidget &w) {
        QString letters;
        for (char c = 'A'; c <= 'Z'; ++c)
            if (tile(w, c)->isVisibleTo(&w))
                letters += QLatin1Char(c);
        return letters;
    }
    static QImage animation(QWidget &w) {
        return child<QLabel>(w, "ShockwaveFlash1")->pixmap().toImage();
    }
    // Frame n of the animation file the window reads at its scale, read on its own.
    QImage animationFrame(const QWidget &w, int n) {
        QMovie movie(appDir_ + (w.devicePixelRatioF() > 1 ? "/zf@2x.gif" : "/zf.gif"));
        movie.setCacheMode(QMovie::CacheAll);
        if (!movie.jumpToFrame(n))
            return {};
        return movie.currentImage();
    }
    static void showAndWait(QWidget &form) {
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
    }
    // The window shown as the menu opens it, reading its pictures from `folder`.
    struct Shown {
        explicit Shown(const QString &folder) : form(reading(desk, folder)) { showAndWait(form); }
        FakeDesktop desk;
        Form6 form;

    private:
        static Services &reading(FakeDesktop &desk, const QString &folder) {
            desk.services.appFolder = folder;
            return desk.services;
        }
    };

private slots:
    void cleanup() { QCOMPARE(QApplication::topLevelWidgets().size(), 0); }

    // Tiles sit on their keys (rows of 570 twips steps), whatever their index.
    void tilesSitOnTheirKeys_data() {
        QTest::addColumn<char>("letter");
        QTest::addColumn<QRect>("place");
        QTest::newRow("A") << 'A' << twips::rect(1680, 1320, 375, 495);
        QTest::newRow("Q") << 'Q' << twips::rect(1530, 720, 375, 495);
        QTest::newRow("P") << 'P' << twips::rect(1530 + 9 * 570, 720, 375, 495);
        QTest::newRow("L") << 'L' << twips::rect(1680 + 8 * 570, 1320, 375, 495);
        QTest::newRow("M") << 'M' << twips::rect(1950 + 6 * 570, 1920, 375, 495);
        QTest::newRow("Z") << 'Z' << twips::rect(1950, 1920, 375, 495);
    }
    void tilesSitOnTheirKeys() {
        QFETCH(char, letter);
        QFETCH(QRect, place);
        FakeDesktop desk;
        desk.services.appFolder = appDir_;
        Form6 form(desk.services);
        QLabel *t = tile(form, letter);
        QCOMPARE(t->geometry(), place);
        QCOMPARE(t->text(), QString(QLatin1Char(letter)));
        // On the keyboard picture, drawn above it.
        QVERIFY(child(form, "Image1")->geometry().contains(place));
        QVERIFY(!child<QLabel>(form, "Image1")->pixmap().isNull());
        QCOMPARE(shownTiles(form), QStringLiteral("A"));
    }

    void rightKeysMoveTheTileAndEveryOtherKeyBeeps() {
        Shown shown(appDir_);
        auto &[desk, form] = shown;
        auto *box = child<QLineEdit>(form, "Text1");
        QCOMPARE(QApplication::focusWidget(), box);
        // Input methods leave the box alone, so a Wubi engine left on does not
        // turn the letters into a composition (typed through real ones end to end).
        QVERIFY(!box->inputMethodQuery(Qt::ImEnabled).toBool());

        QTest::keyClick(box, Qt::Key_B); // not the target
        QCOMPARE(desk.beeper.beeps, 1);
        QCOMPARE(shownTiles(form), QStringLiteral("A"));
        QCOMPARE(box->text(), QStringLiteral("b"));

        desk.random.queue = {13.5 / 26}; // N
        QTest::keyClick(box, Qt::Key_A);
        QCOMPARE(shownTiles(form), QStringLiteral("N"));
        QCOMPARE(box->text(), QStringLiteral("a")); // emptied first: only this key
        QCOMPARE(desk.beeper.beeps, 1);

        // Shift goes down first and beeps; the shifted letter is still right.
        desk.random.queue = {13.5 / 26}; // N again: moves on to O
        QTest::keyClick(box, 'N', Qt::ShiftModifier);
        QCOMPARE(shownTiles(form), QStringLiteral("O"));
        QCOMPARE(box->text(), QStringLiteral("N"));
        QCOMPARE(desk.beeper.beeps, 2);

        // A held wrong key beeps at each repeat.
        for (int i = 0; i < 3; ++i) {
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "),
                             true);
            QApplication::sendEvent(box, &repeat);
        }
        QCOMPARE(desk.beeper.beeps, 5);

        // Keys reach the window wherever the focus is: the button never takes it.
        QTest::mouseClick(child(form, "Command1"), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), box);
    }

    void animationBlinksTheTargetsFrame() {
        FakeDesktop desk;
        desk.services.appFolder = appDir_;
        Form6 form(desk.services);
        ManualTimer *timer1 = desk.timers.created.back();
        QCOMPARE(timer1->interval(), 600);
        // Nothing is drawn while the window is not on screen.
        QVERIFY(animation(form).isNull());
        showAndWait(form);
        const QImage rest = animationFrame(form, 0);
        const QImage a = animationFrame(form, 1);
        const QImage n = animationFrame(form, 14);
        QVERIFY(!rest.isNull() && !a.isNull() && rest != a && a != n);
        // Drawn right after the window's first picture.
        QTRY_COMPARE(animation(form), rest);

        timer1->fire();
        QCOMPARE(animation(form), a);
        desk.random.queue = {13.5 / 26}; // N
        QTest::keyClick(child(form, "Text1"), Qt::Key_A);
        QCOMPARE(animation(form), a); // the new letter waits for its phase
        timer1->fire();
        QCOMPARE(animation(form), rest);
        timer1->fire();
        QCOMPARE(animation(form), n);
    }

    // Every letter's frame, in an order that jumps back and forth through the
    // file, is the file's own frame for that letter, and stays so when shown again.
    void everyLetterShowsItsOwnFrame() {
        Shown shown(appDir_);
        auto &[desk, form] = shown;
        ManualTimer *timer1 = desk.timers.created.back();
        QTRY_VERIFY(!animation(form).isNull());
        QCOMPARE(animation(form).deviceIndependentSize(),
                 QSizeF(animationFrame(form, 0).size()) / form.devicePixelRatioF());
        const QString order = QStringLiteral("ZAYBMNZQA");
        for (QChar letter : order) {
            const int index = letter.unicode() - 'A';
            desk.random.queue = {(index + 0.5) / 26};
            QTest::keyClick(child(form, "Text1"), char('a' + form.session().targetKey()));
            QCOMPARE(form.session().targetKey(), index);
            timer1->fire();
            if (form.session().view().animationFrame == 0)
                timer1->fire();
            QCOMPARE(animation(form), animationFrame(form, index + 1));
        }
    }

    void hideButtonHidesAndShowsTheAnimation() {
        Shown shown(appDir_);
        auto &[desk, form] = shown;
        ManualTimer *timer1 = desk.timers.created.back();
        auto *button = child<QPushButton>(form, "Command1");
        QWidget *area = child(form, "ShockwaveFlash1");
        QCOMPARE(button->text(), QStringLiteral("隐 藏"));

        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!area->isVisible());
        QCOMPARE(button->text(), QStringLiteral("显 示"));
        timer1->fire(); // the hidden animation still steps: A is next
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(area->isVisible());
        QCOMPARE(button->text(), QStringLiteral("隐 藏"));
        QTRY_COMPARE(animation(form), animationFrame(form, 1));
    }

    // A missing or broken animation leaves its area empty; the letters go on.
    void badAnimationFileLeavesTheAreaEmpty_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("broken") << QByteArray("GIF89a this is not a picture");
    }
    void badAnimationFileLeavesTheAreaEmpty() {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        if (!content.isEmpty()) {
            QFile gif(dir.filePath("zf.gif"));
            QVERIFY(gif.open(QIODevice::WriteOnly));
            gif.write(content);
        }
        Shown shown(dir.path());
        auto &[desk, form] = shown;
        // The learner is told once, when the picture is first due.
        QTRY_COMPARE(desk.messages.shown.size(), size_t(1));
        QVERIFY(QString::fromStdString(desk.messages.shown[0]).contains("zf.gif"));
        desk.timers.created.back()->fire();
        QVERIFY(animation(form).isNull());
        desk.random.queue = {0.5};
        QTest::keyClick(child(form, "Text1"), Qt::Key_A);
        QCOMPARE(shownTiles(form), QStringLiteral("N"));
        QCOMPARE(desk.beeper.beeps, 0);
        desk.timers.created.back()->fire();
        QTest::qWait(10);
        QCOMPARE(desk.messages.shown.size(), size_t(1));
    }

    // Clicking the animation sends the focus back to the focus box.
    void animationPassesTheFocusOn() {
        Shown shown(appDir_);
        auto &[desk, form] = shown;
        child(form, "Text1")->clearFocus();
        QTest::mouseClick(child(form, "ShockwaveFlash1"), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), child(form, "Text1"));
    }
};

QTEST_MAIN(Form6Test)
#include "Form6Test.moc"
