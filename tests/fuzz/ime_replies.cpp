// SPDX-License-Identifier: GPL-3.0-or-later
// Input-method daemons that lie: replies of any D-Bus shape, sent over a real
// connection so that Qt demarshals them as it does for IBus and Fcitx 5, then
// read by the reply parsers the backends use.
//
// The fuzz bytes describe a message (types and values), which libdbus writes
// to a peer connection of an in-process QDBusServer; the message arrives as
// the program would see a reply, with QDBusArgument and QDBusVariant values.

#include "FuzzSupport.h"

#include "ime/DbusCall.h"
#include "ime/ImeReplies.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusServer>
#include <QDBusVirtualObject>
#include <QEventLoop>
#include <QTimer>

#include <dbus/dbus.h>
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <set>
#include <string>

using namespace wubi;

namespace {

// Words the parsers look for, so that the fuzzer reaches past their checks.
constexpr std::array<const char *, 14> kWords = {
    "IBusEngineDesc", "xkb:us::eng", "keyboard-us", "wbx",     "wubi",
    "五笔",           "98",          "table:wubi-jidian86",   "keyboard-",
    "xkb:",           "IBUS_ADDRESS=", "unix:path=/tmp/ibus", "\n", "Wubi98"};

// From this depth on, signature picks only from 0..12, the plain types, so nesting always ends.
constexpr int kMaxDepth = 6;

class MessageWriter {
public:
    explicit MessageWriter(FuzzedDataProvider &in) : in_(in) {}

    // One complete type, drawn from the bytes.
    std::string signature(int depth) {
        // No "h": messages carrying file descriptors never arrive over this
        // peer connection, so they would only stall the run.
        const int pick = in_.ConsumeIntegralInRange(0, depth >= kMaxDepth ? 12 : 19);
        // Picks 0 to 10 are single plain types; strings, variants, arrays and structs each own two
        // picks, dictionaries one.
        switch (pick) {
        case 0: return "y";
        case 1: return "b";
        case 2: return "n";
        case 3: return "q";
        case 4: return "i";
        case 5: return "u";
        case 6: return "x";
        case 7: return "t";
        case 8: return "d";
        case 9: return "o";
        case 10: return "g";
        case 11: case 12: return "s";
        case 13: case 14: return "v";
        case 15: case 16: return "a" + signature(depth + 1);
        // A dictionary key must be a basic type, so it comes from basicSignature rather than a
        // full recursive draw.
        case 17: return "a{" + basicSignature() + signature(depth + 1) + "}";
        default: {
            std::string s = "(";
            // One to eight members, since D-Bus allows no empty struct.
            for (int n = in_.ConsumeIntegralInRange(1, 8); n > 0; --n)
                s += signature(depth + 1);
            return s + ")";
        }
        }
    }

