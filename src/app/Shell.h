// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/services/Services.h"

#include <QPointer>
#include <memory>
#include <string>

namespace wubi {

class Form3;
class MDIForm1;
class RecordKeeper;

// The program's top-level windows: the splash window at start, and the main frame,
// which shows the first time a work window opens (the splash's Timer2). The
// frame and its practice window are built, hidden, while the splash shows.
class Shell {
public:
    // `record`, when given, is opened once the practice window is painted.
    explicit Shell(Services &services, RecordKeeper *record = nullptr);
    ~Shell();

    // Shows the splash window; everything else follows from its timers. A
    // notice is shown once the frame first opens, over it, where the learner
    // sees it.
    void start(std::string startupNotice = {});

    // Null once the splash has closed itself.
    Form3 *splash() const;
    // Null until the practice window first opens, and again once the frame is closed.
    MDIForm1 *mainFrame() const;

private:
    void prepareFrame();
    void openPracticeWindow();

    Services &services_;
    RecordKeeper *record_;
    QPointer<Form3> splash_;
    QPointer<MDIForm1> frame_;
    bool opened_ = false; // the frame has been shown
    std::string startupNotice_;
};

} // namespace wubi
