// SPDX-License-Identifier: GPL-3.0-or-later
// The backends against a private dbus-daemon with fake daemons. Time is the
// test's own: the clock and the timers move only when the test says, and the
// checks read the calls each daemon received. (The bounds in real time are
// checked once, coarsely, by ImeRealTimeTest.)

#include "FakeDaemons.h"
#include "StuckGio.h"
#include "ime/DbusCall.h"
#include "ime/DesktopIme.h"
#include "ime/FcitxPlatform.h"
#include "ime/IbusPlatform.h"
#include "ime/IbusProbe.h"
#include "ime/IbusSettings.h"
#include "ime/ImeReplies.h"
#include "input/InputMethodCatalogue.h"
#include "support/core/ManualTime.h"
#include "support/core/RecordingMessages.h"

#include <QDBusConnectionInterface>
#include <QtTest>

#include <atomic>
#include <future>
#include <optional>
#include <set>
#include <thread>

using namespace wubi;
using namespace wubi::fake;
using wubi::testing::ManualClock;
using wubi::testing::ManualTimers;
using wubi::testing::RecordingMessages;

namespace {

// A backend whose connection the test can cut; notes the thread it ends on.
class TestBackend final : public ImeBackend {
public:
    explicit TestBackend(std::string id, std::thread::id *destroyedOn = nullptr)
        : id_(std::move(id)), destroyedOn_(destroyedOn) {}
    ~TestBackend() override {
        if (destroyedOn_)
            *destroyedOn_ = std::this_thread::get_id();
    }
    std::string activeLayout() override { return id_; }
    std::vector<std::string> installedLayouts() override { return {id_}; }
    bool isInputMethod(const std::string &) override { return true; }
    // Installable layouts are Wubi engines named after their ids.
    std::string description(const std::string &layout) override {
        return layout == id_ ? idDescription : "五笔 " + layout;
    }
    void activate(const std::string &) override {}
    std::vector<std::string> installableLayouts() override { return installable; }
    bool enableLayout(const std::string &) override { return true; }
    bool connectionLost() const override { return lost; }
    std::atomic<bool> lost{false};
    std::string idDescription = "五笔";
    std::vector<std::string> installable;

private:
    std::string id_;
    std::thread::id *destroyedOn_;
};

// Sets environment variables for one scope and restores them after.
class ScopedEnvironment {
public:
    void set(const char *name, const QByteArray &value) {
        remember(name);
        qputenv(name, value);
    }
    void unset(const char *name) {
        remember(name);
        qunsetenv(name);
    }
    ~ScopedEnvironment() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                qputenv(it->first, *it->second);
            else
                qunsetenv(it->first);
        }
    }

private:
    void remember(const char *name) {
        saved_.emplace_back(name, qEnvironmentVariableIsSet(name)
                                      ? std::optional<QByteArray>(qgetenv(name))
                                      : std::nullopt);
    }
    std::vector<std::pair<const char *, std::optional<QByteArray>>> saved_;
};

} // namespace

class ImeBackendTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PrivateBus> bus_;
    QDBusConnection client_{QString()};
    ManualClock clock_;
    ManualTimers timers_;

