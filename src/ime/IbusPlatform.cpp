// SPDX-License-Identifier: GPL-3.0-or-later
#include "ime/IbusPlatform.h"

#include "ime/DbusCall.h"
#include "ime/ImeReplies.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace wubi {

namespace {

const QString kService = QStringLiteral("org.freedesktop.IBus");
const QString kPath = QStringLiteral("/org/freedesktop/IBus");
const QString kInterface = QStringLiteral("org.freedesktop.IBus");
// Offered first when several engines of an edition are installable: the one
// a Debian desktop gets with ibus-table-wubi, named in the README.
const QStringList kPreferredEngines{QStringLiteral("table:wubi-jidian86")};

QStringList toQt(const std::vector<std::string> &names) {
    QStringList list;
    for (const std::string &name : names)
        list << QString::fromStdString(name);
    return list;
}

QString readMachineId() {
    // The order IBus itself reads them in.
    for (const char *path : {"/var/lib/dbus/machine-id", "/etc/machine-id"}) {
        QFile file(QString::fromLatin1(path));
        if (file.open(QIODevice::ReadOnly)) {
            const QString id = QString::fromLatin1(file.readAll()).trimmed();
            if (!id.isEmpty())
                return id;
        }
    }
    return {};
}

} // namespace

IbusPlatform::IbusPlatform(QDBusConnection bus, PreloadReader read, PreloadWriter write,
                           const Clock &clock)
    : ibus_(std::move(bus), kService, kPath, kInterface, clock), readPreload_(std::move(read)),
      writePreload_(std::move(write)) {}

QString IbusPlatform::busAddress() {
    const QString fromEnvironment = qEnvironmentVariable("IBUS_ADDRESS");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (configHome.isEmpty())
        configHome = QDir::homePath() + QStringLiteral("/.config");
    // The daemon names its file after the Wayland display when there is one,
    // also when Xwayland sets DISPLAY beside it.
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty())
        display = qEnvironmentVariable("DISPLAY");
    QFile file(ibusBusFilePath(configHome, readMachineId(), display));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return ibusAddressFromBusFile(file.read(64 * 1024));
}

bool IbusPlatform::answers(const QDBusConnection &bus) {
    // With no engine set yet IBus answers with an error of its own; that counts.
    return dbus::serviceAnswered(
        dbus::getProperty(bus, kService, kPath, kInterface, QStringLiteral("GlobalEngine")));
}

std::string IbusPlatform::activeLayout() {
    const QVariant engine = dbus::firstArgument(ibus_.getProperty(QStringLiteral("GlobalEngine")));
    return parseIbusEngine(engine).name.toStdString();
}

void IbusPlatform::remember(const IbusEngine &engine) {
    engines_[engine.name.toStdString()] = engine;
}

std::vector<std::string> IbusPlatform::installedLayouts() {
    engines_.clear();
    const QStringList preload = toQt(readPreload_());

    // Asking for the preloaded engines by name keeps the reply small; the full
    // list holds about a thousand keyboard layouts.
    const QDBusMessage reply = preload.isEmpty()
                                   ? ibus_.getProperty(QStringLiteral("Engines"))
                                   : ibus_.call(QStringLiteral("GetEnginesByNames"), {preload});
    if (reply.type() != QDBusMessage::ReplyMessage)
        return {};

    std::vector<std::string> layouts;
    for (const IbusEngine &engine :
         ibusInstalledEngines(preload, parseIbusEngines(dbus::firstArgument(reply)))) {
        remember(engine);
        layouts.push_back(engine.name.toStdString());
    }
    return layouts;
}

bool IbusPlatform::isInputMethod(const std::string &layout) {
    return !isIbusPlainLayout(QString::fromStdString(layout));
}

IbusEngine IbusPlatform::known(const std::string &layout) const {
    const auto it = engines_.find(layout);
    return it != engines_.end() ? it->second : IbusEngine{QString::fromStdString(layout), {}, {}};
}

std::string IbusPlatform::description(const std::string &layout) {
    return ibusDescription(known(layout));
}

std::string IbusPlatform::displayName(const std::string &layout) {
    return ibusDisplayName(known(layout));
}

std::vector<std::string> IbusPlatform::installableLayouts() {
    // With the setting empty, every input method already counts as enabled.
    const QStringList preload = toQt(readPreload_());
    if (preload.isEmpty())
        return {};
    const QDBusMessage reply = ibus_.getProperty(QStringLiteral("Engines"));
    if (reply.type() != QDBusMessage::ReplyMessage)
        return {};
    const std::vector<IbusEngine> known = parseIbusEngines(dbus::firstArgument(reply));
    QStringList names;
    for (const IbusEngine &engine : known)
        names << engine.name;
    const QStringList offered =
        layoutsToOffer(names, preload, isIbusPlainLayout, QString::fromLatin1(kIbusDefaultLayout),
                       kPreferredEngines);
    std::vector<std::string> layouts;
    for (const IbusEngine &engine : known) {
        if (offered.contains(engine.name))
            remember(engine);
    }
    for (const QString &name : offered)
        layouts.push_back(name.toStdString());
    return layouts;
}

bool IbusPlatform::enableLayout(const std::string &layout) {
    std::vector<std::string> preload = readPreload_();
    if (std::find(preload.begin(), preload.end(), layout) != preload.end())
        return true;
    // An empty setting stands for every input method; writing one engine
    // alone would take the others away.
    if (preload.empty() || layout.empty() || !writePreload_)
        return false;
    preload.push_back(layout);
    return writePreload_(preload);
}

void IbusPlatform::activate(const std::string &layout) {
    if (!layout.empty())
        ibus_.slowCall(QStringLiteral("SetGlobalEngine"), {QString::fromStdString(layout)});
}

} // namespace wubi
