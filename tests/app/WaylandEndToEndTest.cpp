// SPDX-License-Identifier: GPL-3.0-or-later
// Runs inside scripts/wayland-session.sh: the program's real windows as a
// native Wayland client of a headless sway, with a real IBus or Fcitx 5 daemon.
// A pointer click cannot be injected from outside there, so lesson labels are
// clicked in-process; every key comes from outside, through the compositor
// (wtype) and the input method, as a learner's does. Where the compositor put
// the windows and which one has the keyboard is read back from sway itself.

#include "app/Shell.h"
#include "ime/DesktopIme.h"
#include "support/qt/FailureScreen.h"
#include "support/qt/FakeServices.h"
#include "ui/controls/InputBox.h"
#include "ui/services/DesktopServices.h"
#include "windows/Form1.h"
#include "windows/Form3.h"
#include "windows/MDIForm1.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <optional>

using namespace wubi;
using namespace wubi::testing;

namespace {

QByteArray run(const QString &program, const QStringList &args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(15000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning() << program << args << "failed:" << p.readAllStandardError();
        return {};
    }
    return p.readAllStandardOutput();
}

// Keys through the compositor's virtual keyboard. Each wtype run uploads a
// keymap first and the key right after it can be lost, so every run begins
// with a pause the client uses to take the keymap in.
bool wtype(const QStringList &keys) {
    QProcess p;
    p.start(QStringLiteral("wtype"), QStringList{"-s", "300"} + keys);
    return p.waitForFinished(15000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A short code, then the space bar that commits it.
bool typeCode(const QString &letters) {
    QStringList keys;
    for (const QChar c : letters)
        keys << "-s"
             << "120" << QString(c);
    keys << "-s"
         << "120"
         << "-k"
         << "space";
    return wtype(keys);
}

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
};

Rect rectOf(const QJsonObject &o) {
    const QJsonObject r = o.value(QStringLiteral("rect")).toObject();
    return {r.value("x").toInt(), r.value("y").toInt(), r.value("width").toInt(),
            r.value("height").toInt()};
}

// A window of sway's tree, found by its title.
struct SwayWindow {
    Rect rect;
    bool floating = false;
    bool focused = false;
};

void collect(const QJsonObject &node, bool floating, const QString &title,
             std::optional<SwayWindow> &found) {
    if (node.value("name").toString() == title && node.contains("app_id")) {
        found = SwayWindow{rectOf(node), floating, node.value("focused").toBool()};
        return;
    }
    for (const QJsonValue &child : node.value("nodes").toArray())
        collect(child.toObject(), floating, title, found);
    for (const QJsonValue &child : node.value("floating_nodes").toArray())
        collect(child.toObject(), true, title, found);
}

std::optional<SwayWindow> swayWindow(const QString &title) {
    const QJsonDocument tree =
        QJsonDocument::fromJson(run(QStringLiteral("swaymsg"), {"-r", "-t", "get_tree"}));
    std::optional<SwayWindow> found;
    collect(tree.object(), false, title, found);
    return found;
}

Rect outputRect() {
    const QJsonArray outputs =
        QJsonDocument::fromJson(run(QStringLiteral("swaymsg"), {"-r", "-t", "get_outputs"}))
            .array();
    return outputs.isEmpty() ? Rect{} : rectOf(outputs.first().toObject());
}

// Saves the whole output, as grim sees it, when screenshots are asked for.
void screenshot(const QString &name) {
    const QString folder = qEnvironmentVariable("WUBI_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QTest::qWait(300); // the last frame reaches the compositor
    run(QStringLiteral("grim"), {QStringLiteral("%1/%2-scale%3.png")
                                     .arg(folder, name, qEnvironmentVariable("WAYLAND_SCALE"))});
}

// Notes that a Return key press reached the program, whichever widget takes it.
class ReturnSpy : public QObject {
public:
    bool seen = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return)
            seen = true;
        return false;
    }
};

const QString kFrameCaption =
    QStringLiteral("翎川五笔高手速成5.0     作者：蒲澄岚　　练习过程中按Ｆ１可获帮助");

} // namespace

class WaylandEndToEnd : public QObject {
    Q_OBJECT

