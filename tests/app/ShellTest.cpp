// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Shell.h"
#include "record/LearnerRecord.h"
#include "support/core/ManualWallClock.h"
#include "support/qt/FakeServices.h"
#include "ui/controls/Twips.h"
#include "ui/services/ChildPlacement.h"
#include "windows/Form3.h"
#include "windows/MDIForm1.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QLoggingCategory>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace wubi;
using wubi::testing::FakeDesktop;
using wubi::testing::ManualTimer;
using wubi::testing::ManualWallClock;

namespace {

const char *const kInitialCaption =
    "翎川五笔高手速成5.0     作者：蒲澄岚　　练习过程中按Ｆ１可获帮助";

// Menu name, the work window it opens, the frame's caption afterwards.
struct MenuRow {
    const char *menu;
    const char *opens;
    const char *caption;
};
const MenuRow kMenu[] = {
    {"练习", "Form1", "翎川五笔高手速成5.0     作者：蒲澄岚　　练习过程中按Ｆ１可获帮助"},
    {"测试", "Form2",
     "翎川五笔高手速成5.0   提示：按↑、↓键可上、下翻一页，按Page Up键、Page Down键可上、下翻十页"},
    {"zflx", "Form6", "翎川五笔高手速成5.0     作者：蒲澄岚"},
    {"zfcs", "Form5", "翎川五笔高手速成5.0     作者：蒲澄岚"},
    {"说明", "Form4", "翎川五笔高手速成5.0     作者：蒲澄岚"},
    {"记录", "Form7", "翎川五笔高手速成5.0     作者：蒲澄岚"},
};

const WorkWindow kAllWindows[] = {WorkWindow::Form1, WorkWindow::Form2, WorkWindow::Form4,
                                  WorkWindow::Form5, WorkWindow::Form6, WorkWindow::Form7};

ManualTimer *timerWithInterval(FakeDesktop &desk, int ms) {
    for (ManualTimer *t : desk.timers.created)
        if (t->interval() == ms)
            return t;
    return nullptr;
}

// The open work windows' names.
QStringList openWindows(const MDIForm1 &frame) {
    QStringList names;
    for (WorkWindow w : kAllWindows)
        if (QWidget *form = frame.workWindow(w))
            names << form->objectName();
    return names;
}

void trigger(MDIForm1 &frame, const char *menu) {
    auto *action = frame.findChild<QAction *>(QString::fromUtf8(menu));
    QVERIFY2(action, menu);
    action->trigger();
}

// Where a placed child window must be, in pixels of the frame's client area.
QRect placedRect() {
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double twipsPerPixel = 1440.0 / screen->logicalDotsPerInch();
    const double screenWidth = screen->size().width() * twipsPerPixel;
    const double screenHeight = screen->size().height() * twipsPerPixel;
    return {qRound((screenWidth - 9580) / 2 / twipsPerPixel), 0, qRound(9520 / twipsPerPixel),
            qRound((screenHeight - 1100) / twipsPerPixel)};
}

void verifyPlaced(QWidget *form) {
    QMdiSubWindow *window = childWindowOf(form);
    QVERIFY(window);
    QVERIFY(!window->isMinimized() && !window->isMaximized());
    const QRect expected = placedRect();
    // One pixel of rounding either way between twips and pixels.
    QVERIFY2(qAbs(window->x() - expected.x()) <= 1 && window->y() == 0 &&
                 qAbs(window->width() - expected.width()) <= 1 &&
                 qAbs(window->height() - expected.height()) <= 1,
             qPrintable(QStringLiteral("placed at %1,%2 %3x%4")
                            .arg(window->x())
                            .arg(window->y())
                            .arg(window->width())
                            .arg(window->height())));
}

// The part of `form` that the frame's child window around it shows: its
// rectangle clipped by every widget between them, in the form's coordinates.
QRect shownPart(QWidget *form) {
    QRect shown = form->rect();
    for (QWidget *w = form->parentWidget(); w && !qobject_cast<QMdiSubWindow *>(w);
         w = w->parentWidget())
        shown &= QRect(form->mapFrom(w, QPoint(0, 0)), w->size());
    return shown;
}

// The form's controls that are cut, each with its rectangle: one inside
// another control must lie whole inside it, one on the form within the width
// the placed window shows (a window too short for its controls scrolls).
QStringList cutControls(QWidget *form) {
    const QRect shown = shownPart(form);
    QStringList cut;
    for (QWidget *c : form->findChildren<QWidget *>()) {
        const QString name = c->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        const QRect g = c->geometry();
        const bool fits = c->parentWidget() == form
                              ? g.left() >= shown.left() && g.right() <= shown.right()
                              : c->parentWidget()->rect().contains(g);
        if (!fits)
            cut << QStringLiteral("%1 %2,%3 %4x%5 in %6")
                       .arg(name)
                       .arg(g.x())
                       .arg(g.y())
                       .arg(g.width())
                       .arg(g.height())
                       .arg(c->parentWidget() == form ? shown.width() : c->parentWidget()->width());
    }
    return cut;
}

// The frame built ahead of its showing: a top-level MDIForm1 of this test.
MDIForm1 *findPreparedFrame() {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *frame = qobject_cast<MDIForm1 *>(w))
            return frame;
    return nullptr;
}

