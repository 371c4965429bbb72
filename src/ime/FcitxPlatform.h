#pragma once

#include "ime/DesktopIme.h"

#include "ime/DbusCall.h"

#include <QDBusConnection>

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
    dbus::DaemonObject controller_;
    // Descriptions of the layouts the last installedLayouts() returned.
    std::map<std::string, std::string> descriptions_;
};

} // namespace wubi
