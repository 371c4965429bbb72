#pragma once

#include "ime/DesktopIme.h"

#include "ime/DbusCall.h"

#include <QDBusConnection>
#include <QObject>

#include <map>

namespace wubi {

// Fcitx 5 through its controller on the session bus. "Installed" is the current
// input-method group, the list the learner switches through.
class FcitxPlatform final : public ImeBackend {
public:
    explicit FcitxPlatform(QDBusConnection bus);

    // Whether a Fcitx 5 daemon owns its name on `bus` and answers.
    static bool answers(const QDBusConnection &bus);

    std::string activeLayout() override;
    std::vector<std::string> installedLayouts() override;
    bool isInputMethod(const std::string &layout) override;
    std::string description(const std::string &layout) override;
    void activate(const std::string &layout) override;
    bool connectionLost() const override { return !controller_.bus().isConnected(); }

private:
    void applyPendingSwitch();

    dbus::DaemonObject controller_;
    // Fcitx 5 keeps an input method per input context and learns of focus
    // changes on the context's own connection, which may lag behind a switch
    // made right after the box got focus: the switch would go to no context,
    // or be undone when the context's own input method is restored. So a
    // switch waits for a focused context and is checked for a short while.
    std::string pendingSwitch_;
    int pendingChecks_ = 0;
    bool switchSent_ = false;
    QObject timerContext_; // lives on the user-interface thread
    // Descriptions of the layouts the last installedLayouts() returned.
    std::map<std::string, std::string> descriptions_;
};

} // namespace wubi
