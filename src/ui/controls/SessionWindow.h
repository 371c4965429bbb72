#pragma once

#include <QWidget>

namespace wubi {

// A work window bound to a core session: every handler runs one session
// operation through act(), and the window then shows the session's new state.
class SessionWindow : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    // Brings every control in line with the session's state; touches only
    // what differs, so it is cheap after each event.
    virtual void render() = 0;

    template <class Operation> void act(Operation &&operation) {
        operation();
        render();
    }
};

} // namespace wubi
