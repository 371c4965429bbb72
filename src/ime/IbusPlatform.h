#pragma once

#include "ime/DesktopIme.h"

#include "ime/DbusCall.h"

#include <QDBusConnection>

#include <functional>
#include <map>

namespace wubi {

// IBus through its own bus (not the session bus). "Installed" is the learner's
// preload-engines setting; when that is empty, every input method the daemon
// offers followed by the US layout.
class IbusPlatform final : public ImeBackend {
public:
    using PreloadReader = std::function<std::vector<std::string>()>;

    // `bus` is a connection to the IBus bus; `preload` reads the setting.
    IbusPlatform(QDBusConnection bus, PreloadReader preload, const Clock &clock);

    // The IBus bus address: $IBUS_ADDRESS, else the daemon's bus file for this
    // display. Empty when neither exists (IBus not running).
    static QString busAddress();
    // Whether the IBus daemon answers on `bus`.
    static bool answers(const QDBusConnection &bus);

    std::string activeLayout() override;
    std::vector<std::string> installedLayouts() override;
    bool isInputMethod(const std::string &layout) override;
    std::string description(const std::string &layout) override;
    void activate(const std::string &layout) override;
    bool connectionLost() const override { return !ibus_.bus().isConnected(); }

private:
    dbus::DaemonObject ibus_;
    PreloadReader preload_;
    // Descriptions of the layouts the last installedLayouts() returned.
    std::map<std::string, std::string> descriptions_;
};

} // namespace wubi
