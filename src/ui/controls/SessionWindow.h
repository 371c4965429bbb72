// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "session/SessionContext.h"
#include "ui/services/Services.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QComboBox;

namespace wubi {

class InputMethodCatalogue;

// A work window bound to its core session. It makes the session's context
// (the application folder's files, option.txt, the random source, message
// boxes drawn over an up-to-date window, the window's one timer and the
// input-method platform), turns each window event into one session operation
// followed by render(), and takes the window down in an order no handler can
// trip over. A window adds its layout, its handlers and render().
class SessionWindow : public QWidget {
    Q_OBJECT
public:
    ~SessionWindow() override;

    // Ends the window's session as deleting the window would: what the learner
    // did last reaches the record, the timer stops and no event reaches the
    // session any more. The controls stay until the window is deleted, so a
    // replaced window can be deleted after its successor is drawn.
    void retire();

protected:
    SessionWindow(Services &services, QWidget *parent);

    Services &services() const { return services_; }

    // Makes the window's session from the context and `args`, once, in the
    // window's constructor. It lives until the window's controls are gone.
    template <class Session, class... Args> Session &makeSession(Args &&...args) {
        auto *session = new Session(context_, std::forward<Args>(args)...);
        session_ = {session, [](void *s) { delete static_cast<Session *>(s); }};
        if constexpr (requires { session->closed(); })
            closeSession_ = [session] { session->closed(); };
        return *session;
    }

    // One window event: the session operation, then the window shows its
    // result. What the window does to itself while rendering (a text it sets)
    // or closing is no event of the learner's and never reaches the session.
    template <class Operation> void act(Operation &&operation) {
        if (rendering_ || closing_)
            return;
        operation();
        refresh();
    }

    // Shows the session's state now, also in the middle of an operation
    // (before the focus moves to a control the operation has just shown).
    void refresh();

    // The hidden list Combo1: it mirrors the entries of the session's
    // input-method catalogue at every refresh.
    void bindInputMethodList(QComboBox *list, const InputMethodCatalogue &catalogue);

    // Brings every control in line with the session's state; touches only
    // what differs, so it is cheap after each event.
    virtual void render() = 0;

private:
    class WindowMessages;
    class WindowTimer;

    Services &services_;
    AppFolderFiles files_;
    SettingsFile settings_;
    std::unique_ptr<WindowMessages> messages_;
    std::unique_ptr<Timer> timer_;
    std::unique_ptr<WindowTimer> sessionTimer_;
    SessionContext context_;
    std::unique_ptr<void, void (*)(void *)> session_{nullptr, nullptr};
    // The session's end as the record sees it, for a session that has one.
    std::function<void()> closeSession_;

    QComboBox *inputMethodList_ = nullptr;
    const InputMethodCatalogue *catalogue_ = nullptr;
    std::vector<std::string> listedEntries_;
    bool rendering_ = false;
    bool closing_ = false;
};

} // namespace wubi
