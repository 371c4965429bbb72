// SPDX-License-Identifier: GPL-3.0-or-later
// GIO is mapped only once IBus is asked about: a process of its own, so that
// nothing else in it has loaded the library before the checks read the maps.

#include "FakeDaemons.h"
#include "ime/DesktopIme.h"
#include "ime/Gio.h"
#include "ime/IbusProbe.h"
#include "input/InputMethodCatalogue.h"
#include "support/core/ManualTime.h"
#include "support/core/RecordingMessages.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace wubi;
using namespace wubi::fake;

namespace {

bool gioMapped() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libgio-2.0");
}

} // namespace

class GioLoadTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PrivateBus> bus_;
    QTemporaryDir config_; // holds no IBus bus file
    wubi::testing::ManualClock clock_;
    wubi::testing::ManualTimers timers_;

private slots:
    void initTestCase() {
        registerWireTypes();
        bus_ = std::make_unique<PrivateBus>();
        QVERIFY2(!bus_->address.isEmpty(), "dbus-daemon did not start");
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus_->address.toUtf8());
        qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
        qunsetenv("IBUS_ADDRESS");
        QVERIFY2(!gioMapped(), "the test program itself links GIO");
    }

    // A Fcitx 5 desktop, with IBus installed but not running: the whole
    // search, the catalogue and the start-up check leave GIO unmapped.
    void fcitxDesktopNeverMapsGio() {
        FakeDaemon daemon(bus_->address, "org.fcitx.Fcitx5", "/controller");
        QVERIFY(daemon.registered);
        installFcitx(daemon.object);
        qputenv("QT_IM_MODULE", "ibus"); // IBus first: its absence is found, then Fcitx
        QVERIFY(avoidUnansweringIbusInputContext().empty());
        auto platform = connectDesktopIme(clock_, timers_);
        QVERIFY(platform);
        wubi::testing::RecordingMessages messages;
        InputMethodCatalogue catalogue(*platform, messages);
        catalogue.Build();
        catalogue.SwitchToWubi(WubiVersion::V86);
        QVERIFY(messages.shown.empty());
        QVERIFY(!gioMapped());
    }

    // A library that is missing, or is not GIO, gives no table.
    void missingOrIncompleteLibraryGivesNoTable() {
        QVERIFY(!loadGio("libwubi-no-such-gio.so.0"));
        QVERIFY(!loadGio("libc.so.6"));
        QVERIFY(!gioMapped());
    }

    // Asking an IBus that answers loads it (and proves the check sees it).
    void ibusProbeLoadsGio() {
        FakeDaemon daemon(bus_->address, "org.freedesktop.IBus", "/org/freedesktop/IBus");
        QVERIFY(daemon.registered);
        installIbus(daemon.object, {kUs});
        QVERIFY(ibusAnswersWithin(bus_->address.toStdString(), std::chrono::seconds(5)));
        QVERIFY(gioMapped());
    }
};

QTEST_GUILESS_MAIN(GioLoadTest)
#include "GioLoadTest.moc"
