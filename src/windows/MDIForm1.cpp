// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/MDIForm1.h"

#include "ui/controls/SessionWindow.h"
#include "ui/services/ChildPlacement.h"
#include "ui/services/DesktopServices.h"
#include "ui/services/ReleaseMemory.h"
#include "windows/Form1.h"
#include "windows/Form2.h"
#include "windows/Form4.h"
#include "windows/Form5.h"
#include "windows/Form6.h"
#include "windows/Form7.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTimer>

#include <iterator>
#include <vector>

namespace wubi {

namespace {

// What the frame's caption says after the program's title.
constexpr std::string_view kByAuthor = "     作者：蒲澄岚";
constexpr std::string_view kByAuthorWithHelp = "     作者：蒲澄岚　　练习过程中按Ｆ１可获帮助";
constexpr std::string_view kPagingHelp =
    "   提示：按↑、↓键可上、下翻一页，按Page Up键、Page Down键可上、下翻十页";

// Builds the frame's caption from the program's title and the text after it; the size is passed
// along because a string_view need not end in a null.
QString frameCaption(std::string_view afterTitle) {
    return programTitle() + QString::fromUtf8(afterTitle.data(), qsizetype(afterTitle.size()));
}

} // namespace

// One row per menu item. Each row names the window it opens, the other windows it closes first,
// the caption the frame takes afterwards, and the handler its action is connected to.
struct MDIForm1::MenuCommand {
    const char *menuName; // objectName of the menu item
    const char *caption;
    WorkWindow opens;
    // Lists every window but the one opened, so there are kWorkWindowCount - 1 entries, in the
    // order run() unloads them.
    std::array<WorkWindow, kWorkWindowCount - 1> closesFirst;
    std::string_view captionAfterTitle; // of the frame
    void (MDIForm1::*handler)();
};

// Built once, on the first call. The row order is the menu bar's order, and each _Click handler
// picks its row by position, so moving a row means changing those indices too.
const std::array<MDIForm1::MenuCommand, kWorkWindowCount> &MDIForm1::menuCommands() {
    static const std::array<MenuCommand, kWorkWindowCount> commands{{
        {"练习",
         "五笔练习",
         WorkWindow::Form1,
         {WorkWindow::Form2, WorkWindow::Form6, WorkWindow::Form4, WorkWindow::Form5,
          WorkWindow::Form7},
         kByAuthorWithHelp,
         &MDIForm1::练习_Click},
        {"测试",
         "五笔测试",
         WorkWindow::Form2,
         {WorkWindow::Form1, WorkWindow::Form6, WorkWindow::Form4, WorkWindow::Form5,
          WorkWindow::Form7},
         kPagingHelp,
         &MDIForm1::测试_Click},
        {"zflx",
         "指法练习",
         WorkWindow::Form6,
         {WorkWindow::Form1, WorkWindow::Form2, WorkWindow::Form4, WorkWindow::Form5,
          WorkWindow::Form7},
         kByAuthor,
         &MDIForm1::zflx_Click},
        {"zfcs",
         "指法测试",
         WorkWindow::Form5,
         {WorkWindow::Form1, WorkWindow::Form2, WorkWindow::Form6, WorkWindow::Form4,
          WorkWindow::Form7},
         kByAuthor,
         &MDIForm1::zfcs_Click},
        {"说明",
         "系统说明",
         WorkWindow::Form4,
         {WorkWindow::Form6, WorkWindow::Form2, WorkWindow::Form1, WorkWindow::Form5,
          WorkWindow::Form7},
         kByAuthor,
         &MDIForm1::说明_Click},
        {"记录",
         "学习记录",
         WorkWindow::Form7,
         {WorkWindow::Form1, WorkWindow::Form2, WorkWindow::Form6, WorkWindow::Form4,
          WorkWindow::Form5},
         kByAuthor,
         &MDIForm1::记录_Click},
    }};
    return commands;
}

// The default factory: each enumerator maps to its form class, built with the given services and
// parent.
QWidget *createWorkWindow(WorkWindow which, Services &services, QWidget *parent) {
    switch (which) {
    case WorkWindow::Form1:
        return new Form1(services, parent);
    case WorkWindow::Form2:
        return new Form2(services, parent);
    case WorkWindow::Form4:
        return new Form4(services, parent);
    case WorkWindow::Form5:
        return new Form5(services, parent);
    case WorkWindow::Form6:
        return new Form6(services, parent);
    case WorkWindow::Form7:
        return new Form7(services, parent);
    }
    return nullptr;
}

// Delegates to the factory constructor with the program's own createWorkWindow.
MDIForm1::MDIForm1(Services &services, QWidget *parent)
    : MDIForm1(services, createWorkWindow, parent) {}

MDIForm1::MDIForm1(Services &services, WindowFactory factory, QWidget *parent)
    : QMainWindow(parent), services_(services), factory_(std::move(factory)),
      clientArea_(new QMdiArea(this)) {
    setObjectName(QStringLiteral("MDIForm1"));
    // Closing the frame deletes it.
    setAttribute(Qt::WA_DeleteOnClose);
    // The practice window's caption: the frame opens with it.
    setWindowTitle(frameCaption(kByAuthorWithHelp));
    setWindowIcon(QIcon(QStringLiteral(":/app/wubi-tutor.png")));
    clientArea_->setObjectName(QStringLiteral("MDIClient"));
    clientArea_->setBackground(Qt::black);
    setCentralWidget(clientArea_);
    // Runs after the client area exists, because the actions' handlers open windows into it.
    createMenus();
    // The load step: the frame's top edge at 0 for when it leaves the maximised state.
    move(x(), 0);
}

MDIForm1::~MDIForm1() = default;

// One top-level action per command, with no submenus. The object name lets a caller find an action
// by its menu name.
void MDIForm1::createMenus() {
    for (const MenuCommand &command : menuCommands()) {
        auto *action = new QAction(QString::fromUtf8(command.caption), this);
        action->setObjectName(QString::fromUtf8(command.menuName));
        connect(action, &QAction::triggered, this, command.handler);
        menuBar()->addAction(action);
    }
}

// Each handler runs its own row; the indices 0 to 5 follow menuCommands()' order.
void MDIForm1::练习_Click() {
    run(menuCommands()[0]);
}
void MDIForm1::测试_Click() {
    run(menuCommands()[1]);
}
void MDIForm1::zflx_Click() {
    run(menuCommands()[2]);
}
void MDIForm1::zfcs_Click() {
    run(menuCommands()[3]);
}
void MDIForm1::说明_Click() {
    run(menuCommands()[4]);
}
void MDIForm1::记录_Click() {
    run(menuCommands()[5]);
}

// The windows closed here are only hidden, not deleted, and are held through QPointer, so one
// destroyed meanwhile reads as null. The target window is reused if already open, so its state
// survives.
void MDIForm1::run(const MenuCommand &command) {
    std::vector<QPointer<QMdiSubWindow>> unloaded;
    for (WorkWindow other : command.closesFirst)
        if (QMdiSubWindow *window = unload(other))
            unloaded.emplace_back(window);
    QMdiSubWindow *window = load(command.opens);
    // Runs for a reused window as well, so a minimised or moved one is put back in its placed
    // spot.
    placeChildWindow(window);
    window->show();
    clientArea_->setActiveSubWindow(window);
    setWindowTitle(frameCaption(command.captionAfterTitle));
    // With nothing closed, there is nothing left to delete and no need to force an early paint.
    if (unloaded.empty())
        return;
    // Drawn before the replaced window's controls are deleted: deleting a few
    // hundred widgets would otherwise hold up the new window's first frame.
    window->repaint();
    // Deleting through a null QPointer deletes nothing, so a window already gone is skipped.
    for (const QPointer<QMdiSubWindow> &closed : unloaded)
        delete closed.data();
    releaseIdleMemorySoon();
}

void MDIForm1::showPracticeWindow() {
    // Taken before load(), which fills the slot, so the placement below runs only for a window
    // this call created.
    const bool loaded = workWindow(WorkWindow::Form1) != nullptr;
    QMdiSubWindow *window = load(WorkWindow::Form1);
    window->show();
    // The practice window's load step places it without touching its top, which
    // stays where the frame puts a new child window.
    if (!loaded)
        placeChildWindow(window, /*keepTop=*/true);
    clientArea_->setActiveSubWindow(window);
}

// Form1 is left out of this list. Each step calls one preparer and posts the next with a
// zero-delay timer bound to the frame, so the chain stops if the frame is destroyed.
void MDIForm1::prepareWorkWindowFonts() {
    static constexpr void (*kPrepare[])() = {&Form2::prepareFonts, &Form4::prepareFonts,
                                             &Form6::prepareFonts, &Form5::prepareFonts,
                                             &Form7::prepareFonts};
    // A lambda cannot name itself, so it takes a copy of itself as self in order to post the next
    // step.
    const auto step = [this](const auto &self, std::size_t next) -> void {
        if (next == std::size(kPrepare))
            return;
        kPrepare[next]();
        QTimer::singleShot(0, this, [self, next] { self(self, next + 1); });
    };
    QTimer::singleShot(0, this, [step] { step(step, 0); });
}

QWidget *MDIForm1::workWindow(WorkWindow which) const {
    // The QPointer turns null once the child window is deleted.
    const QMdiSubWindow *window = open_[static_cast<std::size_t>(which)];
    // A child window that was closed but not yet deleted is no longer open.
    return window && !window->isHidden() ? formIn(window) : nullptr;
}

QMdiSubWindow *MDIForm1::load(WorkWindow which) {
    QPointer<QMdiSubWindow> &slot = open_[static_cast<std::size_t>(which)];
    // Already open and shown: it is returned as it is, with no new load.
    if (slot && !slot->isHidden())
        return slot;
    // Built without a parent; addSubWindow reparents it once scrollingClient has wrapped it.
    QWidget *form = factory_(which, services_, nullptr);
    QMdiSubWindow *window = clientArea_->addSubWindow(scrollingClient(form));
    // A child window the learner closes then deletes itself, and its slot's QPointer clears.
    window->setAttribute(Qt::WA_DeleteOnClose);
    slot = window;
    return window;
}

QMdiSubWindow *MDIForm1::unload(WorkWindow which) {
    QPointer<QMdiSubWindow> &slot = open_[static_cast<std::size_t>(which)];
    // Returns null both when the window is not open and when it refuses to close, so run() has
    // nothing to delete.
    if (!slot || slot->isHidden())
        return nullptr;
    // Closed without a deferred deletion, which could run inside a message box
    // the next window's load shows; the caller deletes it.
    slot->setAttribute(Qt::WA_DeleteOnClose, false);
    if (!slot->close()) {
        // The window stays open, so it regains deletion on close for when the learner closes it
        // later.
        slot->setAttribute(Qt::WA_DeleteOnClose);
        return nullptr;
    }
    // Its session ends now, so its state is gone before the next window loads,
    // as an unload is.
    if (auto *form = qobject_cast<SessionWindow *>(formIn(slot)))
        form->retire();
    return slot;
}

} // namespace wubi