// The start-up's moments as the shell logs them (wubi.startup), each with
// whether a watched window had been painted by then.
class StartupMarks : public QObject {
public:
    StartupMarks() {
        current = this;
        QLoggingCategory::setFilterRules(QStringLiteral("wubi.startup.debug=true"));
        previous_ = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &context, const QString &message) {
                if (current && qstrcmp(context.category, "wubi.startup") == 0)
                    current->marks_.append({message, current->painted_});
            });
    }
    ~StartupMarks() override {
        qInstallMessageHandler(previous_);
        QLoggingCategory::setFilterRules(QString());
        current = nullptr;
    }
    void watchPaints(QWidget *widget) { widget->installEventFilter(this); }
    bool seen(const char *mark) const { return find(mark) != nullptr; }
    bool paintedBefore(const char *mark) const { return find(mark) && find(mark)->second; }

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Paint)
            painted_ = true;
        return false;
    }

private:
    const std::pair<QString, bool> *find(const char *mark) const {
        for (const auto &m : marks_)
            if (m.first == QLatin1String(mark))
                return &m;
        return nullptr;
    }
    static inline StartupMarks *current = nullptr;
    QtMessageHandler previous_;
    QList<std::pair<QString, bool>> marks_;
    bool painted_ = false;
};

} // namespace

class ShellTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        desk = std::make_unique<FakeDesktop>();
        desk->services.appFolder = qEnvironmentVariable("WUBI_APP_DIR");
        desk->services.settingsPath = settingsFolder.filePath(QStringLiteral("option.txt"));
        // The record window reads a record file of the test's own.
        record = std::make_unique<LearnerRecord>(
            settingsFolder.filePath(QStringLiteral("record.sqlite3")).toStdString(),
            RecordSettingsFile(
                settingsFolder.filePath(QStringLiteral("record.conf")).toStdString()),
            wallClock, desk->messages);
        desk->services.record = record.get();
    }

    void cleanup() {
        record.reset();
        desk.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    }

    void splashOpensThePracticeWindowOnceThenClosesItself() {
        Shell shell(desk->services);
        shell.start();
        QPointer<Form3> splash = shell.splash();
        QVERIFY(splash->isVisible());
        QVERIFY(splash->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(splash->size(), twips::size(7485, 4725));
        QVERIFY(!shell.mainFrame()); // the menu cannot be used yet

        ManualTimer *timer2 = timerWithInterval(*desk, 1000);
        ManualTimer *timer1 = timerWithInterval(*desk, 5000);
        QVERIFY(timer1 && timer2);
        timer2->fire();
        MDIForm1 *frame = shell.mainFrame();
        QVERIFY(frame);
        QVERIFY(frame->isMaximized());
        QCOMPARE(frame->windowTitle(), QString::fromUtf8(kInitialCaption));
        QCOMPARE(openWindows(*frame), QStringList{QStringLiteral("Form1")});
        QCOMPARE(timer2->interval(), 0);
        QVERIFY(splash->isVisible()); // stays up until its own timer

        timer1->fire();
        QVERIFY(!splash->isVisible());
        QCOMPARE(frame->clientArea()->subWindowList().size(), 1);
        QVERIFY(frame->isVisible());
        // Gone, not only hidden: a hidden window keeps its backing store.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!splash);
        QVERIFY(!shell.splash());
    }

    // While the splash shows, the frame and its practice window are built
    // hidden; the tick shows that frame with the window loaded once and placed
    // as a menu command places it.
    void theSplashsSecondPreparesTheFrameHidden() {
        Shell shell(desk->services);
        shell.start();
        QVERIFY(QTest::qWaitForWindowExposed(shell.splash()));
        QPointer<MDIForm1> prepared;
        QTRY_VERIFY((prepared = findPreparedFrame()));
        QVERIFY(!prepared->isVisible());
        QVERIFY(!shell.mainFrame());
        QPointer<QWidget> practice = prepared->workWindow(WorkWindow::Form1);
        QVERIFY(practice);

        timerWithInterval(*desk, 1000)->fire();
        QCOMPARE(shell.mainFrame(), prepared.data());
        QVERIFY(prepared->isVisible() && prepared->isMaximized());
        QCOMPARE(prepared->workWindow(WorkWindow::Form1), practice.data());
        QCOMPARE(openWindows(*prepared), QStringList{QStringLiteral("Form1")});
        QCOMPARE(prepared->clientArea()->activeSubWindow(), childWindowOf(practice));
        verifyPlaced(practice);
    }

    // The other windows' fonts are resolved in the idle time after the
    // practice window's first frame on the screen, never on the way to it.
    void otherWindowsFontsWaitForThePracticeWindowsFirstPaint() {
        StartupMarks marks;
        Shell shell(desk->services);
        shell.start();
        QPointer<MDIForm1> prepared;
        QTRY_VERIFY((prepared = findPreparedFrame()));
        QVERIFY(QTest::qWaitFor([&] { return marks.seen("prepared"); }));
        QTest::qWait(50);
        QVERIFY(!marks.seen("fonts"));
        marks.watchPaints(prepared->workWindow(WorkWindow::Form1));
        timerWithInterval(*desk, 1000)->fire();
        QTRY_VERIFY(marks.seen("fonts"));
        QVERIFY(marks.paintedBefore("fonts"));
    }

    // A message box in the practice window's load step runs the event loop, so
    // Timer2 may tick again while it is still opening the window.
    void aTickDuringTheOpeningOpensNothingMore() {
        int opened = 0;
        ManualTimer *timer2 = nullptr;
        Form3 splash(desk->services, [&] {
            ++opened;
            timer2->fire();
        });
        timer2 = timerWithInterval(*desk, 1000);
        timer2->fire();
        QCOMPARE(opened, 1);
    }

    void eachCommandLeavesOnlyItsWindowOpen() {
        // Every command from every window, so each close order is exercised.
        for (const MenuRow &from : kMenu) {
            for (const MenuRow &to : kMenu) {
                MDIForm1 frame(desk->services);
                frame.showMaximized();
                trigger(frame, from.menu);
                trigger(frame, to.menu);
                QCOMPARE(openWindows(frame), QStringList{QString::fromUtf8(to.opens)});
                QCOMPARE(frame.windowTitle(), QString::fromUtf8(to.caption));
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                QCOMPARE(frame.clientArea()->subWindowList().size(), 1);
                verifyPlaced(formIn(frame.clientArea()->subWindowList().first()));
            }
        }
    }

    // At the placed width no control runs past the window's right edge, and
    // none is cut by the panel it lies in.
    void controlsFitThePlacedWindow_data() {
        QTest::addColumn<QString>("menu");
        for (const MenuRow &row : kMenu)
            QTest::newRow(row.opens) << QString::fromUtf8(row.menu);
    }
    void controlsFitThePlacedWindow() {
        QFETCH(QString, menu);
        MDIForm1 frame(desk->services);
        frame.showMaximized();
        trigger(frame, menu.toUtf8().constData());
        QWidget *form = formIn(frame.clientArea()->subWindowList().first());
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        const QStringList cut = cutControls(form);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    }

    // A window that the placed child window cannot show whole scrolls: with
    // its scroll bars at their ends, its lowest and rightmost controls show to
    // their edges, and at their starts its topmost and leftmost ones do. Run
    // at scale 2 on a 1280 x 1024 screen too, where the fingering practice's
    // animation would otherwise be cut off.
    void controlsCanBeScrolledIntoView_data() { controlsFitThePlacedWindow_data(); }
    void controlsCanBeScrolledIntoView() {
        QFETCH(QString, menu);
        MDIForm1 frame(desk->services);
        frame.showMaximized();
        trigger(frame, menu.toUtf8().constData());
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QWidget *form = formIn(frame.clientArea()->subWindowList().first());
        QRect extent;
        for (QWidget *c : form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (c->isVisible())
                extent |= c->geometry();
        auto *area = qobject_cast<QAbstractScrollArea *>(childWindowOf(form)->widget());
        QVERIFY(area);
        QScrollBar *const bars[] = {area->horizontalScrollBar(), area->verticalScrollBar()};
        for (QScrollBar *bar : bars)
            bar->setValue(bar->maximum());
        QRect shown = shownPart(form);
        QVERIFY2(shown.bottom() >= extent.bottom() && shown.right() >= extent.right(),
                 qPrintable(QStringLiteral("shows up to %1,%2 of %3,%4")
                                .arg(shown.right())
                                .arg(shown.bottom())
                                .arg(extent.right())
                                .arg(extent.bottom())));
        for (QScrollBar *bar : bars)
            bar->setValue(bar->minimum());
        shown = shownPart(form);
        QVERIFY(shown.contains(extent.topLeft()));
    }

    void menuCaptionsInOrder() {
        MDIForm1 frame(desk->services);
        QStringList captions;
        for (QAction *action : frame.menuBar()->actions()) {
            QVERIFY(!action->menu());
            captions << action->text();
        }
        QCOMPARE(captions, (QStringList{"五笔练习", "五笔测试", "指法练习", "指法测试", "系统说明",
                                        "学习记录"}));
    }

    void theOpenWindowsOwnCommandKeepsItAndOnlyReplacesIt() {
        MDIForm1 frame(desk->services);
        frame.showMaximized();
        for (const MenuRow &row : kMenu) {
            trigger(frame, row.menu);
            QWidget *form = formIn(frame.clientArea()->subWindowList().first());
            form->setProperty("inProgress", 42);
            QMdiSubWindow *window = childWindowOf(form);
            window->setGeometry(30, 40, 200, 100);
            window->showMinimized();

            trigger(frame, row.menu);
            QCOMPARE(formIn(frame.clientArea()->subWindowList().first()), form);
            QCOMPARE(form->property("inProgress").toInt(), 42);
            QVERIFY(window->isVisible());
            verifyPlaced(form);
        }
    }

    void aWindowLoadsAfreshWhenOpenedAgain() {
        QMap<QString, int> loads;
        MDIForm1 frame(desk->services, [&](WorkWindow which, Services &services, QWidget *parent) {
            QWidget *form = createWorkWindow(which, services, parent);
            ++loads[form->objectName()];
            return form;
        });
        frame.showMaximized();
        frame.showPracticeWindow();
        frame.workWindow(WorkWindow::Form1)->setProperty("inProgress", 42);
        frame.showPracticeWindow(); // already open: nothing loads
        QCOMPARE(loads.value("Form1"), 1);

        trigger(frame, "测试");
        trigger(frame, "练习");
        QCOMPARE(loads.value("Form1"), 2);
        QVERIFY(!frame.workWindow(WorkWindow::Form1)->property("inProgress").isValid());

        // Closed by the learner: the command loads it again.
        childWindowOf(frame.workWindow(WorkWindow::Form1))->close();
        QVERIFY(!frame.workWindow(WorkWindow::Form1));
        trigger(frame, "练习");
        QCOMPARE(loads.value("Form1"), 3);
        QCOMPARE(openWindows(frame), QStringList{"Form1"});
    }

    // A window the menu replaces, or the learner closes, is deleted with all it
    // made: rounds of every command leave as many widgets and objects as one.
    void closedWindowsAreDeletedWithAllTheyMade() {
        MDIForm1 frame(desk->services);
        frame.showMaximized();
        const auto round = [&] {
            QList<QPointer<QWidget>> forms;
            for (const MenuRow &row : kMenu) {
                trigger(frame, row.menu);
                forms << formIn(frame.clientArea()->subWindowList().first());
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return forms;
        };
        const QList<QPointer<QWidget>> first = round();
        const qsizetype widgets = QApplication::allWidgets().size();
        const qsizetype objects = frame.findChildren<QObject *>().size();
        const QList<QPointer<QWidget>> second = round();
        for (const QPointer<QWidget> &form : first)
            QVERIFY(form.isNull());
        childWindowOf(second.last())->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(second.last().isNull());
        QVERIFY(frame.clientArea()->subWindowList().isEmpty());
        trigger(frame, kMenu[std::size(kMenu) - 1].menu);
        QCOMPARE(QApplication::allWidgets().size(), widgets);
        QCOMPARE(frame.findChildren<QObject *>().size(), objects);
    }

private:
    QTemporaryDir settingsFolder;
    std::unique_ptr<FakeDesktop> desk;
    ManualWallClock wallClock;
    std::unique_ptr<LearnerRecord> record;
};

QTEST_MAIN(ShellTest)
#include "ShellTest.moc"
