// SPDX-License-Identifier: GPL-3.0-or-later
// The one check of the input-method layer against the real clock: however a
// daemon fails, the window is never held for long. The bounds are coarse (a
// loaded machine must not fail them) and the test runs alone, so other tests
// do not slow it down.

#include "FakeDaemons.h"
#include "ime/DesktopIme.h"
#include "ime/FcitxPlatform.h"
#include "ime/IbusProbe.h"
#include "input/InputMethodCatalogue.h"
#include "support/core/ManualTime.h"
#include "support/core/RecordingMessages.h"

#include <QElapsedTimer>
#include <QtTest>

#include <future>

using namespace wubi;
using namespace wubi::fake;

class ImeRealTimeTest : public QObject {
    Q_OBJECT

private slots:
    void failingDaemonsHoldTheWindowBriefly() {
        registerWireTypes();
        PrivateBus bus;
        QVERIFY2(!bus.address.isEmpty(), "dbus-daemon did not start");
        const QDBusConnection client =
            QDBusConnection::connectToBus(bus.address, QStringLiteral("client"));
        SteadyClock clock;
        testing::ManualTimers timers;
        testing::RecordingMessages messages;
        QElapsedTimer t;
        const auto ms = [&t] { return QString::number(t.restart()); };
        const qint64 timeout = dbus::kTimeoutMs;

        // Absent: every call fails at once.
        {
            FcitxPlatform fcitx(client, clock, timers);
            InputMethodCatalogue catalogue(fcitx, messages);
            t.start();
            catalogue.Build();
            catalogue.SwitchToWubi(WubiVersion::V86);
            QVERIFY2(t.elapsed() < timeout, qPrintable(ms()));
        }

        // Hung: one timeout for a Build, then none for a while.
        {
            FakeDaemon daemon(bus.address, "org.fcitx.Fcitx5", "/controller");
            QVERIFY(daemon.registered);
            daemon.object.handlers.insert("CurrentInputMethod", nullptr);
            FcitxPlatform fcitx(client, clock, timers);
            InputMethodCatalogue catalogue(fcitx, messages);
            t.start();
            catalogue.Build();
            QVERIFY2(t.elapsed() >= timeout - 50 && t.elapsed() < 4 * timeout, qPrintable(ms()));
            t.start();
            catalogue.Build();
            QVERIFY2(t.elapsed() < timeout, qPrintable(ms()));
        }

        // A frozen IBus: the probe is cut off at its limit.
        {
            FrozenSocket frozen;
            t.start();
            QVERIFY(!ibusAnswersWithin(frozen.address, std::chrono::milliseconds(timeout)));
            QVERIFY2(t.elapsed() < 4 * timeout, qPrintable(ms()));
        }

        // A search that never ends: one bounded wait, none in the next second,
        // and the platform's end waits no longer than its exit wait.
        {
            std::promise<void> release;
            std::shared_future<void> released = release.get_future().share();
            t.start();
            {
                DeferredImePlatform platform(
                    [released]() -> std::unique_ptr<ImePlatform> {
                        released.wait();
                        return nullptr;
                    },
                    clock);
                InputMethodCatalogue catalogue(platform, messages);
                catalogue.Build();
                QVERIFY2(t.elapsed() >= timeout - 50 && t.elapsed() < 4 * timeout,
                         qPrintable(ms()));
                catalogue.Build();
                QVERIFY2(t.elapsed() < timeout, qPrintable(ms()));
            }
            QVERIFY2(t.elapsed() < 3000, qPrintable(ms()));
            release.set_value();
        }
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
    }
};

QTEST_GUILESS_MAIN(ImeRealTimeTest)
#include "ImeRealTimeTest.moc"