    std::shared_ptr<SteadyClock> clock_ = std::make_shared<SteadyClock>();
    std::shared_ptr<QtTimerFactory> timers_ = std::make_shared<QtTimerFactory>();
    std::unique_ptr<ImePlatform> platform_;
    QString wubi86_ = qEnvironmentVariable("IME_WUBI86");
    QString plain_ = qEnvironmentVariable("IME_PLAIN");
    QTemporaryDir settings_;

    MessageBoxSink messages_;
    ScriptedRandom random_; // every draw: the first position
    ScriptedFileDialog dialog_;
    RecordingDocuments documents_;
    CountingBeeper beeper_;
    std::unique_ptr<Services> services_;
    std::unique_ptr<Shell> shell_;

    MDIForm1 *frame() { return shell_ ? shell_->mainFrame() : nullptr; }
    QWidget *practice() { return frame() ? frame()->workWindow(WorkWindow::Form1) : nullptr; }
    template <class T = QWidget> T *control(const char *name) {
        return practice()->findChild<T *>(QLatin1String(name));
    }
    QStringList figures() {
        QStringList f;
        for (const char *n : {"Label39", "Label40", "Label41", "Label42"})
            f << control<QLabel>(n)->text();
        return f;
    }
    QString target() { return control<QLineEdit>("Text5")->text(); }

    // Shows a message box over the frame and types Return once the
    // compositor has given it the keyboard; true once it closed by that key.
    // The box runs its own event loop: what happens while it is up is driven
    // from a timer inside that loop. A Return typed while the program still
    // takes in the keymap wtype uploads first is lost (on a busy machine the
    // pause before the key can be too short), so it is typed again until the
    // program has seen it. A box that never goes is closed after a while, so
    // the test fails instead of waiting in the box's loop for good.
    bool showMessageClosedWithReturn(std::optional<SwayWindow> &boxWindow) {
        bool closed = false;
        ReturnSpy returns;
        qApp->installEventFilter(&returns);
        QElapsedTimer shown;
        QElapsedTimer sinceReturn;
        QTimer watch;
        watch.setInterval(100);
        connect(&watch, &QTimer::timeout, this, [&] {
            QWidget *box = QApplication::activeModalWidget();
            if (!box)
                return;
            if (!shown.isValid())
                shown.start();
            if (shown.elapsed() > 30000) {
                watch.stop();
                box->close();
                return;
            }
            if (returns.seen || (sinceReturn.isValid() && sinceReturn.elapsed() < 2000))
                return;
            if (!(boxWindow = swayWindow(box->windowTitle())) || !boxWindow->focused)
                return;
            wtype({"-k", "Return"});
            sinceReturn.start();
        });
        QTimer::singleShot(0, frame(), [&] {
            watch.start();
            messages_.showMessage("测试消息");
            closed = true;
        });
        if (!QTest::qWaitFor([&] { return closed; }, 40000))
            return false;
        watch.stop();
        qApp->removeEventFilter(&returns);
        if (!returns.seen)
            qWarning("Return never reached the box");
        return returns.seen;
    }

