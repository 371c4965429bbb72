// The backends against a private dbus-daemon: a fake Fcitx 5 controller and a
// fake IBus answer with replies recorded from the real daemons, stay silent
// (a hung daemon), or are absent.

#include "ime/DbusCall.h"
#include "support/core/RecordingMessages.h"
#include "ime/DesktopIme.h"
#include "ime/FcitxPlatform.h"
#include "ime/IbusPlatform.h"
#include "ime/IbusProbe.h"
#include "ime/ImeReplies.h"
#include "input/InputMethodCatalogue.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace wubi;

// Wire shapes of the recorded replies.
struct FcitxImWire {
    QString uniqueName, name, nativeName, icon, label, language;
    bool configurable = true;
};
struct StringPairWire {
    QString first, second;
};
struct IbusEngineWire {
    QString name, longName, description, language;
    uint rank = 0;
};
Q_DECLARE_METATYPE(FcitxImWire)
Q_DECLARE_METATYPE(StringPairWire)
Q_DECLARE_METATYPE(IbusEngineWire)

QDBusArgument &operator<<(QDBusArgument &a, const FcitxImWire &im) {
    a.beginStructure();
    a << im.uniqueName << im.name << im.nativeName << im.icon << im.label << im.language
      << im.configurable;
    a.endStructure();
    return a;
}
const QDBusArgument &operator>>(const QDBusArgument &a, FcitxImWire &im) {
    a.beginStructure();
    a >> im.uniqueName >> im.name >> im.nativeName >> im.icon >> im.label >> im.language >>
        im.configurable;
    a.endStructure();
    return a;
}
QDBusArgument &operator<<(QDBusArgument &a, const StringPairWire &p) {
    a.beginStructure();
    a << p.first << p.second;
    a.endStructure();
    return a;
}
const QDBusArgument &operator>>(const QDBusArgument &a, StringPairWire &p) {
    a.beginStructure();
    a >> p.first >> p.second;
    a.endStructure();
    return a;
}
// IBusEngineDesc as ibus-daemon 1.5.27 sends it: 19 fields.
QDBusArgument &operator<<(QDBusArgument &a, const IbusEngineWire &e) {
    a.beginStructure();
    a << QStringLiteral("IBusEngineDesc") << QVariantMap{} << e.name << e.longName << e.description
      << e.language << QStringLiteral("GPL") << QStringLiteral("author") << QStringLiteral("icon")
      << QStringLiteral("us") << e.rank << QString() << QString() << QString() << QString()
      << QString() << QString() << QString() << QString();
    a.endStructure();
    return a;
}
const QDBusArgument &operator>>(const QDBusArgument &a, IbusEngineWire &) {
    return a;
}

using wubi::testing::RecordingMessages;

namespace {

QVariant ibusDesc(const IbusEngineWire &e) {
    return QVariant::fromValue(QDBusVariant(QVariant::fromValue(e)));
}

const IbusEngineWire kJidian{"table:wubi-jidian86", "极点五笔 86（极爽词库 6.0）",
                             "A IME under IBus Table", "zh"};
const IbusEngineWire kJidianEnglish{"table:wubi-jidian86", "WuBi-Jidian-86-JiShuag-6.0",
                                    "A IME under IBus Table", "zh"};
const IbusEngineWire kHaifeng{"table:wubi-haifeng86", "海峰五笔 86", "A IME under IBus Table",
                              "zh"};
const IbusEngineWire kUs{"xkb:us::eng", "English (US)", "English (US)", "en", 50};
const IbusEngineWire kGerman{"xkb:de::ger", "German", "German", "de", 50};

// A dbus-daemon of the test's own.
class PrivateBus {
public:
    PrivateBus() {
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {"--session", "--nofork", "--nopidfile", "--print-address=1",
                       "--address=unix:dir=" + dir_.path()});
        if (daemon_.waitForStarted(5000) && daemon_.waitForReadyRead(5000))
            address = QString::fromLatin1(daemon_.readLine()).trimmed();
    }
    ~PrivateBus() {
        daemon_.kill();
        daemon_.waitForFinished(5000);
    }
    QString address;

private:
    QTemporaryDir dir_;
    QProcess daemon_;
};

