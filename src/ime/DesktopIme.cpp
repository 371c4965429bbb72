// SPDX-License-Identifier: GPL-3.0-or-later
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

// Shared with the worker thread, which may outlive the platform when it is
// stuck in a daemon that never answers.
struct DeferredImePlatform::Worker {
    std::mutex mutex;
    std::condition_variable wake; // to the worker: a search is wanted, or stop
    std::condition_variable done; // from the worker: a search ended, or it stopped
    bool searchWanted = false;
    bool resultReady = false;
    bool stop = false;
    bool abandoned = false; // the platform stopped waiting for the worker
    bool exited = false;
    std::unique_ptr<ImePlatform> result;
};

DeferredImePlatform::DeferredImePlatform(Connect connect, const Clock &clock, Timing timing)
    : connect_(std::move(connect)), clock_(clock), timing_(timing),
      worker_(std::make_shared<Worker>()) {
    thread_ = std::thread(&DeferredImePlatform::work, worker_, connect_);
    startSearch();
}

DeferredImePlatform::~DeferredImePlatform() {
    std::unique_lock lock(worker_->mutex);
    worker_->stop = true;
    worker_->wake.notify_all();
    const bool exited =
        worker_->done.wait_for(lock, timing_.exitWait, [this] { return worker_->exited; });
    worker_->abandoned = !exited;
    // Destroyed here, on the thread its timers belong to.
    std::unique_ptr<ImePlatform> unclaimed = std::move(worker_->result);
    lock.unlock();
    if (exited)
        thread_.join();
    else
        thread_.detach();
}

void DeferredImePlatform::work(const std::shared_ptr<Worker> &worker, const Connect &connect) {
    std::unique_lock lock(worker->mutex);
    for (;;) {
        worker->wake.wait(lock, [&] { return worker->stop || worker->searchWanted; });
        if (worker->stop)
            break;
        worker->searchWanted = false;
        lock.unlock();
        std::unique_ptr<ImePlatform> found = connect();
        lock.lock();
        if (worker->abandoned) {
            // The platform is gone, and with it perhaps the application its
            // backend's objects belong to: leave it to the end of the process.
            static_cast<void>(found.release());
            break;
        }
        worker->result = std::move(found);
        worker->resultReady = true;
        worker->done.notify_all();
    }
    worker->exited = true;
    worker->done.notify_all();
}

void DeferredImePlatform::startSearch() {
    const std::lock_guard lock(worker_->mutex);
    worker_->resultReady = false;
    worker_->searchWanted = true;
    worker_->wake.notify_all();
    searching_ = true;
    searchStarted_ = clock_.now();
}

// Moves a finished search's result into backend_; false while it still runs.
bool DeferredImePlatform::takeResult() {
    if (!searching_)
        return true;
    const std::lock_guard lock(worker_->mutex);
    if (!worker_->resultReady)
        return false;
    backend_ = std::move(worker_->result);
    worker_->resultReady = false;
    searching_ = false;
    return true;
}

bool DeferredImePlatform::ready() const {
    if (!searching_)
        return true;
    const std::lock_guard lock(worker_->mutex);
    return worker_->resultReady;
}

ImePlatform &DeferredImePlatform::backend() {
    static NullImePlatform none;
    if (takeResult()) {
        const auto *linked = dynamic_cast<const ImeBackend *>(backend_.get());
        if (!linked || !linked->connectionLost()) {
            if (backend_)
                return *backend_;
            // None answered: look again now and then, without waiting, so a
            // Build with no daemon stays instant.
            if (clock_.now() - searchStarted_ >= timing_.retryAfter)
                startSearch();
            return none;
        }
        backend_.reset();
        startSearch();
    } else if (clock_.now() - lastGaveUp_ < kPauseAfterGivingUp) {
        return none;
    }
    {
        std::unique_lock lock(worker_->mutex);
        if (!worker_->done.wait_for(lock, timing_.readyWait,
                                    [this] { return worker_->resultReady; })) {
            lastGaveUp_ = clock_.now();
            return none;
        }
    }
    takeResult();
    return backend_ ? *backend_ : none;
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
std::string DeferredImePlatform::displayName(const std::string &layout) {
    return backend().displayName(layout);
}
void DeferredImePlatform::activate(const std::string &layout) {
    backend().activate(layout);
}
std::vector<std::string> DeferredImePlatform::installableLayouts() {
    std::vector<std::string> layouts = backend().installableLayouts();
    std::erase_if(layouts, [this](const std::string &l) { return answered_.contains(l); });
    return layouts;
}
bool DeferredImePlatform::enableLayout(const std::string &layout) {
    answered_.insert(layout);
    return backend().enableLayout(layout);
}
void DeferredImePlatform::declineLayout(const std::string &layout) {
    answered_.insert(layout);
    backend().declineLayout(layout);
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

std::unique_ptr<ImePlatform> connectDesktopIme(const Clock &clock, TimerFactory &timers) {
    const auto order =
        imeFrameworkOrder(qEnvironmentVariable("QT_IM_MODULE"), qEnvironmentVariable("XMODIFIERS"));
    for (const ImeFramework framework : order) {
        if (framework == ImeFramework::Fcitx5) {
            if (!sessionBusExists())
                continue;
            const QDBusConnection bus = QDBusConnection::sessionBus();
            if (bus.isConnected() && FcitxPlatform::answers(bus))
                return std::make_unique<FcitxPlatform>(bus, clock, timers);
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
                return std::make_unique<IbusPlatform>(bus, readIbusPreloadEngines,
                                                      writeIbusPreloadEngines, clock);
            QDBusConnection::disconnectFromBus(name);
        }
    }
    return nullptr;
}

std::unique_ptr<ImePlatform> createDesktopImePlatform(std::shared_ptr<const Clock> clock,
                                                      std::shared_ptr<TimerFactory> timers,
                                                      DeferredImePlatform::Timing timing) {
    const Clock &platformClock = *clock;
    return std::make_unique<DeferredImePlatform>(
        [clock = std::move(clock), timers = std::move(timers)] {
            return connectDesktopIme(*clock, *timers);
        },
        platformClock, timing);
}

std::string avoidUnansweringIbusInputContext(std::chrono::milliseconds limit) {
    // QT_IM_MODULES (a list, newer Qt) wins over QT_IM_MODULE.
    QString module = qEnvironmentVariable("QT_IM_MODULES").section(QLatin1Char(';'), 0, 0);
    if (module.isEmpty())
        module = qEnvironmentVariable("QT_IM_MODULE");
    if (module.trimmed().toLower() != QLatin1String("ibus"))
        return {};
    const QString address = IbusPlatform::busAddress();
    // No daemon at all: Qt's IBus context waits for one without blocking.
    if (address.isEmpty() || ibusAnswersWithin(address.toStdString(), limit))
        return {};
    // "compose" is Qt's own context when none is asked for: dead keys still work.
    qunsetenv("QT_IM_MODULES");
    qputenv("QT_IM_MODULE", "compose");
    return "IBus 输入法没有响应，本次启动不再等它，所以现在不能输入汉字。\n"
           "请重新启动 IBus（例如在终端里运行 ibus restart），然后重新打开本程序。";
}

} // namespace wubi