    void clickLesson(const char *label, const char *box, const QString &layout) {
        QTest::mouseClick(control(label), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(control(box)->hasFocus(), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(platform_->activeLayout(), layout.toStdString(), 5000);
    }

private slots:
    void initTestCase() {
        QVERIFY2(!wubi86_.isEmpty(), "run me through scripts/wayland-session.sh");
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
        QVERIFY2(!qEnvironmentVariableIsEmpty("WUBI_APP_DIR"), "WUBI_APP_DIR is not set");
        platform_ = createDesktopImePlatform(clock_, timers_);
        QTRY_VERIFY_WITH_TIMEOUT(static_cast<DeferredImePlatform &>(*platform_).ready(), 5000);
        services_ = std::make_unique<Services>(
            Services{messages_, random_, *timers_, *platform_, dialog_, documents_,
                     qEnvironmentVariable("WUBI_APP_DIR"),
                     settings_.filePath(QStringLiteral("option.txt")), beeper_});
    }

    // The client cannot place its own windows: the compositor centres the
    // fixed-size splash and gives the frame the whole output.
    void splashThenFrameAppearWhereTheCompositorPutsThem() {
        shell_ = std::make_unique<Shell>(*services_);
        shell_->start();
        QVERIFY(QTest::qWaitForWindowExposed(shell_->splash()));
        const Rect output = outputRect();
        QVERIFY(output.width > 0);
        // Kept: the splash deletes itself once it closes.
        QVERIFY(shell_->splash());
        const QString splashTitle = shell_->splash()->windowTitle();
        const QSize splashSize = shell_->splash()->size();
        std::optional<SwayWindow> splash;
        QTRY_VERIFY_WITH_TIMEOUT((splash = swayWindow(splashTitle)), 5000);
        QVERIFY(splash->floating);
        QCOMPARE(splash->rect.width, splashSize.width());
        QCOMPARE(splash->rect.height, splashSize.height());
        QVERIFY(qAbs(splash->rect.x + splash->rect.width / 2 - (output.x + output.width / 2)) <= 2);
        QVERIFY(qAbs(splash->rect.y + splash->rect.height / 2 - (output.y + output.height / 2)) <=
                2);

        QTRY_VERIFY_WITH_TIMEOUT(practice() != nullptr, 5000);
        QVERIFY(QTest::qWaitForWindowExposed(frame()));
        std::optional<SwayWindow> frameWindow;
        QTRY_VERIFY_WITH_TIMEOUT((frameWindow = swayWindow(kFrameCaption)), 5000);
        QVERIFY(!frameWindow->floating);
        QCOMPARE(frameWindow->rect.width, output.width);
        QCOMPARE(frameWindow->rect.height, output.height);
        QCOMPARE(frame()->size(), QSize(output.width, output.height));

        // The splash goes by its own timer; the keyboard is then the frame's.
        QTRY_VERIFY_WITH_TIMEOUT(!swayWindow(splashTitle), 8000);
        QTRY_VERIFY_WITH_TIMEOUT(swayWindow(kFrameCaption).value_or(SwayWindow{}).focused, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(frame()->isActiveWindow(), 5000);
    }

    // The lesson click switches the engine over D-Bus; the code's keys come
    // through the compositor and the engine, and each preedit counts as the
    // key going down, so the next code empties the box before its commit.
    void level1CodesTypedThroughTheEngineAreCounted() {
        QVERIFY(practice());
        clickLesson("Label13", "Text4", wubi86_);
        QCOMPARE(target(), QStringLiteral("有"));

        QVERIFY(typeCode(QStringLiteral("e")));
        QTRY_COMPARE_WITH_TIMEOUT(figures(), (QStringList{"1", "1", "0", "100"}), 5000);
        QCOMPARE(control<QLineEdit>("Text4")->text(), QStringLiteral("有"));
        QCOMPARE(target(), QStringLiteral("我"));
        screenshot(QStringLiteral("practice"));

        QVERIFY(typeCode(QStringLiteral("q")));
        QTRY_COMPARE_WITH_TIMEOUT(figures(), (QStringList{"2", "2", "0", "100"}), 5000);
        QCOMPARE(control<QLineEdit>("Text4")->text(), QStringLiteral("我"));
    }

    // F1 reaches the window as a key even with the engine on.
    void f1AsksForTheKeyOfTheTarget() {
        QVERIFY(wtype({"-k", "F1"}));
        QTRY_COMPARE_WITH_TIMEOUT(control<QLineEdit>("Text4")->text(), QStringLiteral("Q 键"),
                                  5000);
        QCOMPARE(figures(), (QStringList{"3", "2", "1", "66"}));
        QVERIFY(wtype({"-k", "F1"}));
        QTRY_COMPARE_WITH_TIMEOUT(control<QLineEdit>("Text4")->text(), QString(), 5000);
    }

    // A message box is a window of its own here: the compositor gives it the
    // keyboard, Return closes it, and the keyboard comes back to the frame by
    // the compositor's hand, not the program's, without the lesson losing it.
    void messageBoxTakesTheKeyboardAndGivesItBack() {
        std::optional<SwayWindow> boxWindow;
        QVERIFY(showMessageClosedWithReturn(boxWindow));
        QVERIFY2(boxWindow && boxWindow->focused, "the box never had the keyboard");
        QVERIFY(boxWindow->floating);
        QTRY_VERIFY_WITH_TIMEOUT(swayWindow(kFrameCaption).value_or(SwayWindow{}).focused, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(control("Text4")->hasFocus(), 5000);

        QVERIFY(typeCode(QStringLiteral("q")));
        QTRY_COMPARE_WITH_TIMEOUT(figures(), (QStringList{"4", "3", "1", "75"}), 5000);
    }

    // A phrase's code commits the phrase whole into the phrase box. The lesson
    // opens on a name no stock dictionary holds (and a key between pieces
    // empties the box), so a common word shows the commit; it is no match and
    // the target stays.
    void phraseCommitted() {
        clickLesson("Label24", "Text9", wubi86_);
        QCOMPARE(target(), QStringLiteral("翎川"));
        auto *box = control<InputBox>("Text9");
        QVERIFY(wtype({"-s", "120", "e", "-s", "120", "p", "-s", "120", "n", "-s", "120", "g"}));
        // Fcitx 5 commits a full code with one candidate at its fourth key;
        // IBus shows the word as its composition and waits for the space bar.
        // (A space pressed before Fcitx 5's commit would be typed.)
        const QString word = QStringLiteral("爱情");
        QTRY_VERIFY_WITH_TIMEOUT(box->text() == word || box->preedit() == word, 10000);
        if (box->text() != word)
            QVERIFY(wtype({"-k", "space"}));
        QTRY_COMPARE_WITH_TIMEOUT(box->text(), QStringLiteral("爱情"), 5000);
        QCOMPARE(target(), QStringLiteral("翎川"));
        QCOMPARE(figures(), (QStringList{"0", "0", "0", "0"}));
    }

    // The keyboard picture is drawn for the output's scale, not stretched; the
    // letters lesson also switches the engine off.
    void keyboardPictureAtTheOutputsScale() {
        clickLesson("Label2", "Text12", plain_);
        QTest::mouseClick(control("Command1"), Qt::LeftButton);
        auto *picture = control<QLabel>("Picture1");
        QTRY_VERIFY_WITH_TIMEOUT(picture->isVisible(), 5000);
        const QPixmap shown = picture->pixmap();
        QVERIFY(!shown.isNull());
        QCOMPARE(shown.devicePixelRatio(), picture->devicePixelRatioF());
        QCOMPARE(picture->devicePixelRatioF(), qEnvironmentVariable("WAYLAND_SCALE").toDouble());
        screenshot(QStringLiteral("keyboard"));
        QTest::mouseClick(control("Command1"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!picture->isVisible(), 5000);
    }

    // The fingering test counts the learner's coming to it as its activation,
    // which switches to the English layout and puts the caret in the first row.
    // A message box closing hands the keyboard back through the compositor;
    // that is no new activation, so the row the learner moved to keeps it.
    void fingeringTestActivationIsTheLearnersNotTheCompositors() {
        QMenuBar *bar = frame()->menuBar();
        QAction *item = frame()->findChild<QAction *>(QStringLiteral("zfcs"));
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(item).center());
        QTRY_VERIFY_WITH_TIMEOUT(frame()->workWindow(WorkWindow::Form5), 5000);
        QWidget *form = frame()->workWindow(WorkWindow::Form5);
        QTRY_COMPARE_WITH_TIMEOUT(platform_->activeLayout(), plain_.toStdString(), 5000);
        auto *row0 = form->findChild<QLineEdit *>(QStringLiteral("Text1(0)"));
        QTRY_VERIFY_WITH_TIMEOUT(row0->hasFocus(), 5000);
        QVERIFY(wtype({"-d", "60", "abc"}));
        QTRY_COMPARE_WITH_TIMEOUT(row0->text(), QStringLiteral("abc"), 5000);

        auto *row1 = form->findChild<QLineEdit *>(QStringLiteral("Text1(1)"));
        QTest::mouseClick(row1, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(row1->hasFocus(), 5000);
        std::optional<SwayWindow> boxWindow;
        QVERIFY(showMessageClosedWithReturn(boxWindow));
        // The frame's caption now names the fingering test.
        const auto frameFocused = [&] {
            const std::optional<SwayWindow> w = swayWindow(frame()->windowTitle());
            return w && w->focused;
        };
        QTRY_VERIFY_WITH_TIMEOUT(frameFocused(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(frame()->isActiveWindow(), 5000);
        QTest::qWait(500);
        QVERIFY(row1->hasFocus());
    }

    void cleanup() { keepScreenIfFailed(); }

    void cleanupTestCase() {
        shell_.reset();
        platform_.reset();
    }
};

QTEST_MAIN(WaylandEndToEnd)
#include "WaylandEndToEndTest.moc"
