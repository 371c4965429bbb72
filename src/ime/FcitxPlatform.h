// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ime/DesktopIme.h"

#include "base/Timer.h"
#include "ime/DbusCall.h"
#include "ime/ImeReplies.h"

#include <QDBusConnection>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace wubi {

// Fcitx 5 through its controller on the session bus. "Installed" is the current
// input-method group, the list the learner switches through; "installable" is
// every other input method the daemon has loaded (AvailableInputMethods), and
// enabling one appends it to the current group (SetInputMethodGroupInfo), as
// Fcitx 5's own configuration tool does.
//
// Fcitx 5 loads an input method inside the daemon, so right after a switch it
// may not answer for a moment (a table input method reads its dictionary; on a
// busy machine that outlasts the calls' timeout). A daemon that answers late is
// not one without input methods: a listing that gets no answer in time is the
// last one it gave, and a switch waits for it, for kSwitchPatience. A daemon
// that is gone lists nothing and ends a switch at once.
class FcitxPlatform final : public ImeBackend {
public:
    // `timers` paces the checks that follow a switch; its timer is made on the
    // first switch, on the thread that uses the platform.
    FcitxPlatform(QDBusConnection bus, const Clock &clock, TimerFactory &timers);

    // Whether a Fcitx 5 daemon owns its name on `bus` and answers.
    static bool answers(const QDBusConnection &bus);

    std::string activeLayout() override;
    std::vector<std::string> installedLayouts() override;
    bool isInputMethod(const std::string &layout) override;
    std::string description(const std::string &layout) override;
    std::string displayName(const std::string &layout) override;
    void activate(const std::string &layout) override;
    std::vector<std::string> installableLayouts() override;
    bool enableLayout(const std::string &layout) override;
    bool connectionLost() const override { return !controller_.bus().isConnected(); }

    // How long a switch waits for a daemon that does not answer.
    static constexpr std::chrono::milliseconds kSwitchPatience{5000};

private:
    struct Group {
        QString name;
        QString defaultLayout;
        std::vector<FcitxGroupItem> items;
        bool answered = false; // false: the daemon did not answer in time
    };
    // The current group; no name when there is none or the daemon is gone.
    Group currentGroup();
    // What the daemon said of a listed layout; only its name for another.
    FcitxInputMethod known(const std::string &layout) const;
    void applyPendingSwitch();
    void scheduleCheck();
    void stopChecks();

    const Clock &clock_;
    dbus::DaemonObject controller_;
    // Fcitx 5 keeps an input method per input context and learns of focus
    // changes on the context's own connection, which may lag behind a switch
    // made right after the box got focus: the switch would go to no context,
    // or be undone when the context's own input method is restored. So a
    // switch waits for a focused context and is checked for a short while.
    std::string pendingSwitch_;
    int pendingChecks_ = 0;
    bool switchSent_ = false;
    Clock::time_point switchAsked_{};
    TimerFactory &timers_;
    // Made on first use: the platform is built on the search thread, and the
    // timer must tick on the user-interface thread.
    std::unique_ptr<Timer> focusChecks_;
    // The last listing the daemon gave, and what it said of each layout
    // listed as installed or installable.
    std::vector<std::string> layouts_;
    std::map<std::string, FcitxInputMethod> known_;
    // The daemon's input methods as it last listed them all.
    std::map<QString, FcitxInputMethod> available_;
};

} // namespace wubi
