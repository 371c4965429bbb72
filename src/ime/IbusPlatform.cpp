#include "ime/IbusPlatform.h"

#include "ime/DbusCall.h"
#include "ime/ImeReplies.h"

#include <QDir>
#include <QFile>

namespace wubi {

namespace {

const QString kService = QStringLiteral("org.freedesktop.IBus");
const QString kPath = QStringLiteral("/org/freedesktop/IBus");
const QString kInterface = QStringLiteral("org.freedesktop.IBus");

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

IbusPlatform::IbusPlatform(QDBusConnection bus, PreloadReader preload, const Clock &clock)
    : ibus_(std::move(bus), kService, kPath, kInterface, clock), preload_(std::move(preload)) {}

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

std::vector<std::string> IbusPlatform::installedLayouts() {
    descriptions_.clear();
    QStringList preload;
    for (const std::string &name : preload_())
        preload << QString::fromStdString(name);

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
        const std::string name = engine.name.toStdString();
        descriptions_[name] = ibusDescription(engine);
        layouts.push_back(name);
    }
    return layouts;
}

bool IbusPlatform::isInputMethod(const std::string &layout) {
    return !isIbusPlainLayout(QString::fromStdString(layout));
}

std::string IbusPlatform::description(const std::string &layout) {
    const auto it = descriptions_.find(layout);
    return it != descriptions_.end() ? it->second
                                     : ibusDescription({QString::fromStdString(layout), {}, {}});
}

void IbusPlatform::activate(const std::string &layout) {
    if (!layout.empty())
        ibus_.slowCall(QStringLiteral("SetGlobalEngine"), {QString::fromStdString(layout)});
}

} // namespace wubi