    // Walks the signature iterator and appends a value of each type met, drawing it from the
    // bytes; the depth passed on keeps variant contents under kMaxDepth as well.
    void value(DBusMessageIter *iter, DBusSignatureIter *type, int depth) {
        const int code = dbus_signature_iter_get_current_type(type);
        switch (code) {
        case DBUS_TYPE_BYTE: {
            const auto v = in_.ConsumeIntegral<std::uint8_t>();
            dbus_message_iter_append_basic(iter, code, &v);
            break;
        }
        case DBUS_TYPE_BOOLEAN: {
            // libdbus reads a boolean as a dbus_bool_t, not a C++ bool.
            const dbus_bool_t v = in_.ConsumeBool();
            dbus_message_iter_append_basic(iter, code, &v);
            break;
        }
        // Signed and unsigned types of one width share a draw, since libdbus copies the value by
        // its width.
        case DBUS_TYPE_INT16: case DBUS_TYPE_UINT16: {
            const auto v = in_.ConsumeIntegral<std::uint16_t>();
            dbus_message_iter_append_basic(iter, code, &v);
            break;
        }
        case DBUS_TYPE_INT32: case DBUS_TYPE_UINT32: {
            const auto v = in_.ConsumeIntegral<std::uint32_t>();
            dbus_message_iter_append_basic(iter, code, &v);
            break;
        }
        case DBUS_TYPE_INT64: case DBUS_TYPE_UINT64: {
            const auto v = in_.ConsumeIntegral<std::uint64_t>();
            dbus_message_iter_append_basic(iter, code, &v);
            break;
        }
        case DBUS_TYPE_DOUBLE: {
            const double v = in_.ConsumeFloatingPoint<double>();
            dbus_message_iter_append_basic(iter, code, &v);
            break;
        }
        case DBUS_TYPE_STRING: {
            const std::string s = text();
            // libdbus takes a pointer to the string pointer, not the pointer itself.
            const char *p = s.c_str();
            dbus_message_iter_append_basic(iter, code, &p);
            break;
        }
        case DBUS_TYPE_OBJECT_PATH: {
            std::string s;
            for (int n = in_.ConsumeIntegralInRange(0, 3); n > 0; --n)
                s += "/" + std::string(1, static_cast<char>('a' + in_.ConsumeIntegralInRange(0, 25)));
            // Segments are single lowercase letters, such as "/a/q"; with no segments the path is
            // "/".
            s = s.empty() ? "/" : s;
            const char *p = s.c_str();
            dbus_message_iter_append_basic(iter, code, &p);
            break;
        }
        case DBUS_TYPE_SIGNATURE: {
            static constexpr const char *kSignatures[] = {"", "s", "a(ss)", "(ssssssb)", "av", "a{sv}"};
            const char *p = kSignatures[in_.ConsumeIntegralInRange(0, 5)];
            dbus_message_iter_append_basic(iter, code, &p);
            break;
        }
        case DBUS_TYPE_VARIANT: {
            // A variant draws a fresh inner type; one longer than DBUS_MAXIMUM_SIGNATURE_LENGTH
            // falls back to "s".
            std::string inner = signature(depth + 1);
            if (inner.size() > DBUS_MAXIMUM_SIGNATURE_LENGTH)
                inner = "s";
            DBusMessageIter sub;
            dbus_message_iter_open_container(iter, code, inner.c_str(), &sub);
            DBusSignatureIter innerType;
            // The inner value is written against the same signature string the container was
            // opened with.
            dbus_signature_iter_init(&innerType, inner.c_str());
            value(&sub, &innerType, depth + 1);
            dbus_message_iter_close_container(iter, &sub);
            break;
        }
        case DBUS_TYPE_ARRAY: {
            DBusSignatureIter element;
            dbus_signature_iter_recurse(type, &element);
            // The element's signature comes from libdbus as an allocated string, freed with
            // dbus_free once the container is open.
            char *elementSignature = dbus_signature_iter_get_signature(&element);
            DBusMessageIter sub;
            dbus_message_iter_open_container(iter, code, elementSignature, &sub);
            dbus_free(elementSignature);
            // Zero to six elements, so empty arrays occur too.
            for (int n = in_.ConsumeIntegralInRange(0, 6); n > 0; --n) {
                // Each element starts from the same element type.
                DBusSignatureIter each = element;
                value(&sub, &each, depth + 1);
            }
            dbus_message_iter_close_container(iter, &sub);
            break;
        }
        case DBUS_TYPE_STRUCT: case DBUS_TYPE_DICT_ENTRY: {
            DBusSignatureIter member;
            dbus_signature_iter_recurse(type, &member);
            DBusMessageIter sub;
            // Struct and dict-entry containers are opened with a null signature; their members
            // follow from the values written.
            dbus_message_iter_open_container(iter, code, nullptr, &sub);
            // One value per member in signature order, key before value for a dict entry; a struct
            // always has at least one member, so the first pass is valid.
            do {
                value(&sub, &member, depth + 1);
            } while (dbus_signature_iter_next(&member));
            dbus_message_iter_close_container(iter, &sub);
            break;
        }
        default:
            std::abort(); // the signature grammar makes no other type
        }
    }

private:
    // Key types for dictionaries, all basic D-Bus types.
    std::string basicSignature() {
        static constexpr const char *kBasic[] = {"s", "i", "u", "y", "b", "o", "x", "d"};
        return kBasic[in_.ConsumeIntegralInRange(0, 7)];
    }

    // Strings on the bus are UTF-8 without NUL and without noncharacters.
    std::string text() {
        std::string s;
        // Up to 12 pieces, each either a word from kWords or one code point.
        for (int n = in_.ConsumeIntegralInRange(0, 12); n > 0; --n) {
            if (in_.ConsumeBool()) {
                s += kWords[in_.ConsumeIntegralInRange<std::size_t>(0, kWords.size() - 1)];
                continue;
            }
            // Starting at 1 keeps NUL out of the string.
            auto c = in_.ConsumeIntegralInRange<char32_t>(1, 0x10FFFF);
            // Surrogates, the last two code points of every plane and U+FDD0 to U+FDEF become 'x';
            // e.g. 0x1FFFF & 0xFFFE gives 0xFFFE, so it is replaced.
            if ((c >= 0xD800 && c <= 0xDFFF) || (c & 0xFFFE) == 0xFFFE || (c >= 0xFDD0 && c <= 0xFDEF))
                c = 'x';
            appendUtf8(s, c);
        }
        return s;
    }

