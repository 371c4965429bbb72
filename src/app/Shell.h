#pragma once

#include "ui/services/Services.h"

#include <QPointer>
#include <memory>

namespace wubi {

class Form3;
class MDIForm1;

// The program's top-level windows: the splash window at start, and the main frame,
// which is created the first time a work window opens (the splash's Timer2).
class Shell {
public:
    explicit Shell(Services &services);
    ~Shell();

    // Shows the splash window; everything else follows from its timers.
    void start();

    Form3 *splash() const { return splash_.get(); }
    // Null until the practice window first opens, and again once the frame is closed.
    MDIForm1 *mainFrame() const;

private:
    void openPracticeWindow();

    Services &services_;
    std::unique_ptr<Form3> splash_;
    QPointer<MDIForm1> frame_;
};

} // namespace wubi