// Answers calls from a table; an entry without a handler means "never answer".
class FakeObject final : public QDBusVirtualObject {
public:
    using Handler = std::function<QDBusMessage(const QDBusMessage &)>;

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override {
        QString key = message.member();
        if (key == QLatin1String("Get") && message.arguments().size() == 2)
            key = QStringLiteral("Get:") + message.arguments().at(1).toString();
        Handler handler;
        {
            const std::lock_guard lock(mutex);
            calls << key + QLatin1Char('(') + argsText(message) + QLatin1Char(')');
            if (!handlers.contains(key))
                return false;
            handler = handlers.value(key);
        }
        if (handler)
            connection.send(handler(message));
        return true;
    }
    QString introspect(const QString &) const override { return {}; }

    QStringList takeCalls() {
        const std::lock_guard lock(mutex);
        return std::exchange(calls, {});
    }

    std::mutex mutex;
    QHash<QString, Handler> handlers;
    QStringList calls;

private:
    static QString argsText(const QDBusMessage &m) {
        QStringList parts;
        for (const QVariant &v : m.arguments()) {
            const QVariant plain = dbus::toPlain(v);
            parts << (plain.metaType() == QMetaType::fromType<QString>()
                          ? plain.toString()
                          : plain.toStringList().join(QLatin1Char(',')));
        }
        return parts.join(QLatin1Char(';'));
    }
};

// A daemon on its own thread, so the backend's blocking calls from the test's
// thread get answered.
class FakeDaemon {
public:
    FakeDaemon(const QString &address, const QString &service, const QString &path)
        : name_(QStringLiteral("fake-daemon-%1").arg(++count_)) {
        object.moveToThread(&thread_);
        anchor_.moveToThread(&thread_);
        thread_.start();
        QMetaObject::invokeMethod(
            &anchor_,
            [&] {
                auto bus = QDBusConnection::connectToBus(address, name_);
                registered =
                    bus.registerVirtualObject(path, &object) && bus.registerService(service);
            },
            Qt::BlockingQueuedConnection);
    }
    ~FakeDaemon() {
        QDBusConnection::disconnectFromBus(name_);
        thread_.quit();
        thread_.wait();
    }
    FakeObject object;
    bool registered = false;

private:
    static inline int count_ = 0;
    QString name_;
    QThread thread_;
    QObject anchor_;
};

QDBusMessage reply(const QDBusMessage &call, const QVariantList &args) {
    return call.createReply(args);
}


} // namespace

class ImeBackendTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PrivateBus> bus_;
    QDBusConnection client_{QString()};

    void installFcitx(FakeObject &o) {
        const QList<FcitxImWire> available{
            {"keyboard-de", "键盘 - 德语", "", "input-keyboard", "de", "de"},
            {"pinyin", "拼音", "拼音", "fcitx-pinyin", "拼", "zh_CN"},
            {"keyboard-us", "键盘 - 英语（美国）", "", "input-keyboard", "en", "en"},
            {"wbx", "五笔字型", "五笔字型", "fcitx-wubi", "五", "zh_CN"},
        };
        const QList<StringPairWire> group{{"keyboard-us", ""}, {"wbx", ""}};
        o.handlers.insert("CurrentInputMethod",
                          [](auto &m) { return reply(m, {QStringLiteral("keyboard-us")}); });
        o.handlers.insert("CurrentInputMethodGroup",
                          [](auto &m) { return reply(m, {QStringLiteral("Default")}); });
        o.handlers.insert("InputMethodGroupInfo", [group](auto &m) {
            return reply(m, {QStringLiteral("us"), QVariant::fromValue(group)});
        });
        o.handlers.insert("AvailableInputMethods", [available](auto &m) {
            return reply(m, {QVariant::fromValue(available)});
        });
        o.handlers.insert("SetCurrentIM", [](auto &m) { return reply(m, {}); });
        o.handlers.insert("State", [](auto &m) { return reply(m, {2}); });
    }

    void installIbus(FakeObject &o, const QList<IbusEngineWire> &engines) {
        o.handlers.insert("Get:GlobalEngine", [](auto &m) {
            return m.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.Failed"),
                                      QStringLiteral("No global engine."));
        });
        o.handlers.insert("Get:Engines", [engines](auto &m) {
            QList<QDBusVariant> all;
            for (const IbusEngineWire &e : engines)
                all << QDBusVariant(QVariant::fromValue(e));
            return reply(m, {QVariant::fromValue(QDBusVariant(QVariant::fromValue(all)))});
        });
        o.handlers.insert("GetEnginesByNames", [engines](auto &m) {
            QList<QDBusVariant> found;
            for (const QString &name : m.arguments().at(0).toStringList())
                for (const IbusEngineWire &e : engines)
                    if (e.name == name)
                        found << QDBusVariant(QVariant::fromValue(e));
            return reply(m, {QVariant::fromValue(found)});
        });
        o.handlers.insert("SetGlobalEngine", [](auto &m) { return reply(m, {}); });
    }

