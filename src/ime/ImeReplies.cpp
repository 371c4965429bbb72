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
    return v.metaType() == QMetaType::fromType<QVariantList>() ? v.toList() : QVariantList{};
}

} // namespace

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

QStringList parseFcitxGroupItems(const QVariant &items) {
    QStringList names;
    for (const QVariant &item : asList(items)) {
        const QVariantList f = asList(item);
        if (!f.isEmpty() && !f[0].toString().isEmpty())
            names << f[0].toString();
    }
    return names;
}

bool isFcitxPlainLayout(const QString &uniqueName) {
    return uniqueName.startsWith(QLatin1String("keyboard-"));
}

std::string fcitxDescription(const FcitxInputMethod &im) {
    const QString shown = im.nativeName.isEmpty() ? im.name : im.nativeName;
    return describeEngine(utf8(shown), {utf8(im.uniqueName), utf8(im.name), utf8(im.nativeName)});
}

IbusEngine parseIbusEngine(const QVariant &value, bool *ok) {
    const QVariantList f = asList(value);
    const bool valid = f.size() >= 5 && f[0].toString() == QLatin1String("IBusEngineDesc") &&
                       !f[2].toString().isEmpty();
    if (ok)
        *ok = valid;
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

std::vector<IbusEngine> ibusInstalledEngines(const QStringList &preload,
                                             const std::vector<IbusEngine> &offered) {
    std::vector<IbusEngine> result;
    QSet<QString> taken;
    auto find = [&](const QString &name) -> const IbusEngine * {
        for (const IbusEngine &e : offered)
            if (e.name == name)
                return &e;
        return nullptr;
    };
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
    result.push_back(e ? *e : IbusEngine{us, QStringLiteral("English (US)"), {}});
    return result;
}

QString ibusBusFilePath(const QString &configHome, const QString &machineId,
                        const QString &display) {
    QString host = QStringLiteral("unix");
    QString number = display;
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
        if (line.startsWith("IBUS_ADDRESS="))
            return QString::fromUtf8(line.mid(13));
    }
    return {};
}

} // namespace wubi
