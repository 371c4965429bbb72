// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/SessionWindow.h"

#include "input/InputMethodCatalogue.h"
#include "ui/controls/Controls.h"

#include <QComboBox>

namespace wubi {

// A message box may run an event loop and stands over the window: the window
// is brought up to date before it opens.
class SessionWindow::WindowMessages final : public MessageSink {
public:
    WindowMessages(SessionWindow &window, MessageSink &desktop)
        : window_(window), desktop_(desktop) {}
    void showMessage(const std::string &text) override {
        window_.refresh();
        desktop_.showMessage(text);
    }
    void showTitledMessage(const std::string &title, const std::string &text) override {
        window_.refresh();
        desktop_.showTitledMessage(title, text);
    }
    bool ask(const std::string &text, const std::string &accept,
             const std::string &decline) override {
        window_.refresh();
        return desktop_.ask(text, accept, decline);
    }

private:
    SessionWindow &window_;
    MessageSink &desktop_;
};

// The session's handle on the window's timer: it sets the interval and the
// tick; the tick arrives through act(), like any other event.
class SessionWindow::WindowTimer final : public Timer {
public:
    explicit WindowTimer(Timer &desktop) : desktop_(desktop) {}
    void setInterval(int milliseconds) override { desktop_.setInterval(milliseconds); }
    int interval() const override { return desktop_.interval(); }

private:
    Timer &desktop_;
};

SessionWindow::SessionWindow(Services &services, QWidget *parent)
    : QWidget(parent), services_(services), files_(services.appFolder.toStdString()),
      settings_(services.settingsFile()),
      messages_(std::make_unique<WindowMessages>(*this, services.messages)),
      timer_(services.timers.createTimer()), sessionTimer_(std::make_unique<WindowTimer>(*timer_)),
      context_{files_,
               settings_,
               services.random,
               *messages_,
               *sessionTimer_,
               services.ime,
               services.recording ? services.recording->sink() : SessionContext::noRecord()} {
    timer_->onTimeout = [this] {
        act([this] {
            if (sessionTimer_->onTimeout)
                sessionTimer_->onTimeout();
        });
    };
}

SessionWindow::~SessionWindow() {
    retire();
    // The controls go first, while the session their handlers name still exists.
    qDeleteAll(findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
}

void SessionWindow::retire() {
    if (closing_)
        return;
    // What the learner did last reaches the record before anything goes.
    if (closeSession_)
        closeSession_();
    if (services_.recording)
        services_.recording->windowClosed();
    closing_ = true;
    timer_->onTimeout = nullptr;
    // Its keys filter the whole program's: gone with the session's end.
    qDeleteAll(findChildren<KeyPreview *>(QString(), Qt::FindDirectChildrenOnly));
}

void SessionWindow::refresh() {
    if (rendering_ || closing_)
        return;
    rendering_ = true;
    render();
    if (inputMethodList_ && catalogue_->entries() != listedEntries_) {
        listedEntries_ = catalogue_->entries();
        setItems(inputMethodList_, listedEntries_);
    }
    rendering_ = false;
}

void SessionWindow::bindInputMethodList(QComboBox *list, const InputMethodCatalogue &catalogue) {
    inputMethodList_ = list;
    catalogue_ = &catalogue;
}

} // namespace wubi