    // Standard UTF-8 encoding of a code point already in range; e.g. 0xE9 gives 0xC3 then 0xA9.
    static void appendUtf8(std::string &s, char32_t c) {
        if (c < 0x80) {
            s += static_cast<char>(c);
        } else if (c < 0x800) {
            s += static_cast<char>(0xC0 | (c >> 6));
            s += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            s += static_cast<char>(0xE0 | (c >> 12));
            s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (c >> 18));
            s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (c & 0x3F));
        }
    }

    FuzzedDataProvider &in_;
};

// Every parser on one argument, as if the daemon had sent it in reply to each call.
void parseAll(const QVariant &plain) {
    (void)plain.toString();
    (void)plain.toInt();

    // Each parsed Fcitx input method must have a unique name and a description in strict UTF-8.
    for (const FcitxInputMethod &im : parseFcitxInputMethods(plain)) {
        FUZZ_CHECK(!im.uniqueName.isEmpty());
        FUZZ_CHECK(fuzz::isStrictUtf8(fcitxDescription(im)));
        (void)isFcitxPlainLayout(im.uniqueName);
    }
    for (const QString &item : parseFcitxGroupItems(plain))
        FUZZ_CHECK(!item.isEmpty());

    bool ok = false;
    const IbusEngine one = parseIbusEngine(plain, &ok);
    // When parsing fails the engine name must be empty.
    FUZZ_CHECK(ok || one.name.isEmpty());
    const std::vector<IbusEngine> offered = parseIbusEngines(plain);
    QStringList preload;
    for (const IbusEngine &e : offered) {
        FUZZ_CHECK(!e.name.isEmpty());
        FUZZ_CHECK(fuzz::isStrictUtf8(ibusDescription(e)));
        // The size check comes before two names are added, so the list grows 0, 2, 4 and takes
        // names from at most the first two engines.
        if (preload.size() < 3)
            preload << e.name << e.longName;
    }
    // Installed engines are worked out once with no preload names and once with the names gathered
    // above.
    for (const QStringList &names : {QStringList(), preload}) {
        const std::vector<IbusEngine> installed = ibusInstalledEngines(names, offered);
        std::set<QString> seen;
        for (const IbusEngine &e : installed) {
            // No engine name may appear twice in the result.
            FUZZ_CHECK(seen.insert(e.name).second);
            FUZZ_CHECK(names.isEmpty() || names.contains(e.name));
        }
        // With no names given, the result is never empty and ends with the default layout.
        if (names.isEmpty())
            FUZZ_CHECK(!installed.empty() && installed.back().name == QLatin1String(kIbusDefaultLayout));
    }

    const QString address = ibusAddressFromBusFile(plain.toString().toUtf8());
    // An address read from a bus file never holds a line break.
    FUZZ_CHECK(!address.contains(QLatin1Char('\n')));
    (void)ibusBusFilePath(QStringLiteral("/home/x/.config"), QStringLiteral("m"), plain.toString());
}

// Receives every call on the peer connection, turns its arguments into a reply, and parses both
// the reply's first argument and each argument on its own.
class ReplyReader final : public QDBusVirtualObject {
public:
    QString introspect(const QString &) const override { return {}; }
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &) override {
        // The message's arguments as the reply to a call would carry them.
        const QDBusMessage reply = message.createReply(message.arguments());
        parseAll(dbus::firstArgument(reply));
        for (const QVariant &argument : reply.arguments())
            parseAll(dbus::toPlain(argument));
        // Counts each handled message and quits the waiting loop once the count reaches the target
        // set by LLVMFuzzerTestOneInput.
        if (++handled >= until && loop)
            loop->quit();
        // Returning true marks the message handled.
        return true;
    }
    int handled = 0;
    int until = 0;
    QEventLoop *loop = nullptr;
};

// The server, its reader and the libdbus client live for the whole process and are shared by every
// input.
struct Link {
    QDBusServer *server = nullptr;
    ReplyReader reader;
    DBusConnection *client = nullptr;
};