private slots:
    void initTestCase() {
        // GSettings written by the tests stay in this process, never in the
        // desktop's own settings.
        qputenv("GSETTINGS_BACKEND", "memory");
        registerWireTypes();
        bus_ = std::make_unique<PrivateBus>();
        QVERIFY2(!bus_->address.isEmpty(), "dbus-daemon did not start");
        // Everything in this process, its session bus included, is the private bus.
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus_->address.toUtf8());
        client_ = QDBusConnection::connectToBus(bus_->address, QStringLiteral("client"));
        QVERIFY(client_.isConnected());
    }

    // Nothing owns the names: nothing is started through D-Bus activation,
    // and switches report not installed.
    void absentDaemonsGiveAnEmptyCatalogue() {
        QVERIFY(!FcitxPlatform::answers(client_));
        QVERIFY(!IbusPlatform::answers(client_));
        FcitxPlatform fcitx(client_, clock_, timers_);
        IbusPlatform ibus(
            client_, [] { return std::vector<std::string>{"table:wubi-jidian86"}; }, {}, clock_);
        for (ImePlatform *platform : std::initializer_list<ImePlatform *>{&fcitx, &ibus}) {
            RecordingMessages messages;
            InputMethodCatalogue catalogue(*platform, messages);
            catalogue.Build();
            catalogue.SwitchToWubi(WubiVersion::V86);
            QVERIFY(catalogue.entries().empty());
            QCOMPARE(messages.shown, std::vector<std::string>{"您未安装五笔输入法"});
        }
        const QStringList owners = client_.interface()->registeredServiceNames().value();
        QVERIFY(!owners.contains("org.fcitx.Fcitx5"));
        QVERIFY(!owners.contains("org.freedesktop.IBus"));
    }

    void fcitxReadsTheCurrentGroup() {
        FakeDaemon daemon(bus_->address, "org.fcitx.Fcitx5", "/controller");
        QVERIFY(daemon.registered);
        installFcitx(daemon.object);
        QVERIFY(FcitxPlatform::answers(client_));
        FcitxPlatform fcitx(client_, clock_, timers_);
        RecordingMessages messages;
        InputMethodCatalogue catalogue(fcitx, messages);
        daemon.object.takeCalls();

        catalogue.Build();
        catalogue.SwitchToWubi(WubiVersion::V86);
        catalogue.SwitchToEnglish("您未安装英文输入法");
        catalogue.SwitchToWubi(WubiVersion::V98);

        QCOMPARE(catalogue.layouts(), (std::vector<std::string>{"keyboard-us", "wbx"}));
        QCOMPARE(catalogue.entries(), (std::vector<std::string>{"english(american)", "五笔字型"}));
        QCOMPARE(messages.shown, std::vector<std::string>{"您未安装五笔输入法98版"});
        QCOMPARE(daemon.object.takeCalls(),
                 (QStringList{"CurrentInputMethod()", "CurrentInputMethodGroup()",
                              "InputMethodGroupInfo(Default)", "AvailableInputMethods()", "State()",
                              "SetCurrentIM(keyboard-us)", "State()", "SetCurrentIM(wbx)",
                              "State()", "SetCurrentIM(keyboard-us)",
                              // the 98 miss looks for an engine that could be added
                              "CurrentInputMethodGroup()", "InputMethodGroupInfo(Default)",
                              "AvailableInputMethods()"}));
    }

    // Fcitx 5 hears of the box's focus on another connection than the switch:
    // a switch waits for a focused context and is redone if it was undone,
    // for ten checks of the timer.
    void fcitxSwitchWaitsForFocusAndIsKept() {
        FakeDaemon daemon(bus_->address, "org.fcitx.Fcitx5", "/controller");
        QVERIFY(daemon.registered);
        installFcitx(daemon.object);
        std::atomic<int> state{0};
        std::atomic<bool> undone{false};
        daemon.object.handlers.insert("State",
                                      [&state](auto &m) { return reply(m, {state.load()}); });
        daemon.object.handlers.insert("CurrentInputMethod", [&undone](auto &m) {
            return reply(m, {undone ? QStringLiteral("keyboard-us") : QStringLiteral("wbx")});
        });
        ManualTimers timers;
        FcitxPlatform fcitx(client_, clock_, timers);

        fcitx.activate("wbx");
        QCOMPARE(timers.created.size(), 1u);
        testing::ManualTimer &checks = *timers.created.front();
        QCOMPARE(checks.interval(), 100);
        checks.fire();
        QCOMPARE(daemon.object.takeCalls(), (QStringList{"State()", "State()"}));

        state = 2; // the box's context is focused now
        checks.fire();
        QCOMPARE(daemon.object.takeCalls(), (QStringList{"State()", "SetCurrentIM(wbx)"}));
        checks.fire();
        QCOMPARE(daemon.object.takeCalls(), (QStringList{"State()", "CurrentInputMethod()"}));
        undone = true; // the context's own input method came back
        checks.fire();
        QCOMPARE(daemon.object.takeCalls(),
                 (QStringList{"State()", "CurrentInputMethod()", "SetCurrentIM(wbx)"}));

        // A newer switch replaces the one being watched, with ten checks of its own.
        undone = false;
        fcitx.activate("keyboard-us");
        daemon.object.takeCalls();
        for (int i = 1; i < 10; ++i)
            checks.fire();
        QCOMPARE(checks.interval(), 0);
        QCOMPARE(daemon.object.takeCalls().count("State()"), 9);
        checks.fire();
        QVERIFY(daemon.object.takeCalls().isEmpty());
        QCOMPARE(timers.created.size(), 1u);

        // A daemon that stops answering ends the checks at once.
        fcitx.activate("wbx");
        daemon.object.handlers.insert("State", [](auto &m) {
            return m.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown"),
                                      QStringLiteral("gone"));
        });
        checks.fire();
        QCOMPARE(checks.interval(), 0);
    }

    void ibusReadsPreloadEnginesInTheirOrder() {
        FakeDaemon daemon(bus_->address, "org.freedesktop.IBus", "/org/freedesktop/IBus");
        QVERIFY(daemon.registered);
        installIbus(daemon.object, {kUs, kJidianEnglish, kHaifeng});
        QVERIFY2(IbusPlatform::answers(client_),
                 "IBus's own error for no engine still counts as an answer");
        IbusPlatform ibus(
            client_,
            [] {
                return std::vector<std::string>{"table:wubi-jidian86", "no-such-engine",
                                                "xkb:us::eng"};
            },
            {}, clock_);
        RecordingMessages messages;
        InputMethodCatalogue catalogue(ibus, messages);
        daemon.object.takeCalls();

        catalogue.Build();
        catalogue.SwitchToWubi(WubiVersion::V86);

        QCOMPARE(catalogue.layouts(),
                 (std::vector<std::string>{"table:wubi-jidian86", "xkb:us::eng"}));
        // Started under an English locale, the engine is found by its id.
        QCOMPARE(catalogue.entries(), (std::vector<std::string>{"WuBi-Jidian-86-JiShuag-6.0 五笔",
                                                                "english(american)"}));
        QVERIFY(messages.shown.empty());
        QCOMPARE(daemon.object.takeCalls(),
                 (QStringList{"Get:GlobalEngine(org.freedesktop.IBus;GlobalEngine)",
                              "GetEnginesByNames(table:wubi-jidian86,no-such-engine,xkb:us::eng)",
                              "SetGlobalEngine(table:wubi-jidian86)"}));
    }

    void ibusWithoutPreloadOffersItsInputMethodsThenUs() {
        FakeDaemon daemon(bus_->address, "org.freedesktop.IBus", "/org/freedesktop/IBus");
        installIbus(daemon.object, {kGerman, kJidian, kUs, kHaifeng});
        daemon.object.handlers.insert("Get:GlobalEngine", [](auto &m) {
            return reply(m, {QVariant::fromValue(QDBusVariant(ibusDesc(kHaifeng)))});
        });
        IbusPlatform ibus(
            client_, [] { return std::vector<std::string>{}; }, {}, clock_);

        QCOMPARE(ibus.activeLayout(), std::string("table:wubi-haifeng86"));
        QCOMPARE(ibus.installedLayouts(),
                 (std::vector<std::string>{"table:wubi-jidian86", "table:wubi-haifeng86",
                                           "xkb:us::eng"}));
        QCOMPARE(ibus.description("table:wubi-jidian86"),
                 std::string("极点五笔 86（极爽词库 6.0）"));
        QVERIFY(!ibus.isInputMethod("xkb:us::eng"));
        QVERIFY(ibus.isInputMethod("table:wubi-haifeng86"));
    }

    // Installed but not enabled: every engine the daemon knows that the
    // preload-engines setting lacks, Wubi 86 of ibus-table-wubi first, and the
    // US layout as the only plain one. Added, it goes at the end of the
    // setting, the others kept in their order.
    void ibusOffersEnginesTheSettingLacks() {
        FakeDaemon daemon(bus_->address, "org.freedesktop.IBus", "/org/freedesktop/IBus");
        QVERIFY(daemon.registered);
        installIbus(daemon.object, {kGerman, kHaifeng, kUs, kJidian});
        std::vector<std::string> preload{"xkb:de::ger", "no-such-engine"};
        bool writable = true;
        IbusPlatform ibus(
            client_, [&preload] { return preload; },
            [&](const std::vector<std::string> &engines) {
                if (writable)
                    preload = engines;
                return writable;
            },
            clock_);
        RecordingMessages messages;
        messages.answers = {true, true};
        InputMethodCatalogue catalogue(ibus, messages);
        catalogue.Build();
        daemon.object.takeCalls();

        QCOMPARE(ibus.installableLayouts(),
                 (std::vector<std::string>{"table:wubi-jidian86", "table:wubi-haifeng86",
                                           "xkb:us::eng"}));
        QCOMPARE(ibus.displayName("xkb:us::eng"), std::string("English (US)"));
        catalogue.SwitchToWubi(WubiVersion::V86);
        QCOMPARE(messages.asked.size(), 1u);
        QVERIFY(QString::fromStdString(messages.asked[0].text)
                    .startsWith("电脑上已经装有五笔输入法“极点五笔 86（极爽词库 6.0）”"));
        QCOMPARE(preload, (std::vector<std::string>{"xkb:de::ger", "no-such-engine",
                                                    "table:wubi-jidian86"}));
        QVERIFY(daemon.object.takeCalls().contains("SetGlobalEngine(table:wubi-jidian86)"));
        QCOMPARE(ibus.installableLayouts(),
                 (std::vector<std::string>{"table:wubi-haifeng86", "xkb:us::eng"}));

        // A setting that cannot be written (locked by the administrator).
        writable = false;
        QVERIFY(!ibus.enableLayout("table:wubi-haifeng86"));
        QCOMPARE(preload.size(), 3u);

        // An empty setting stands for every input method: none to offer, and
        // nothing is written that would take the others away.
        writable = true;
        preload.clear();
        QVERIFY(ibus.installableLayouts().empty());
        QVERIFY(!ibus.enableLayout("xkb:de::ger"));
        QVERIFY(preload.empty());
    }

    // Installed but not enabled: the daemon's input methods that the current
    // group lacks, Fcitx 5's wbx ahead of the Wubi-Pinyin mix. Added, it goes
    // at the end of the group, every item keeping its place and layout.
    void fcitxOffersInputMethodsTheGroupLacks() {
        FakeDaemon daemon(bus_->address, "org.fcitx.Fcitx5", "/controller");
        QVERIFY(daemon.registered);
        installFcitx(daemon.object);
        const QList<FcitxImWire> available{
            {"keyboard-de", "键盘 - 德语", "", "input-keyboard", "de", "de"},
            {"wbpy", "五笔拼音", "五笔拼音", "fcitx-wubi", "五", "zh_CN"},
            {"pinyin", "拼音", "拼音", "fcitx-pinyin", "拼", "zh_CN"},
            {"keyboard-us", "键盘 - 英语（美国）", "", "input-keyboard", "en", "en"},
            {"wbx", "五笔字型", "五笔字型", "fcitx-wubi", "五", "zh_CN"},
        };
        struct Group {
            std::mutex mutex;
            QString layout = "de";
            QList<StringPairWire> items{{"pinyin", ""}, {"keyboard-de", "de"}};
            bool kept = true; // false: the daemon ignores a new group
        } group;
        daemon.object.handlers.insert("AvailableInputMethods", [available](auto &m) {
            return reply(m, {QVariant::fromValue(available)});
        });
        daemon.object.handlers.insert("InputMethodGroupInfo", [&group](auto &m) {
            const std::lock_guard lock(group.mutex);
            return reply(m, {group.layout, QVariant::fromValue(group.items)});
        });
        daemon.object.handlers.insert("SetInputMethodGroupInfo", [&group](auto &m) {
            const std::lock_guard lock(group.mutex);
            if (group.kept && m.arguments().size() == 3 && m.arguments()[0] == "Default") {
                group.layout = m.arguments()[1].toString();
                group.items = qdbus_cast<QList<StringPairWire>>(m.arguments()[2]);
            }
            return reply(m, {});
        });
        const auto groupNow = [&group] {
            const std::lock_guard lock(group.mutex);
            QStringList items{group.layout};
            for (const StringPairWire &item : group.items)
                items << item.first + ":" + item.second;
            return items;
        };
        ManualTimers timers;
        FcitxPlatform fcitx(client_, clock_, timers);
        RecordingMessages messages;
        messages.answers = {true};
        InputMethodCatalogue catalogue(fcitx, messages);
        catalogue.Build();

        QCOMPARE(fcitx.installableLayouts(),
                 (std::vector<std::string>{"wbx", "wbpy", "keyboard-us"}));
        daemon.object.takeCalls();
        catalogue.SwitchToWubi(WubiVersion::V86);
        QCOMPARE(messages.asked.size(), 1u);
        QVERIFY(QString::fromStdString(messages.asked[0].text)
                    .startsWith("电脑上已经装有五笔输入法“五笔字型”"));
        QCOMPARE(groupNow(), (QStringList{"de", "pinyin:", "keyboard-de:de", "wbx:"}));
        QVERIFY(daemon.object.takeCalls().contains("SetCurrentIM(wbx)"));
        QCOMPARE(fcitx.installedLayouts(),
                 (std::vector<std::string>{"pinyin", "keyboard-de", "wbx"}));
        QCOMPARE(fcitx.installableLayouts(), (std::vector<std::string>{"wbpy", "keyboard-us"}));
        QCOMPARE(fcitx.displayName("keyboard-us"), std::string("键盘 - 英语（美国）"));

        // The daemon drops a group it does not know without an error: read back.
        group.kept = false;
        QVERIFY(!fcitx.enableLayout("wbpy"));
        QVERIFY(fcitx.enableLayout("wbx")); // already there
        QCOMPARE(groupNow(), (QStringList{"de", "pinyin:", "keyboard-de:de", "wbx:"}));
    }

    // The program's platform asks about a layout once per run: once the
    // learner declined or added it, no window offers it again, also after
    // the backend was found anew; other layouts are still offered.
    void deferredPlatformOffersALayoutOncePerRun() {
        ManualClock clock;
        std::atomic<TestBackend *> latest{nullptr};
        DeferredImePlatform platform(
            [&latest]() -> std::unique_ptr<ImePlatform> {
                auto backend = std::make_unique<TestBackend>("pinyin");
                backend->idDescription = "拼音";
                backend->installable = {"wb86", "wb98版"};
                latest = backend.get();
                return backend;
            },
            clock, {.readyWait = std::chrono::seconds(10)});
        RecordingMessages messages;
        messages.answers = {false};
        InputMethodCatalogue practice(platform, messages);
        practice.Build();
        practice.SwitchToWubi(WubiVersion::V86);
        QCOMPARE(messages.asked.size(), 1u);
        QCOMPARE(messages.shown, std::vector<std::string>{"您未安装五笔输入法"});

        InputMethodCatalogue articleTest(platform, messages);
        articleTest.Build();
        articleTest.SwitchToWubi(WubiVersion::V86);
        practice.SwitchToWubi(WubiVersion::V86);
        QCOMPARE(messages.asked.size(), 1u);
        QCOMPARE(messages.shown.size(), 3u);

        latest.load()->lost = true;
        practice.Build();
        QCOMPARE(practice.layouts(), std::vector<std::string>{"pinyin"});
        practice.SwitchToWubi(WubiVersion::V86);
        QCOMPARE(messages.asked.size(), 1u);
        QCOMPARE(platform.installableLayouts(), std::vector<std::string>{"wb98版"});

        messages.answers = {true};
        practice.SwitchToWubi(WubiVersion::V98);
        QCOMPARE(messages.asked.size(), 2u);
        QVERIFY(platform.installableLayouts().empty());
    }

    // GIO's own calls, on its memory backend: the engines written are the
    // engines read, in their order.
    void ibusSettingWrittenIsRead() {
        const std::vector<std::string> engines{"xkb:us::eng", "table:wubi-jidian86"};
        if (!writeIbusPreloadEngines(engines))
            QSKIP("IBus's settings schema is not installed");
        QCOMPARE(readIbusPreloadEngines(), engines);
        QVERIFY(writeIbusPreloadEngines({}));
        QVERIFY(readIbusPreloadEngines().empty());
    }

    // A daemon that owns its name and never answers: after one call that
    // timed out, it is not asked again until the quiet period is over, so a
    // Build costs one timeout; a slow call (a switch) does not start the
    // quiet period. Its input methods are the ones it listed last, so no
    // switch calls them missing. The daemon's call log shows what was really sent.
    void hungDaemonIsAskedOnceThenLeftAlone() {
        FakeDaemon daemon(bus_->address, "org.fcitx.Fcitx5", "/controller");
        installFcitx(daemon.object);
        ManualTimers timers;
        FcitxPlatform fcitx(client_, clock_, timers);
        RecordingMessages messages;
        InputMethodCatalogue catalogue(fcitx, messages);
        catalogue.Build();
        QCOMPARE(catalogue.entries().size(), 2u);

        const QStringList methods{"CurrentInputMethod", "CurrentInputMethodGroup",
                                  "InputMethodGroupInfo", "AvailableInputMethods", "SetCurrentIM"};
        for (const QString &method : methods)
            daemon.object.handlers.insert(method, nullptr);
        daemon.object.takeCalls();

        catalogue.SwitchToWubi(WubiVersion::V86);
        QCOMPARE(daemon.object.takeCalls(), (QStringList{"State()", "SetCurrentIM(wbx)"}));
        catalogue.Build();
        QCOMPARE(daemon.object.takeCalls(), QStringList{"CurrentInputMethod()"});
        QCOMPARE(catalogue.entries().size(), 2u);
        clock_.advance(dbus::DaemonObject::kQuietAfterTimeout - std::chrono::milliseconds(1));
        catalogue.SwitchToEnglish("您未安装英文输入法");
        timers.created.front()->fire();
        QVERIFY(daemon.object.takeCalls().isEmpty());
        QVERIFY(messages.shown.empty());

        // It answers again, and the quiet period is over.
        installFcitx(daemon.object);
        clock_.advance(std::chrono::milliseconds(1));
        catalogue.Build();
        QCOMPARE(catalogue.entries().size(), 2u);
        QCOMPARE(
            daemon.object.takeCalls(),
            (QStringList{"CurrentInputMethod()", "CurrentInputMethodGroup()",
                         "InputMethodGroupInfo(Default)", "State()", "SetCurrentIM(keyboard-us)"}));
    }

    // Every window's opening builds its catalogue; the daemon's long list of
    // all its input methods is asked for again only when the group holds one
    // it did not list before, whose description then comes from the new list.
    void fcitxListsItsInputMethodsAgainOnlyForANewOne() {
        FakeDaemon daemon(bus_->address, "org.fcitx.Fcitx5", "/controller");
        installFcitx(daemon.object);
        FcitxPlatform fcitx(client_, clock_, timers_);
        RecordingMessages messages;
        InputMethodCatalogue catalogue(fcitx, messages);
        catalogue.Build();
        QVERIFY(daemon.object.takeCalls().contains("AvailableInputMethods()"));
        catalogue.Build();
        QVERIFY(!daemon.object.takeCalls().contains("AvailableInputMethods()"));
        QCOMPARE(catalogue.entries(), (std::vector<std::string>{"english(american)", "五笔字型"}));

        const QList<StringPairWire> group{{"keyboard-us", ""}, {"wbx", ""}, {"cangjie", ""}};
        const QList<FcitxImWire> available{
            {"keyboard-us", "键盘 - 英语（美国）", "", "input-keyboard", "en", "en"},
            {"wbx", "五笔字型", "五笔字型", "fcitx-wubi", "五", "zh_CN"},
            {"cangjie", "仓颉", "仓颉", "fcitx-cangjie", "仓", "zh_TW"},
        };
        daemon.object.handlers.insert("InputMethodGroupInfo", [group](auto &m) {
            return reply(m, {QStringLiteral("us"), QVariant::fromValue(group)});
        });
        daemon.object.handlers.insert("AvailableInputMethods", [available](auto &m) {
            return reply(m, {QVariant::fromValue(available)});
        });
        catalogue.Build();
        QVERIFY(daemon.object.takeCalls().contains("AvailableInputMethods()"));
        QCOMPARE(catalogue.entries(),
                 (std::vector<std::string>{"english(american)", "五笔字型", "仓颉"}));
        catalogue.Build();
        QVERIFY(!daemon.object.takeCalls().contains("AvailableInputMethods()"));
    }

    // Fcitx 5 loads an input method inside the daemon and may not answer for
    // a moment after a switch: a switch asked meanwhile goes out once it
    // answers again, and gives up only after its patience; a daemon that is
    // gone lists nothing.
    void fcitxBusyForAMomentStillSwitches() {
        FakeDaemon daemon(bus_->address, "org.fcitx.Fcitx5", "/controller");
        installFcitx(daemon.object);
        ManualTimers timers;
        FcitxPlatform fcitx(client_, clock_, timers);
        QCOMPARE(fcitx.installedLayouts().size(), 2u);
        daemon.object.takeCalls();
        const auto busy = [&] {
            for (const char *method :
                 {"State", "CurrentInputMethod", "CurrentInputMethodGroup", "InputMethodGroupInfo",
                  "AvailableInputMethods", "SetCurrentIM"})
                daemon.object.handlers.insert(method, nullptr);
        };

        busy();
        fcitx.activate("wbx");
        QCOMPARE(fcitx.installedLayouts(), (std::vector<std::string>{"keyboard-us", "wbx"}));
        QCOMPARE(fcitx.description("wbx"), std::string("五笔字型"));
        testing::ManualTimer &checks = *timers.created.front();
        checks.fire();
        QCOMPARE(checks.interval(), 100);
        QCOMPARE(daemon.object.takeCalls(), QStringList{"State()"});

        installFcitx(daemon.object);
        clock_.advance(dbus::DaemonObject::kQuietAfterTimeout);
        checks.fire();
        QCOMPARE(daemon.object.takeCalls(), (QStringList{"State()", "SetCurrentIM(wbx)"}));

        busy();
        fcitx.activate("keyboard-us");
        clock_.advance(FcitxPlatform::kSwitchPatience - std::chrono::milliseconds(1));
        checks.fire();
        QCOMPARE(checks.interval(), 100);
        clock_.advance(std::chrono::milliseconds(1));
        checks.fire();
        QCOMPARE(checks.interval(), 0);
        QVERIFY(!daemon.object.takeCalls().contains("SetCurrentIM(keyboard-us)"));

        clock_.advance(dbus::DaemonObject::kQuietAfterTimeout);
        daemon.object.handlers.insert("CurrentInputMethodGroup", [](auto &m) {
            return m.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown"),
                                      QStringLiteral("gone"));
        });
        QVERIFY(fcitx.installedLayouts().empty());
    }

    // A frozen IBus accepts the connection and never speaks; an answering one
    // may answer with an error of its own.
    void ibusProbe() {
        FrozenSocket frozen;
        QVERIFY(!frozen.address.empty());
        const std::chrono::milliseconds limit(300);
        QVERIFY(!ibusAnswersWithin(frozen.address, limit));
        // Cancelled, not left behind: the next probe runs.
        const std::string address = bus_->address.toStdString();
        QVERIFY(!ibusAnswersWithin(address, limit));
        FakeDaemon daemon(bus_->address, "org.freedesktop.IBus", "/org/freedesktop/IBus");
        QVERIFY(daemon.registered);
        installIbus(daemon.object, {kUs});
        QVERIFY(ibusAnswersWithin(address, limit));
        daemon.object.handlers.insert("Get:GlobalEngine", nullptr);
        QVERIFY(!ibusAnswersWithin(address, limit));

        // The program's own search skips the frozen daemon.
        ScopedEnvironment environment;
        environment.set("IBUS_ADDRESS", QByteArray::fromStdString(frozen.address));
        environment.set("QT_IM_MODULE", "ibus");
        QVERIFY(connectDesktopIme(clock_, timers_) == nullptr);
    }

    // A probe that ignores its cancellation is left behind with its share of
    // the GIO table, which the program's own copy may not outlive at exit; no
    // other probe starts until it is back.
    void probeLeftBehindKeepsItsGio() {
        std::weak_ptr<const GioApi> table;
        {
            auto stuck = stuckGio();
            table = stuck;
            QVERIFY(!ibusAnswersWithin("unix:path=/nowhere", std::chrono::milliseconds(10),
                                       std::move(stuck), std::chrono::milliseconds(10)));
        }
        QVERIFY(!table.expired());
        FakeDaemon daemon(bus_->address, "org.freedesktop.IBus", "/org/freedesktop/IBus");
        installIbus(daemon.object, {kUs});
        const std::chrono::milliseconds limit(300);
        QVERIFY(!ibusAnswersWithin(bus_->address.toStdString(), limit));
        releaseStuckGio();
        QTRY_VERIFY(table.expired());
        QVERIFY(ibusAnswersWithin(bus_->address.toStdString(), limit));
    }

    // Before the application exists: Qt's IBus input context is given up only
    // for an IBus that is there and does not answer.
    void startupAvoidsOnlyAnUnansweringIbus_data() {
        QTest::addColumn<QByteArray>("module");
        QTest::addColumn<QString>("daemon");
        QTest::addColumn<bool>("avoided");
        QTest::newRow("ibus, frozen") << QByteArray("ibus") << "frozen" << true;
        QTest::newRow("ibus in the list, frozen")
            << QByteArray("list:ibus;compose") << "frozen" << true;
        QTest::newRow("ibus, answering") << QByteArray("ibus") << "answering" << false;
        QTest::newRow("ibus, not running") << QByteArray("ibus") << "none" << false;
        QTest::newRow("fcitx, frozen ibus") << QByteArray("fcitx") << "frozen" << false;
        QTest::newRow("unset, frozen ibus") << QByteArray() << "frozen" << false;
    }
    void startupAvoidsOnlyAnUnansweringIbus() {
        QFETCH(QByteArray, module);
        QFETCH(QString, daemon);
        QFETCH(bool, avoided);
        FrozenSocket frozen;
        std::optional<FakeDaemon> answering;
        ScopedEnvironment environment;
        QTemporaryDir config; // holds no bus file
        environment.set("XDG_CONFIG_HOME", config.path().toUtf8());
        if (daemon == "frozen") {
            environment.set("IBUS_ADDRESS", QByteArray::fromStdString(frozen.address));
        } else if (daemon == "answering") {
            answering.emplace(bus_->address, "org.freedesktop.IBus", "/org/freedesktop/IBus");
            installIbus(answering->object, {kUs});
            environment.set("IBUS_ADDRESS", bus_->address.toUtf8());
        } else {
            environment.unset("IBUS_ADDRESS");
        }
        environment.unset("QT_IM_MODULES");
        environment.unset("QT_IM_MODULE");
        if (module.startsWith("list:"))
            environment.set("QT_IM_MODULES", module.mid(5));
        else if (!module.isEmpty())
            environment.set("QT_IM_MODULE", module);

        const std::string notice = avoidUnansweringIbusInputContext(std::chrono::milliseconds(300));
        QCOMPARE(!notice.empty(), avoided);
        if (avoided) {
            QCOMPARE(qgetenv("QT_IM_MODULE"), QByteArray("compose"));
            QVERIFY(!qEnvironmentVariableIsSet("QT_IM_MODULES"));
            QVERIFY(QString::fromStdString(notice).contains("IBus"));
        } else {
            QCOMPARE(qgetenv("QT_IM_MODULE"), module.startsWith("list:") ? QByteArray() : module);
        }
    }

    // The first call waits for the search a bounded while, and then not again
    // for a second; the search's result is taken as soon as it is there.
    void deferredPlatformWaitsBoundedForTheConnection() {
        ManualClock clock;
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        DeferredImePlatform platform(
            [released]() -> std::unique_ptr<ImePlatform> {
                released.wait();
                return std::make_unique<TestBackend>("wbx");
            },
            clock, {.readyWait = std::chrono::milliseconds(20)});
        RecordingMessages messages;
        InputMethodCatalogue catalogue(platform, messages);
        catalogue.Build();
        QVERIFY(catalogue.entries().empty());
        QVERIFY(!platform.ready());
        release.set_value();
        QTRY_VERIFY(platform.ready());
        catalogue.Build();
        QCOMPARE(catalogue.layouts(), std::vector<std::string>{"wbx"});
    }

    // IBus restarted (its connection closed), or a daemon started after the
    // program: a later Build finds it without a restart of the program. The
    // searches run one at a time on one thread, and each backend is destroyed
    // on the platform's thread.
    void deferredPlatformSearchesAgain() {
        ManualClock clock;
        std::atomic<int> searches{0};
        std::atomic<int> running{0};
        std::atomic<bool> overlapped{false};
        std::atomic<bool> daemonRunning{true};
        std::atomic<TestBackend *> latest{nullptr};
        std::thread::id firstDestroyedOn;
        std::set<std::thread::id> searchThreads;
        std::mutex searchThreadsMutex;
        const auto timing = DeferredImePlatform::Timing{.readyWait = std::chrono::seconds(10)};
        DeferredImePlatform platform(
            [&]() -> std::unique_ptr<ImePlatform> {
                overlapped = overlapped || ++running > 1;
                const int n = ++searches;
                {
                    const std::lock_guard lock(searchThreadsMutex);
                    searchThreads.insert(std::this_thread::get_id());
                }
                std::unique_ptr<TestBackend> backend;
                if (daemonRunning) {
                    backend = std::make_unique<TestBackend>("daemon" + std::to_string(n),
                                                            n == 1 ? &firstDestroyedOn : nullptr);
                    latest = backend.get();
                }
                --running;
                return backend;
            },
            clock, timing);
        RecordingMessages messages;
        InputMethodCatalogue catalogue(platform, messages);
        catalogue.Build();
        QCOMPARE(catalogue.layouts(), std::vector<std::string>{"daemon1"});

        daemonRunning = false;
        latest.load()->lost = true;
        catalogue.Build();
        QCOMPARE(searches.load(), 2);
        QCOMPARE(firstDestroyedOn, std::this_thread::get_id());
        QVERIFY(catalogue.entries().empty());
        clock.advance(timing.retryAfter - std::chrono::milliseconds(1));
        catalogue.Build();
        QCOMPARE(searches.load(), 2); // not again yet

        daemonRunning = true;
        clock.advance(std::chrono::milliseconds(1));
        catalogue.Build(); // starts a search in the background, without waiting
        QTRY_VERIFY(platform.ready());
        QCOMPARE(searches.load(), 3);
        catalogue.Build();
        QCOMPARE(catalogue.layouts(), std::vector<std::string>{"daemon3"});
        QVERIFY(!overlapped);
        QCOMPARE(searchThreads.size(), 1u);
    }

    // A search found its backend and nobody took it yet: it is destroyed with
    // the platform, on the platform's thread. A search that never ends does not
    // hold up the platform's end beyond its exit wait.
    void deferredPlatformEndsItsWorker() {
        ManualClock clock;
        std::thread::id destroyedOn;
        {
            DeferredImePlatform platform(
                [&destroyedOn]() -> std::unique_ptr<ImePlatform> {
                    return std::make_unique<TestBackend>("wbx", &destroyedOn);
                },
                clock);
            QTRY_VERIFY(platform.ready());
        }
        QCOMPARE(destroyedOn, std::this_thread::get_id());

        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        {
            DeferredImePlatform platform(
                [released]() -> std::unique_ptr<ImePlatform> {
                    released.wait();
                    return nullptr;
                },
                clock, {.exitWait = std::chrono::milliseconds(20)});
            RecordingMessages messages;
            InputMethodCatalogue catalogue(platform, messages);
            catalogue.Build();
            QVERIFY(!platform.ready());
        }
        release.set_value(); // lets the left worker end with the test
    }

    // The program's search, still waiting for a frozen IBus when its platform
    // (and main() with it) ends, keeps the clock and timers it was given.
    void searchLeftBehindKeepsItsClockAndTimers() {
        FrozenSocket frozen;
        ScopedEnvironment environment;
        environment.set("IBUS_ADDRESS", QByteArray::fromStdString(frozen.address));
        environment.set("QT_IM_MODULE", "ibus");
        auto clock = std::make_shared<ManualClock>();
        auto timers = std::make_shared<ManualTimers>();
        const std::weak_ptr<const Clock> clockLeft = clock;
        const std::weak_ptr<TimerFactory> timersLeft = timers;
        {
            const auto platform = createDesktopImePlatform(
                std::move(clock), std::move(timers), {.exitWait = std::chrono::milliseconds(0)});
            // The search is inside the probe, which waits 300 ms for an answer.
            QTRY_VERIFY(frozen.knockedOn());
        }
        QVERIFY(!clockLeft.expired());
        QVERIFY(!timersLeft.expired());
        QTRY_VERIFY(clockLeft.expired() && timersLeft.expired());
    }

    void connectingWithNothingRunningGivesNoBackend() {
        // The session bus of this process is the private one, which has no
        // Fcitx; IBus has no bus file under the empty config folder.
        QTemporaryDir config;
        ScopedEnvironment environment;
        environment.set("XDG_CONFIG_HOME", config.path().toUtf8());
        environment.unset("IBUS_ADDRESS");
        QVERIFY(connectDesktopIme(clock_, timers_) == nullptr);
        auto platform = createDesktopImePlatform(std::make_shared<ManualClock>(),
                                                 std::make_shared<ManualTimers>());
        RecordingMessages messages;
        InputMethodCatalogue catalogue(*platform, messages);
        catalogue.Build();
        catalogue.SwitchToEnglish("您未安装英语输入");
        QCOMPARE(messages.shown, std::vector<std::string>{"您未安装英语输入"});
    }

    void frameworkOrder_data() {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("xmodifiers");
        QTest::addColumn<bool>("ibusFirst");
        QTest::newRow("fcitx") << "fcitx"
                               << "" << false;
        QTest::newRow("fcitx5") << "fcitx5"
                                << "@im=ibus" << false;
        QTest::newRow("ibus") << "ibus"
                              << "@im=fcitx" << true;
        QTest::newRow("unset, XIM ibus") << ""
                                         << "@im=ibus" << true;
        QTest::newRow("unset, XIM fcitx") << ""
                                          << "@im=fcitx" << false;
        QTest::newRow("wayland") << "wayland"
                                 << "" << false;
    }
    void frameworkOrder() {
        QFETCH(QString, module);
        QFETCH(QString, xmodifiers);
        QFETCH(bool, ibusFirst);
        const auto order = imeFrameworkOrder(module, xmodifiers);
        QCOMPARE(order.size(), 2u);
        QCOMPARE(order.front() == ImeFramework::IBus, ibusFirst);
    }

    void ibusBusFile_data() {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("file");
        QTest::newRow(":0") << ":0"
                            << "/c/ibus/bus/m-unix-0";
        QTest::newRow(":1.0") << ":1.0"
                              << "/c/ibus/bus/m-unix-1";
        QTest::newRow("host:10.0") << "host:10.0"
                                   << "/c/ibus/bus/m-host-10";
        QTest::newRow("wayland") << "wayland-0"
                                 << "/c/ibus/bus/m-unix-wayland-0";
        QTest::newRow("none") << ""
                              << "/c/ibus/bus/m-unix-0";
    }
    void ibusBusFile() {
        QFETCH(QString, display);
        QFETCH(QString, file);
        QCOMPARE(ibusBusFilePath("/c", "m", display), file);
    }

    // IBus names its bus file after WAYLAND_DISPLAY when both displays are set
    // (Xwayland beside a Wayland session); reading the X11 one finds a stale
    // file, or none.
    void ibusAddressFollowsTheWaylandDisplayFirst() {
        QTemporaryDir config;
        QVERIFY(QDir().mkpath(config.filePath(QStringLiteral("ibus/bus"))));
        QString machineId;
        for (const char *path : {"/var/lib/dbus/machine-id", "/etc/machine-id"}) {
            QFile f{QString::fromLatin1(path)};
            if (f.open(QIODevice::ReadOnly)) {
                machineId = QString::fromLatin1(f.readAll().trimmed());
                break;
            }
        }
        const auto write = [&](const char *display, const char *address) {
            QFile f(ibusBusFilePath(config.path(), machineId, QLatin1String(display)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("IBUS_ADDRESS=") + address + "\n");
        };
        write("wayland-1", "unix:path=/wayland");
        write(":5", "unix:path=/x11");
        ScopedEnvironment environment;
        environment.set("XDG_CONFIG_HOME", config.path().toUtf8());
        environment.unset("IBUS_ADDRESS");
        environment.set("DISPLAY", ":5");
        environment.set("WAYLAND_DISPLAY", "wayland-1");
        QCOMPARE(IbusPlatform::busAddress(), QStringLiteral("unix:path=/wayland"));
        environment.unset("WAYLAND_DISPLAY");
        QCOMPARE(IbusPlatform::busAddress(), QStringLiteral("unix:path=/x11"));
    }

    void ibusAddressFromBusFile() {
        const QByteArray recorded =
            "# This file is created by ibus-daemon, please do not modify it.\n"
            "# This file allows processes on the machine to find the\n"
            "# ibus session bus with the below address.\n"
            "IBUS_ADDRESS=unix:path=/tmp/ibus/dbus-AbC,guid=0123\n"
            "IBUS_DAEMON_PID=4242\n";
        QCOMPARE(wubi::ibusAddressFromBusFile(recorded),
                 QStringLiteral("unix:path=/tmp/ibus/dbus-AbC,guid=0123"));
        QCOMPARE(wubi::ibusAddressFromBusFile("garbage\n"), QString());
    }

    void malformedRepliesAreSkipped() {
        const QVariantList fcitx{
            QVariantList{"wbx", "五笔字型", "五笔字型", "i", "五", "zh_CN", true},
            QVariantList{"short"}, QString("not a struct")};
        QCOMPARE(parseFcitxInputMethods(fcitx).size(), 1u);
        const QVariantList ibus{
            QVariantList{"IBusEngineDesc", QVariantMap{}, "xkb:us::eng", "English (US)", ""},
            QVariantList{"Other", QVariantMap{}, "x", "y", "z"}, 42};
        const auto engines = parseIbusEngines(ibus);
        QCOMPARE(engines.size(), 1u);
        QCOMPARE(engines[0].name, QStringLiteral("xkb:us::eng"));
        QCOMPARE(parseIbusEngines(QVariant()).size(), 0u);
    }

    void cleanupTestCase() {
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
        bus_.reset();
    }
};

QTEST_GUILESS_MAIN(ImeBackendTest)
#include "ImeBackendTest.moc"