private slots:
    void initTestCase() {
        qDBusRegisterMetaType<FcitxImWire>();
        qDBusRegisterMetaType<QList<FcitxImWire>>();
        qDBusRegisterMetaType<StringPairWire>();
        qDBusRegisterMetaType<QList<StringPairWire>>();
        qDBusRegisterMetaType<IbusEngineWire>();
        qDBusRegisterMetaType<QList<QDBusVariant>>();
        bus_ = std::make_unique<PrivateBus>();
        QVERIFY2(!bus_->address.isEmpty(), "dbus-daemon did not start");
        // Everything in this process, its session bus included, is the private bus.
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus_->address.toUtf8());
        client_ = QDBusConnection::connectToBus(bus_->address, QStringLiteral("client"));
        QVERIFY(client_.isConnected());
    }

    // Nothing owns the names: every call fails at once, nothing is started
    // through D-Bus activation, and switches report not installed.
    void absentDaemonsGiveAnEmptyCatalogue() {
        QElapsedTimer t;
        t.start();
        QVERIFY(!FcitxPlatform::answers(client_));
        QVERIFY(!IbusPlatform::answers(client_));
        FcitxPlatform fcitx(client_);
        IbusPlatform ibus(client_, [] { return std::vector<std::string>{"table:wubi-jidian86"}; });
        for (ImePlatform *platform : std::initializer_list<ImePlatform *>{&fcitx, &ibus}) {
            RecordingMessages messages;
            InputMethodCatalogue catalogue(*platform, messages);
            catalogue.Build();
            catalogue.SwitchToWubi(WubiVersion::V86);
            QVERIFY(catalogue.entries().empty());
            QCOMPARE(messages.shown, std::vector<std::string>{"您未安装五笔输入法"});
        }
        QVERIFY2(t.elapsed() < 1000, qPrintable(QString::number(t.elapsed())));
        const QStringList owners = client_.interface()->registeredServiceNames().value();
        QVERIFY(!owners.contains("org.fcitx.Fcitx5"));
        QVERIFY(!owners.contains("org.freedesktop.IBus"));
    }

    void fcitxReadsTheCurrentGroup() {
        FakeDaemon daemon(bus_->address, "org.fcitx.Fcitx5", "/controller");
        QVERIFY(daemon.registered);
        installFcitx(daemon.object);
        QVERIFY(FcitxPlatform::answers(client_));
        FcitxPlatform fcitx(client_);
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
                              "State()", "SetCurrentIM(keyboard-us)"}));
    }

    // Fcitx 5 hears of the box's focus on another connection than the switch:
    // a switch waits for a focused context and is redone if it was undone.
    void fcitxSwitchWaitsForFocusAndIsKept() {
        FakeDaemon daemon(bus_->address, "org.fcitx.Fcitx5", "/controller");
        QVERIFY(daemon.registered);
        installFcitx(daemon.object);
        std::atomic<int> state{0};
        std::atomic<bool> undo{false};
        daemon.object.handlers.insert("State",
                                      [&state](auto &m) { return reply(m, {state.load()}); });
        daemon.object.handlers.insert("CurrentInputMethod", [&undo](auto &m) {
            return reply(m, {undo ? QStringLiteral("keyboard-us") : QStringLiteral("wbx")});
        });
        FcitxPlatform fcitx(client_);
        // Calls seen since the last clear (QTRY evaluates its condition twice).
        QStringList seen;
        const auto called = [&](const QString &call) {
            seen += daemon.object.takeCalls();
            return seen.contains(call);
        };

        fcitx.activate("wbx");
        QTest::qWait(250);
        QVERIFY(!called("SetCurrentIM(wbx)"));
        state = 2;
        QTRY_VERIFY_WITH_TIMEOUT(called("SetCurrentIM(wbx)"), 1000);

        seen.clear();
        undo = true; // the context's own input method came back
        QTRY_VERIFY_WITH_TIMEOUT(called("SetCurrentIM(wbx)"), 1000);
        undo = false;

        // A newer switch replaces the one being watched; after a second, none.
        fcitx.activate("keyboard-us");
        QTest::qWait(1200);
        daemon.object.takeCalls();
        seen.clear();
        undo = true;
        QTest::qWait(300);
        QVERIFY(!called("SetCurrentIM(keyboard-us)"));
        QVERIFY(!called("SetCurrentIM(wbx)"));
    }

    void ibusReadsPreloadEnginesInTheirOrder() {
        FakeDaemon daemon(bus_->address, "org.freedesktop.IBus", "/org/freedesktop/IBus");
        QVERIFY(daemon.registered);
        installIbus(daemon.object, {kUs, kJidianEnglish, kHaifeng});
        QVERIFY2(IbusPlatform::answers(client_),
                 "IBus's own error for no engine still counts as an answer");
        IbusPlatform ibus(client_, [] {
            return std::vector<std::string>{"table:wubi-jidian86", "no-such-engine", "xkb:us::eng"};
        });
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
        IbusPlatform ibus(client_, [] { return std::vector<std::string>{}; });

        QCOMPARE(ibus.activeLayout(), std::string("table:wubi-haifeng86"));
        QCOMPARE(ibus.installedLayouts(),
                 (std::vector<std::string>{"table:wubi-jidian86", "table:wubi-haifeng86",
                                           "xkb:us::eng"}));
        QCOMPARE(ibus.description("table:wubi-jidian86"),
                 std::string("极点五笔 86（极爽词库 6.0）"));
        QVERIFY(!ibus.isInputMethod("xkb:us::eng"));
        QVERIFY(ibus.isInputMethod("table:wubi-haifeng86"));
    }

    // A daemon that owns its name and never answers: one 300 ms timeout per
    // Build, switches fail quietly, and a later Build finds nothing.
    void hungDaemonCostsOneTimeoutPerBuild() {
        FakeDaemon daemon(bus_->address, "org.fcitx.Fcitx5", "/controller");
        installFcitx(daemon.object);
        FcitxPlatform fcitx(client_);
        RecordingMessages messages;
        InputMethodCatalogue catalogue(fcitx, messages);
        catalogue.Build();
        QCOMPARE(catalogue.entries().size(), 2u);

        for (const char *method : {"CurrentInputMethod", "CurrentInputMethodGroup",
                                   "InputMethodGroupInfo", "AvailableInputMethods", "SetCurrentIM"})
            daemon.object.handlers.insert(method, nullptr);
        // A switch waits out its one timeout; a Build pays one timeout, after
        // which the daemon is not asked again for a while.
        QElapsedTimer t;
        t.start();
        catalogue.SwitchToWubi(WubiVersion::V86);
        const qint64 switchMs = t.restart();
        catalogue.Build();
        const qint64 buildMs = t.restart();
        catalogue.SwitchToEnglish("您未安装英文输入法");
        const qint64 laterSwitchMs = t.elapsed();
        const auto oneTimeout = [](qint64 ms) {
            return ms >= dbus::kTimeoutMs - 50 && ms < dbus::kTimeoutMs + 250;
        };
        QVERIFY2(oneTimeout(switchMs), qPrintable(QString::number(switchMs)));
        QVERIFY2(oneTimeout(buildMs), qPrintable(QString::number(buildMs)));
        QVERIFY2(laterSwitchMs < 100, qPrintable(QString::number(laterSwitchMs)));
        QVERIFY(catalogue.entries().empty());
        QCOMPARE(messages.shown, std::vector<std::string>{"您未安装英文输入法"});
    }

    // A frozen IBus accepts the connection and never speaks; an answering one
    // may answer with an error of its own.
    void ibusProbeIsBounded() {
        QTemporaryDir dir;
        // Listens and never accepts: the connection waits in the backlog.
        const int frozen = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un where{};
        where.sun_family = AF_UNIX;
        const QByteArray path = dir.filePath("ibus-socket").toLocal8Bit();
        std::strncpy(where.sun_path, path.constData(), sizeof(where.sun_path) - 1);
        QVERIFY(::bind(frozen, reinterpret_cast<sockaddr *>(&where), sizeof(where)) == 0);
        QVERIFY(::listen(frozen, 4) == 0);
        const auto closeFrozen = qScopeGuard([frozen] { ::close(frozen); });
        const std::string frozenAddress = "unix:path=" + dir.filePath("ibus-socket").toStdString();
        QElapsedTimer t;
        t.start();
        QVERIFY(!ibusAnswersWithin(frozenAddress, std::chrono::milliseconds(300)));
        QVERIFY2(t.elapsed() < 500, qPrintable(QString::number(t.elapsed())));

        QVERIFY(!ibusAnswersWithin(bus_->address.toStdString(), std::chrono::milliseconds(300)));
        FakeDaemon daemon(bus_->address, "org.freedesktop.IBus", "/org/freedesktop/IBus");
        QVERIFY(daemon.registered);
        installIbus(daemon.object, {kUs});
        QVERIFY(ibusAnswersWithin(bus_->address.toStdString(), std::chrono::milliseconds(300)));
        daemon.object.handlers.insert("Get:GlobalEngine", nullptr);
        QVERIFY(!ibusAnswersWithin(bus_->address.toStdString(), std::chrono::milliseconds(300)));

        // The program's own search skips the frozen daemon quickly.
        qputenv("IBUS_ADDRESS", QByteArray::fromStdString(frozenAddress));
        qputenv("QT_IM_MODULE", "ibus");
        t.restart();
        QVERIFY(connectDesktopIme() == nullptr);
        QVERIFY2(t.elapsed() < 1000, qPrintable(QString::number(t.elapsed())));
        qunsetenv("IBUS_ADDRESS");
        qunsetenv("QT_IM_MODULE");
    }

    void deferredPlatformWaitsBoundedForTheConnection() {
        std::atomic<bool> release{false};
        DeferredImePlatform platform([&release]() -> std::unique_ptr<ImePlatform> {
            while (!release)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            auto fcitx = std::make_unique<FcitxPlatform>(QDBusConnection(QString()));
            return fcitx;
        });
        RecordingMessages messages;
        InputMethodCatalogue catalogue(platform, messages);
        QElapsedTimer t;
        t.start();
        catalogue.Build();
        QVERIFY2(t.elapsed() >= 250 && t.elapsed() < 600, qPrintable(QString::number(t.elapsed())));
        QVERIFY(catalogue.entries().empty());
        QVERIFY(!platform.ready());
        release = true;
        QTRY_VERIFY(platform.ready());
    }

    // IBus restarted (its connection closed), or a daemon started after the
    // program: a later Build finds it without a restart of the program.
    void deferredPlatformSearchesAgain() {
        class Backend final : public ImeBackend {
        public:
            explicit Backend(std::string id) : id_(std::move(id)) {}
            std::string activeLayout() override { return id_; }
            std::vector<std::string> installedLayouts() override { return {id_}; }
            bool isInputMethod(const std::string &) override { return true; }
            std::string description(const std::string &) override { return "五笔"; }
            void activate(const std::string &) override {}
            bool connectionLost() const override { return lost; }
            std::atomic<bool> lost{false};

        private:
            std::string id_;
        };
        std::atomic<int> searches{0};
        std::atomic<bool> daemonRunning{true};
        std::atomic<Backend *> latest{nullptr};
        DeferredImePlatform platform(
            [&]() -> std::unique_ptr<ImePlatform> {
                const int n = ++searches;
                if (!daemonRunning)
                    return nullptr;
                auto backend = std::make_unique<Backend>("daemon" + std::to_string(n));
                latest = backend.get();
                return backend;
            },
            std::chrono::milliseconds(300), std::chrono::milliseconds(100));
        RecordingMessages messages;
        InputMethodCatalogue catalogue(platform, messages);
        catalogue.Build();
        QCOMPARE(catalogue.layouts(), std::vector<std::string>{"daemon1"});

        daemonRunning = false;
        latest.load()->lost = true;
        catalogue.Build();
        QCOMPARE(searches.load(), 2);
        QVERIFY(catalogue.entries().empty());
        catalogue.Build();
        QCOMPARE(searches.load(), 2); // not again at once

        daemonRunning = true;
        QTest::qWait(150);
        catalogue.Build(); // starts a search in the background
        QCOMPARE(searches.load(), 3);
        QTRY_VERIFY(platform.ready());
        catalogue.Build();
        QCOMPARE(catalogue.layouts(), std::vector<std::string>{"daemon3"});
    }

    void connectingWithNothingRunningGivesNoBackend() {
        // The session bus of this process is the private one, which has no
        // Fcitx; IBus has no bus file under the empty config folder.
        QTemporaryDir config;
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        qunsetenv("IBUS_ADDRESS");
        QElapsedTimer t;
        t.start();
        QVERIFY(connectDesktopIme() == nullptr);
        QVERIFY2(t.elapsed() < 1000, qPrintable(QString::number(t.elapsed())));
        auto platform = createDesktopImePlatform();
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
