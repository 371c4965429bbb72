// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fingering/FingeringTestSession.h"
#include "ui/controls/SessionWindow.h"

#include <array>
#include <vector>

class QFrame;
class QLabel;
class QPushButton;
class QTextEdit;

namespace wubi {

class InputBox;

// The fingering test window: pages of English text copied row by row, timed,
// with a result per page. The logic lives in FingeringTestSession; this class
// binds the controls to it and renders its state.
class Form5 : public SessionWindow, private FingeringTestEffects {
    Q_OBJECT
public:
    explicit Form5(Services &services, QWidget *parent = nullptr);
    // The fonts this window shows, resolved before its first opening.
    static void prepareFonts();

    const FingeringTestSession &session() const { return session_; }

protected:
    bool event(QEvent *event) override;

private:
    void createControls();
    void wireHandlers();
    void render() override;
    void renderDisplayRow(int row);
    // The window became the active one: on its own, or as the active child of
    // the main frame.
    void watchSubWindowActivation();

    // FingeringTestEffects
    void focusTypingRow(int row) override;

    FingeringTestSession &session_; // its timer is the clock Timer1
    // A modal box of the program took the activation; getting it back is no
    // new activation (it would raise the same box again).
    bool deactivatedByModal_ = false;
    bool watchingSubWindow_ = false;

    QFrame *Picture1;                                       // backdrop panel
    std::array<QTextEdit *, kFingeringRows> RichTextBox1{}; // display rows
    std::array<InputBox *, kFingeringRows> Text1{};         // typing rows
    std::array<QLabel *, 3> Label1{};                       // units, minutes, seconds
    QPushButton *Command1;                                  // 下一页

    // What each display row shows now, so a typed character recolours one
    // character instead of the row.
    std::array<DisplayRow, kFingeringRows> shownRows_;
    // Where each code point of a row starts in the view's UTF-16 text.
    std::array<std::vector<int>, kFingeringRows> rowOffsets_;
    // How far each display row's text is raised above the typing row below it.
    std::array<double, kFingeringRows> rowLift_{};
};

} // namespace wubi
