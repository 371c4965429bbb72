// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Input-method daemons for the backend tests: a private dbus-daemon, and fake
// Fcitx 5 and IBus objects that answer with replies recorded from the real
// daemons, stay silent (a hung daemon), or are absent.

#include "ime/DbusCall.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMetaType>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cstring>
#include <mutex>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// Wire shapes of the recorded replies.
struct FcitxImWire {
    // The operators below stream these fields in this order, followed by `configurable`, so a
    // reply's structure matches the order of the initialisers in `installFcitx`.
    QString uniqueName, name, nativeName, icon, label, language;
    bool configurable = true;
};
struct StringPairWire {
    QString first, second;
};
struct IbusEngineWire {
    QString name, longName, description, language;
    // Only `kUs` and `kGerman` set a rank (50); the Wubi engines keep 0.
    uint rank = 0;
};
Q_DECLARE_METATYPE(FcitxImWire)
Q_DECLARE_METATYPE(StringPairWire)
Q_DECLARE_METATYPE(IbusEngineWire)

inline QDBusArgument &operator<<(QDBusArgument &a, const FcitxImWire &im) {
    a.beginStructure();
    a << im.uniqueName << im.name << im.nativeName << im.icon << im.label << im.language
      << im.configurable;
    a.endStructure();
    return a;
}
inline const QDBusArgument &operator>>(const QDBusArgument &a, FcitxImWire &im) {
    a.beginStructure();
    a >> im.uniqueName >> im.name >> im.nativeName >> im.icon >> im.label >> im.language >>
        im.configurable;
    a.endStructure();
    return a;
}
inline QDBusArgument &operator<<(QDBusArgument &a, const StringPairWire &p) {
    a.beginStructure();
    a << p.first << p.second;
    a.endStructure();
    return a;
}
inline const QDBusArgument &operator>>(const QDBusArgument &a, StringPairWire &p) {
    a.beginStructure();
    a >> p.first >> p.second;
    a.endStructure();
    return a;
}
// IBusEngineDesc as ibus-daemon 1.5.27 sends it: 19 fields.
inline QDBusArgument &operator<<(QDBusArgument &a, const IbusEngineWire &e) {
    a.beginStructure();
    // The 19 fields are: the type name, an empty map, four fields from the wire struct, four fixed
    // strings, the rank, and eight empty strings.
    a << QStringLiteral("IBusEngineDesc") << QVariantMap{} << e.name << e.longName << e.description
      << e.language << QStringLiteral("GPL") << QStringLiteral("author") << QStringLiteral("icon")
      << QStringLiteral("us") << e.rank << QString() << QString() << QString() << QString()
      << QString() << QString() << QString() << QString();
    a.endStructure();
    return a;
}
// Reads nothing, so an `IbusEngineWire` taken from a message stays default-built; the fakes only
// send this type.
inline const QDBusArgument &operator>>(const QDBusArgument &a, IbusEngineWire &) {
    return a;
}

namespace wubi::fake {

inline QVariant ibusDesc(const IbusEngineWire &e) {
    // The value is wrapped twice: the struct goes inside a `QDBusVariant`, so it is sent as a
    // variant argument.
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
        // `--print-address=1` writes the bus address to standard output, and the socket lives in
        // the temporary directory removed with this object.
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {"--session", "--nofork", "--nopidfile", "--print-address=1",
                       "--address=unix:dir=" + dir_.path()});
        // Each wait is at most five seconds; if the daemon does not start, `address` stays empty,
        // which the tests check before going on.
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

// A bus address that accepts connections and never speaks, as a frozen
// (SIGSTOPped) IBus daemon does: the socket listens and never accepts.
class FrozenSocket {
public:
    FrozenSocket() {
        // This socket is never passed to `accept`, so a client's connection waits in the listen
        // queue and no byte is ever sent back.
        fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un where{};
        where.sun_family = AF_UNIX;
        const QByteArray path = dir_.filePath("frozen").toLocal8Bit();
        // The copy is bounded one short of the array, and the zero-initialised struct keeps the
        // terminating zero.
        std::strncpy(where.sun_path, path.constData(), sizeof(where.sun_path) - 1);
        // `address` is filled only when both `bind` and `listen` succeed.
        if (::bind(fd_, reinterpret_cast<sockaddr *>(&where), sizeof(where)) == 0 &&
            ::listen(fd_, 4) == 0)
            address = "unix:path=" + path.toStdString();
    }
    ~FrozenSocket() { ::close(fd_); }
    // Whether a client has connected and waits, never to be answered.
    bool knockedOn() const {
        pollfd p{fd_, POLLIN, 0};
        // With a zero timeout, `poll` returns at once; readability on a listening socket means a
        // connection is waiting in the queue.
        return ::poll(&p, 1, 0) == 1;
    }
    // The destructor closes `fd_`, so a copy would close the same descriptor twice.
    FrozenSocket(const FrozenSocket &) = delete;
    FrozenSocket &operator=(const FrozenSocket &) = delete;
    std::string address; // empty when the socket could not be made

private:
    QTemporaryDir dir_;
    int fd_ = -1;
};

// Answers calls from a table; an entry without a handler means "never answer".
class FakeObject final : public QDBusVirtualObject {
public:
    using Handler = std::function<QDBusMessage(const QDBusMessage &)>;

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override {
        QString key = message.member();
        // A property `Get` carries the interface and the property name; keying on the name gives
        // keys such as `Get:GlobalEngine`.
        if (key == QLatin1String("Get") && message.arguments().size() == 2)
            key = QStringLiteral("Get:") + message.arguments().at(1).toString();
        Handler handler;
        {
            const std::lock_guard lock(mutex);
            // Every call is logged under the mutex before the lookup, including calls with no
            // table entry, as `Member(args)`.
            calls << key + QLatin1Char('(') + argsText(message) + QLatin1Char(')');
            if (!handlers.contains(key))
                return false;
            // The handler is copied out so it runs after the lock is released; handlers may take
            // the tests' own locks.
            handler = handlers.value(key);
        }
        // An entry with an empty handler sends no reply yet still returns true, so the caller
        // waits until its own timeout, as with a hung daemon.
        if (handler)
            connection.send(handler(message));
        return true;
    }
    QString introspect(const QString &) const override { return {}; }

