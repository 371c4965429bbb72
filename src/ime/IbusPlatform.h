// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ime/DesktopIme.h"

#include "ime/DbusCall.h"
#include "ime/ImeReplies.h"

#include <QDBusConnection>

#include <functional>
#include <map>

namespace wubi {

// IBus through its own bus (not the session bus). "Installed" is the learner's
// preload-engines setting; when that is empty, every input method the daemon
// offers followed by the US layout. "Installable" is every other engine the
// daemon knows (its Engines property), and enabling one appends it to the
// setting, as IBus's own preferences do.
class IbusPlatform final : public ImeBackend {
public:
    using PreloadReader = std::function<std::vector<std::string>()>;
    using PreloadWriter = std::function<bool(const std::vector<std::string> &)>;

    // `bus` is a connection to the IBus bus; `read` and `write` the setting.
    IbusPlatform(QDBusConnection bus, PreloadReader read, PreloadWriter write, const Clock &clock);

    // The IBus bus address: $IBUS_ADDRESS, else the daemon's bus file for this
    // display. Empty when neither exists (IBus not running).
    static QString busAddress();
    // Whether the IBus daemon answers on `bus`.
    static bool answers(const QDBusConnection &bus);

    std::string activeLayout() override;
    std::vector<std::string> installedLayouts() override;
    bool isInputMethod(const std::string &layout) override;
    std::string description(const std::string &layout) override;
    std::string displayName(const std::string &layout) override;
    void activate(const std::string &layout) override;
    std::vector<std::string> installableLayouts() override;
    bool enableLayout(const std::string &layout) override;
    bool connectionLost() const override { return !ibus_.bus().isConnected(); }

private:
    void remember(const IbusEngine &engine);
    // What the daemon said of a listed engine; only its name for another.
    IbusEngine known(const std::string &layout) const;

    dbus::DaemonObject ibus_;
    PreloadReader readPreload_;
    PreloadWriter writePreload_;
    // Descriptions and names of the layouts the last listings returned.
    std::map<std::string, IbusEngine> engines_;
};

} // namespace wubi
