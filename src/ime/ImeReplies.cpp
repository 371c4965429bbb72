// SPDX-License-Identifier: GPL-3.0-or-later
#include "ime/ImeReplies.h"

#include "input/EngineDescription.h"

#include <QSet>

namespace wubi {

namespace {

std::string utf8(const QString &s) {
    return s.toStdString();
}

// Only a real list: QVariant would happily turn a string into a list of characters.
QVariantList asList(const QVariant &v) {
    // This is an exact type check. A QString, a QStringList or any other variant yields an empty
    // list, so the readers below iterate over nothing.
    return v.metaType() == QMetaType::fromType<QVariantList>() ? v.toList() : QVariantList{};
}

} // namespace

// Keeps the first three fields of each entry, and skips entries shorter than three or with an
// empty unique name.
std::vector<FcitxInputMethod> parseFcitxInputMethods(const QVariant &reply) {
    std::vector<FcitxInputMethod> result;
    for (const QVariant &entry : asList(reply)) {
        const QVariantList f = asList(entry);
        if (f.size() < 3 || f[0].toString().isEmpty())
            continue;
        result.push_back({f[0].toString(), f[1].toString(), f[2].toString()});
    }
    return result;
}

// An item needs only a non-empty name; a missing second field becomes an empty layout.
std::vector<FcitxGroupItem> parseFcitxGroup(const QVariant &items) {
    std::vector<FcitxGroupItem> group;
    for (const QVariant &item : asList(items)) {
        const QVariantList f = asList(item);
        if (!f.isEmpty() && !f[0].toString().isEmpty())
            group.push_back({f[0].toString(), f.size() > 1 ? f[1].toString() : QString()});
    }
    return group;
}

QStringList parseFcitxGroupItems(const QVariant &items) {
    QStringList names;
    for (const FcitxGroupItem &item : parseFcitxGroup(items))
        names << item.name;
    return names;
}

bool isFcitxPlainLayout(const QString &uniqueName) {
    return uniqueName.startsWith(QLatin1String("keyboard-"));
}

std::string fcitxDescription(const FcitxInputMethod &im) {
    const QString shown = im.nativeName.isEmpty() ? im.name : im.nativeName;
    return describeEngine(utf8(shown), {utf8(im.uniqueName), utf8(im.name), utf8(im.nativeName)});
}

std::string fcitxDisplayName(const FcitxInputMethod &im) {
    if (!im.nativeName.isEmpty())
        return utf8(im.nativeName);
    return utf8(im.name.isEmpty() ? im.uniqueName : im.name);
}

IbusEngine parseIbusEngine(const QVariant &value, bool *ok) {
    const QVariantList f = asList(value);
    // A value is accepted only with the IBusEngineDesc tag, at least five fields and a non-empty
    // name. Fields 2 to 4 are name, long name and description; the property dictionary in field 1
    // is not read.
    const bool valid = f.size() >= 5 && f[0].toString() == QLatin1String("IBusEngineDesc") &&
                       !f[2].toString().isEmpty();
    if (ok)
        *ok = valid;
    // An invalid value gives an engine with all fields empty.
    if (!valid)
        return {};
    return {f[2].toString(), f[3].toString(), f[4].toString()};
}

std::vector<IbusEngine> parseIbusEngines(const QVariant &value) {
    std::vector<IbusEngine> engines;
    for (const QVariant &v : asList(value)) {
        bool ok = false;
        IbusEngine e = parseIbusEngine(v, &ok);
        if (ok)
            engines.push_back(std::move(e));
    }
    return engines;
}

bool isIbusPlainLayout(const QString &name) {
    return name.startsWith(QLatin1String("xkb:"));
}

std::string ibusDescription(const IbusEngine &engine) {
    return describeEngine(utf8(engine.longName), {utf8(engine.name), utf8(engine.longName)});
}

std::string ibusDisplayName(const IbusEngine &engine) {
    return utf8(engine.longName.isEmpty() ? engine.name : engine.longName);
}

QStringList layoutsToOffer(const QStringList &known, const QStringList &enabled,
                           bool (*isPlain)(const QString &), const QString &plainLayout,
                           const QStringList &preferred) {
    // Example: known [a, xkb:us::eng, b, a, c], enabled [c], preferred [b] gives methods [a, b],
    // then offered [b, a, xkb:us::eng] when plainLayout is xkb:us::eng.
    const QSet<QString> taken(enabled.begin(), enabled.end());
    QStringList methods;
    for (const QString &layout : known)
        if (!isPlain(layout) && !taken.contains(layout) && !methods.contains(layout))
            methods << layout;
    QStringList offered;
    for (const QString &layout : preferred)
        if (methods.removeAll(layout) > 0)
            offered << layout;
    offered << methods;
    if (known.contains(plainLayout) && !taken.contains(plainLayout))
        offered << plainLayout;
    return offered;
}

std::vector<IbusEngine> ibusInstalledEngines(const QStringList &preload,
                                             const std::vector<IbusEngine> &offered) {
    std::vector<IbusEngine> result;
    QSet<QString> taken;
    // A linear search returning a pointer into `offered`, valid only while that vector lives.
    auto find = [&](const QString &name) -> const IbusEngine * {
        for (const IbusEngine &e : offered)
            if (e.name == name)
                return &e;
        return nullptr;
    };
    // With a preload list, its order wins, names the daemon did not describe are dropped and
    // repeats are kept once. Plain layouts in the list are kept too.
    if (!preload.isEmpty()) {
        for (const QString &name : preload) {
            const IbusEngine *e = find(name);
            if (e && !taken.contains(name)) {
                result.push_back(*e);
                taken.insert(name);
            }
        }
        return result;
    }
    for (const IbusEngine &e : offered) {
        if (!isIbusPlainLayout(e.name) && !taken.contains(e.name)) {
            result.push_back(e);
            taken.insert(e.name);
        }
    }
    const QString us = QString::fromLatin1(kIbusDefaultLayout);
    const IbusEngine *e = find(us);
    // The US layout is appended even when the daemon did not describe it, under a fixed English
    // long name.
    result.push_back(e ? *e : IbusEngine{us, QStringLiteral("English (US)"), {}});
    return result;
}

QString ibusBusFilePath(const QString &configHome, const QString &machineId,
                        const QString &display) {
    QString host = QStringLiteral("unix");
    QString number = display;
    // Worked cases: ":0.0" keeps host unix and number 0; "host:1" gives host "host" and number 1;
    // "wayland-0" has no colon and is used whole; an empty display falls back to 0.
    const int colon = display.lastIndexOf(QLatin1Char(':'));
    if (colon >= 0) {
        if (colon > 0)
            host = display.left(colon);
        number = display.mid(colon + 1);
        const int dot = number.indexOf(QLatin1Char('.'));
        if (dot >= 0)
            number = number.left(dot);
    }
    if (number.isEmpty())
        number = QStringLiteral("0");
    return configHome + QStringLiteral("/ibus/bus/") + machineId + QLatin1Char('-') + host +
           QLatin1Char('-') + number;
}

QString ibusAddressFromBusFile(const QByteArray &contents) {
    for (const QByteArray &raw : contents.split('\n')) {
        const QByteArray line = raw.trimmed();
        // The prefix is 13 characters long. The first such line wins, and trimming lets CRLF
        // endings and leading spaces pass.
        if (line.startsWith("IBUS_ADDRESS="))
            return QString::fromUtf8(line.mid(13));
    }
    return {};
}

} // namespace wubi