    QStringList takeCalls() {
        const std::lock_guard lock(mutex);
        // Returns the log and empties it, so each check sees only the calls made since the
        // previous take.
        return std::exchange(calls, {});
    }

    std::mutex mutex;
    QHash<QString, Handler> handlers;
    QStringList calls;

private:
    static QString argsText(const QDBusMessage &m) {
        QStringList parts;
        for (const QVariant &v : m.arguments()) {
            const QVariant plain = wubi::dbus::toPlain(v);
            // String arguments appear as they are, and list arguments are joined with commas;
            // arguments are separated by `;`. For example, a `Get` of `GlobalEngine` logs
            // `org.freedesktop.IBus;GlobalEngine`.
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
        // The object and the anchor move to the thread before it starts. The connection is then
        // made on that thread, so calls are answered there while the test's thread is blocked in a
        // call.
        object.moveToThread(&thread_);
        anchor_.moveToThread(&thread_);
        thread_.start();
        // The blocking queued call returns only after the lambda has run. That keeps the
        // by-reference captures valid and sets `registered` before the constructor ends.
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
        // The bus connection is closed before the thread stops, so no call can arrive after the
        // object's thread has ended.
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

inline QDBusMessage reply(const QDBusMessage &call, const QVariantList &args) {
    return call.createReply(args);
}

// Answers as Fcitx 5 does with a group of US and Wubi.
inline void installFcitx(FakeObject &o) {
    // The German layout and Pinyin are listed but are not in the group, so they count as installed
    // without being enabled.
    const QList<FcitxImWire> available{
        {"keyboard-de", "键盘 - 德语", "", "input-keyboard", "de", "de"},
        {"pinyin", "拼音", "拼音", "fcitx-pinyin", "拼", "zh_CN"},
        {"keyboard-us", "键盘 - 英语（美国）", "", "input-keyboard", "en", "en"},
        {"wbx", "五笔字型", "五笔字型", "fcitx-wubi", "五", "zh_CN"},
    };
    // The items have empty layout strings, so each uses the group's layout, `us`.
    const QList<StringPairWire> group{{"keyboard-us", ""}, {"wbx", ""}};
    o.handlers.insert("CurrentInputMethod",
                      [](auto &m) { return reply(m, {QStringLiteral("keyboard-us")}); });
    o.handlers.insert("CurrentInputMethodGroup",
                      [](auto &m) { return reply(m, {QStringLiteral("Default")}); });
    o.handlers.insert("InputMethodGroupInfo", [group](auto &m) {
        return reply(m, {QStringLiteral("us"), QVariant::fromValue(group)});
    });
    o.handlers.insert("AvailableInputMethods",
                      [available](auto &m) { return reply(m, {QVariant::fromValue(available)}); });
    o.handlers.insert("SetCurrentIM", [](auto &m) { return reply(m, {}); });
    // The tests read state 2 as a focused input context, which lets a pending switch go out.
    o.handlers.insert("State", [](auto &m) { return reply(m, {2}); });
}

// Answers as IBus does with no global engine set yet.
inline void installIbus(FakeObject &o, const QList<IbusEngineWire> &engines) {
    // Answers with an error, as IBus does when no global engine is set; the tests still count this
    // error as an answer.
    o.handlers.insert("Get:GlobalEngine", [](auto &m) {
        return m.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.Failed"),
                                  QStringLiteral("No global engine."));
    });
    o.handlers.insert("Get:Engines", [engines](auto &m) {
        QList<QDBusVariant> all;
        for (const IbusEngineWire &e : engines)
            all << QDBusVariant(QVariant::fromValue(e));
        // The engine list goes inside a variant, as a property value does, inside the variant
        // argument of the reply.
        return reply(m, {QVariant::fromValue(QDBusVariant(QVariant::fromValue(all)))});
    });
    o.handlers.insert("GetEnginesByNames", [engines](auto &m) {
        QList<QDBusVariant> found;
        // The results follow the order of the requested names, and unknown names are skipped. For
        // example, requesting jidian, `no-such-engine` and `xkb:us::eng` returns two engines in
        // that order.
        for (const QString &name : m.arguments().at(0).toStringList())
            for (const IbusEngineWire &e : engines)
                if (e.name == name)
                    found << QDBusVariant(QVariant::fromValue(e));
        return reply(m, {QVariant::fromValue(found)});
    });
    o.handlers.insert("SetGlobalEngine", [](auto &m) { return reply(m, {}); });
}

} // namespace wubi::fake

namespace wubi::fake {

// Call once before the first fake daemon answers.
inline void registerWireTypes() {
    // The list types are registered as well, because the replies send whole lists of these structs
    // and of variants.
    qDBusRegisterMetaType<FcitxImWire>();
    qDBusRegisterMetaType<QList<FcitxImWire>>();
    qDBusRegisterMetaType<StringPairWire>();
    qDBusRegisterMetaType<QList<StringPairWire>>();
    qDBusRegisterMetaType<IbusEngineWire>();
    qDBusRegisterMetaType<QList<QDBusVariant>>();
}

} // namespace wubi::fake
