#include "ime/DesktopIme.h"

#include "ime/FcitxPlatform.h"
#include "ime/IbusPlatform.h"
#include "ime/IbusProbe.h"
#include "ime/IbusSettings.h"
#include "input/NullImePlatform.h"

#include <QDBusConnection>
#include <QFileInfo>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace wubi {

std::vector<ImeFramework> imeFrameworkOrder(const QString &qtImModule, const QString &xmodifiers) {
    const QString module = qtImModule.trimmed().toLower();
    if (module.startsWith(QLatin1String("fcitx")))
        return {ImeFramework::Fcitx5, ImeFramework::IBus};
    if (module == QLatin1String("ibus"))
        return {ImeFramework::IBus, ImeFramework::Fcitx5};
    const QString xim = xmodifiers.trimmed().toLower();
    if (xim.contains(QLatin1String("@im=ibus")))
        return {ImeFramework::IBus, ImeFramework::Fcitx5};
    return {ImeFramework::Fcitx5, ImeFramework::IBus};
}

// Outlives the platform when the connecting thread is still stuck in a hung
// daemon: the thread is detached and owns a share.
struct DeferredImePlatform::Shared {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::unique_ptr<ImePlatform> backend;
};

DeferredImePlatform::DeferredImePlatform(Connect connect, std::chrono::milliseconds readyWait,
                                         std::chrono::milliseconds retryAfter)
    : connect_(std::move(connect)), readyWait_(readyWait), retryAfter_(retryAfter) {
    startSearch();
}

DeferredImePlatform::~DeferredImePlatform() = default;

void DeferredImePlatform::startSearch() {
    shared_ = std::make_shared<Shared>();
    searchStarted_ = std::chrono::steady_clock::now();
    std::thread([shared = shared_, connect = connect_] {
        std::unique_ptr<ImePlatform> backend = connect();
        const std::lock_guard lock(shared->mutex);
        shared->backend = std::move(backend);
        shared->finished = true;
        shared->done.notify_all();
    }).detach();
}

bool DeferredImePlatform::ready() const {
    const std::lock_guard lock(shared_->mutex);
    return shared_->finished;
}

ImePlatform &DeferredImePlatform::backend() {
    static NullImePlatform none;
    const auto now = std::chrono::steady_clock::now();
    bool lost = false;
    {
        // Held by value: startSearch() below replaces shared_.
        const std::shared_ptr<Shared> current = shared_;
        const std::lock_guard lock(current->mutex);
        if (current->finished) {
            const auto *linked = dynamic_cast<const ImeBackend *>(current->backend.get());
            lost = linked && linked->connectionLost();
            if (current->backend && !lost)
                return *current->backend;
            if (!lost) {
                // None answered: look again now and then, without waiting, so
                // a Build with no daemon stays instant.
                if (now - searchStarted_ >= retryAfter_)
                    startSearch();
                return none;
            }
        } else if (now - lastGaveUp_ < std::chrono::seconds(1)) {
            return none;
        }
    }
    if (lost)
        startSearch();
    std::unique_lock lock(shared_->mutex);
    if (!shared_->done.wait_for(lock, readyWait_, [&] { return shared_->finished; })) {
        lastGaveUp_ = std::chrono::steady_clock::now();
        return none;
    }
    return shared_->backend ? *shared_->backend : none;
}

std::string DeferredImePlatform::activeLayout() {
    return backend().activeLayout();
}
std::vector<std::string> DeferredImePlatform::installedLayouts() {
    return backend().installedLayouts();
}
bool DeferredImePlatform::isInputMethod(const std::string &layout) {
    return backend().isInputMethod(layout);
}
std::string DeferredImePlatform::description(const std::string &layout) {
    return backend().description(layout);
}
void DeferredImePlatform::activate(const std::string &layout) {
    backend().activate(layout);
}

namespace {

// Without one, libdbus would "autolaunch" a session bus for the display just
// to find that no Fcitx runs on it.
bool sessionBusExists() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

} // namespace

std::unique_ptr<ImePlatform> connectDesktopIme() {
    const auto order =
        imeFrameworkOrder(qEnvironmentVariable("QT_IM_MODULE"), qEnvironmentVariable("XMODIFIERS"));
    for (const ImeFramework framework : order) {
        if (framework == ImeFramework::Fcitx5) {
            if (!sessionBusExists())
                continue;
            const QDBusConnection bus = QDBusConnection::sessionBus();
            if (bus.isConnected() && FcitxPlatform::answers(bus))
                return std::make_unique<FcitxPlatform>(bus);
        } else {
            const QString address = IbusPlatform::busAddress();
            if (address.isEmpty() ||
                !ibusAnswersWithin(address.toStdString(), std::chrono::milliseconds(300)))
                continue;
            const QString name = QStringLiteral("wubi-ibus");
            // A daemon that restarted listens on a new address.
            QDBusConnection::disconnectFromBus(name);
            QDBusConnection bus = QDBusConnection::connectToBus(address, name);
            if (bus.isConnected() && IbusPlatform::answers(bus))
                return std::make_unique<IbusPlatform>(bus, readIbusPreloadEngines);
            QDBusConnection::disconnectFromBus(name);
        }
    }
    return nullptr;
}

std::unique_ptr<ImePlatform> createDesktopImePlatform() {
    return std::make_unique<DeferredImePlatform>(connectDesktopIme);
}

} // namespace wubi
