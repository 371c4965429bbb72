// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fingering/FingeringPracticeSession.h"
#include "ui/controls/SessionWindow.h"

#include <array>
#include <memory>

class QLabel;
class QMovie;
class QPushButton;

namespace wubi {

class InputBox;

// The fingering practice window: a keyboard picture showing the one letter to
// press, a beep for every other key and a blinking finger animation. The logic
// lives in FingeringPracticeSession; this class binds the controls to it and
// renders its state.
class Form6 : public SessionWindow, private FingeringPracticeEffects {
    Q_OBJECT
public:
    explicit Form6(Services &services, QWidget *parent = nullptr);
    // The fonts this window shows, resolved before its first opening.
    static void prepareFonts();
    ~Form6() override;

    const FingeringPracticeSession &session() const { return session_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createControls();
    void wireHandlers();
    void render() override;
    // Shows one frame of the animation, opening the file the first time a
    // frame is actually on screen.
    void showAnimationFrame(int frame);

    // FingeringPracticeEffects
    void beep() override;
    void focusFocusBox() override;

    FingeringPracticeSession &session_; // its timer is the animation timer Timer1

    QLabel *Image1;                    // keyboard picture
    std::array<QLabel *, 26> Label1{}; // letter tiles, A = 0 ... Z = 25
    InputBox *Text1;                   // focus box: the character of the last key
    QPushButton *Command1;             // hides and shows the animation
    QLabel *ShockwaveFlash1;           // finger animation

    std::unique_ptr<QMovie> movie_; // zf.gif, opened when first shown
    qreal movieRatio_ = 1.0;        // 2 when its @2x twin was opened
    bool movieOpened_ = false;
    int shownFrame_ = -1;
};

} // namespace wubi