// Set in LLVMFuzzerInitialize before any input runs, and never freed.
Link *peer = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    // Qt's warnings about odd values are expected by the thousand; a rule set
    // by hand (to look into a finding) wins.
    if (!qEnvironmentVariableIsSet("QT_LOGGING_RULES"))
        qputenv("QT_LOGGING_RULES", "*.debug=false;qt.dbus*=false;default.warning=false");
    // Qt's event loop needs an application object; it stays for the whole process.
    new QCoreApplication(*argc, *argv);
    peer = new Link;
    peer->server = new QDBusServer(QStringLiteral("unix:tmpdir=/tmp"));
    if (!peer->server->isConnected()) {
        std::fprintf(stderr, "no D-Bus server: %s\n", qPrintable(peer->server->lastError().message()));
        std::abort();
    }
    bool connected = false;
    // Registering at "/" with SubPath lets calls to "/reply" reach the reader.
    QObject::connect(peer->server, &QDBusServer::newConnection, [&connected](const QDBusConnection &c) {
        QDBusConnection(c).registerVirtualObject(QStringLiteral("/"), &peer->reader,
                                                 QDBusConnection::SubPath);
        connected = true;
    });
    DBusError error;
    dbus_error_init(&error);
    // A private connection, so libdbus shares it with no other user.
    peer->client = dbus_connection_open_private(peer->server->address().toUtf8().constData(), &error);
    if (!peer->client) {
        std::fprintf(stderr, "no D-Bus client: %s\n", error.message);
        std::abort();
    }
    // A disconnect must not end the process through libdbus.
    dbus_connection_set_exit_on_disconnect(peer->client, FALSE);
    // The handshake runs while the client waits for its first write.
    DBusMessage *hello = dbus_message_new_signal("/", "org.wubi.Fuzz", "Hello");
    dbus_connection_send(peer->client, hello, nullptr);
    dbus_message_unref(hello);
    dbus_connection_flush(peer->client);
    // Up to 500 rounds of 10 ms, about five seconds, for the server side to see the client.
    for (int i = 0; i < 500 && !connected; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!connected) {
        std::fprintf(stderr, "the D-Bus peer never connected\n");
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    MessageWriter writer(in);
    static const bool trace = qEnvironmentVariableIsSet("WUBI_FUZZ_TRACE");
    // Several replies per input: the hop to Qt's connection thread costs more
    // than reading a message.
    const int before = peer->reader.handled;
    int sent = 0;
    // At least one message per input, even an empty one, and at most 16.
    do {
        DBusMessage *message =
            dbus_message_new_method_call(nullptr, "/reply", "org.wubi.Fuzz", "Reply");
        // No reply is expected, so the reader's reply is built only to be parsed.
        dbus_message_set_no_reply(message, TRUE);
        DBusMessageIter args;
        dbus_message_iter_init_append(message, &args);
        // A message's signature, all its arguments together, is limited.
        std::size_t signatureLength = 0;
        for (int n = in.ConsumeIntegralInRange(1, 3); n > 0; --n) {
            std::string type = writer.signature(0);
            // A type that would push the message's signature past the limit becomes "s" if one
            // more character fits, otherwise no more arguments are added; e.g. at 254 a
            // 10-character type becomes "s" and the total reaches 255.
            if (signatureLength + type.size() > DBUS_MAXIMUM_SIGNATURE_LENGTH) {
                if (signatureLength + 1 > DBUS_MAXIMUM_SIGNATURE_LENGTH)
                    break;
                type = "s";
            }
            signatureLength += type.size();
            if (trace)
                std::fprintf(stderr, "message %d argument: %s\n", sent, type.c_str());
            DBusSignatureIter typeIter;
            dbus_signature_iter_init(&typeIter, type.c_str());
            writer.value(&args, &typeIter, 0);
        }
        // A failed send aborts the run.
        FUZZ_CHECK(dbus_connection_send(peer->client, message, nullptr));
        dbus_message_unref(message);
        ++sent;
    } while (sent < 16 && in.remaining_bytes() > 0);
    dbus_connection_flush(peer->client);

    QEventLoop loop;
    peer->reader.loop = &loop;
    peer->reader.until = before + sent;
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    // The loop runs only if some messages are still unread, and the ten-second timer ends it if
    // they never arrive.
    if (peer->reader.handled < peer->reader.until)
        loop.exec();
    // The loop is local, so the reader must not keep pointing at it after this input.
    peer->reader.loop = nullptr;
    // A message the connection dropped would leave the parsers untried.
    FUZZ_CHECK(peer->reader.handled == before + sent);
    return 0;
}
