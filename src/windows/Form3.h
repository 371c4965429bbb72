// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/services/Services.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace wubi {

// The splash window: a borderless title picture centred on the screen. One second
// after it opens it opens the practice window, once; after five seconds it closes.
class Form3 : public QWidget {
    Q_OBJECT
public:
    // `openPracticeWindow` is what Timer2 does when it fires.
    Form3(Services &services, std::function<void()> openPracticeWindow, QWidget *parent = nullptr);
    ~Form3() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void Timer1_Timer();
    void Timer2_Timer();

    std::function<void()> openPracticeWindow_;
    std::unique_ptr<Timer> Timer1; // 5000 ms: closes the splash
    std::unique_ptr<Timer> Timer2; // 1000 ms: opens the practice window, once
};

} // namespace wubi
