// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/services/Services.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>

class QMdiArea;
class QMdiSubWindow;

namespace wubi {

// The work windows the main frame hosts: the five of the course and the
// learner's record.
enum class WorkWindow { Form1, Form2, Form4, Form5, Form6, Form7 };
inline constexpr std::size_t kWorkWindowCount = 6;

// The main frame: a maximised window with a black client area in which the work
// windows live, and a menu bar of six commands that switch between them. Each
// work window is a single instance that is destroyed when it closes and loads
// afresh (its constructor is its load step) when it is opened again.
class MDIForm1 : public QMainWindow {
    Q_OBJECT
public:
    // Creates a work window, running its load step. Tests may replace it.
    using WindowFactory = std::function<QWidget *(WorkWindow, Services &, QWidget *parent)>;

    explicit MDIForm1(Services &services, QWidget *parent = nullptr);
    MDIForm1(Services &services, WindowFactory factory, QWidget *parent = nullptr);
    ~MDIForm1() override;

    // Opens the practice window as the splash window does: loads it if it is not
    // open and shows it; no other window is closed and the caption stays.
    void showPracticeWindow();

    // Resolves the fonts of the windows the menu opens, one window per pass of
    // the event loop, so that a key typed meanwhile waits for one at most.
    // Only the windows' looks are touched: nothing is loaded or read.
    void prepareWorkWindowFonts();

    // The work window of that kind if it is open, else null.
    QWidget *workWindow(WorkWindow which) const;
    QMdiArea *clientArea() const { return clientArea_; }

    // The menu commands. Each closes the other work windows in its own order,
    // loads its window if it is not open, places and shows it, and sets the
    // frame's caption. A window that is already open keeps its state.
    void 练习_Click();
    void 测试_Click();
    void zflx_Click();
    void zfcs_Click();
    void 说明_Click();
    void 记录_Click();

private:
    struct MenuCommand;
    static const std::array<MenuCommand, kWorkWindowCount> &menuCommands();

    void createMenus();
    void run(const MenuCommand &command);
    QMdiSubWindow *load(WorkWindow which);
    QMdiSubWindow *unload(WorkWindow which);

    Services &services_;
    WindowFactory factory_;
    QMdiArea *clientArea_; // the black area around the work windows
    std::array<QPointer<QMdiSubWindow>, kWorkWindowCount> open_;
};

// The work window of that kind, as the program builds it.
QWidget *createWorkWindow(WorkWindow which, Services &services, QWidget *parent);

} // namespace wubi
