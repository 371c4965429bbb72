// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the input-method daemons answer, read into plain structures. Each reader
// takes a reply argument already converted by dbus::toPlain() (nested
// QVariantList / QString) and skips whatever does not have the expected shape,
// so a daemon of another version cannot crash the program.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <string>
#include <vector>

namespace wubi {

// One entry of Fcitx 5's AvailableInputMethods, a(ssssssb).
struct FcitxInputMethod {
    QString uniqueName; // "wbx", "keyboard-us"
    QString name;       // in the daemon's language: "五笔字型", "键盘 - 英语（美国）"
    QString nativeName; // may be empty
};

std::vector<FcitxInputMethod> parseFcitxInputMethods(const QVariant &reply);
// One item of a group: an input method and the keyboard layout it uses
// (empty: the group's).
struct FcitxGroupItem {
    QString name;
    QString layout;
};
// InputMethodGroupInfo's item list, a(ss) of (name, layout).
std::vector<FcitxGroupItem> parseFcitxGroup(const QVariant &items);
// The input methods of that list.
QStringList parseFcitxGroupItems(const QVariant &items);
// Plain layouts are the keyboard addon's "keyboard-<layout>[-<variant>]".
bool isFcitxPlainLayout(const QString &uniqueName);
// Native name, else name; Wubi marks added (describeEngine).
std::string fcitxDescription(const FcitxInputMethod &im);
// Native name, else name, else the unique name.
std::string fcitxDisplayName(const FcitxInputMethod &im);

// One IBusEngineDesc: ("IBusEngineDesc", a{sv}, name, longname, description, ...).
struct IbusEngine {
    QString name;     // "table:wubi-jidian86", "xkb:us::eng"
    QString longName; // "极点五笔 86（极爽词库 6.0）", "English (US)"
    QString description;
};

// One engine description; `ok` false when the value is not one.
IbusEngine parseIbusEngine(const QVariant &value, bool *ok = nullptr);
// A list of engine descriptions (the Engines property, GetEnginesByNames).
std::vector<IbusEngine> parseIbusEngines(const QVariant &value);
// Plain layouts are the "xkb:<layout>:<variant>:<language>" engines.
bool isIbusPlainLayout(const QString &name);
// Long name; Wubi marks added (describeEngine).
std::string ibusDescription(const IbusEngine &engine);
// Long name, else name.
std::string ibusDisplayName(const IbusEngine &engine);

// The layout IBus offers when the learner enabled nothing and it has no input method.
inline constexpr const char *kIbusDefaultLayout = "xkb:us::eng";

// The engines the learner has enabled: the preload-engines setting in its order
// (`offered` holds the ones the daemon knows), or when that is empty, every input
// method the daemon offers followed by the US layout.
std::vector<IbusEngine> ibusInstalledEngines(const QStringList &preload,
                                             const std::vector<IbusEngine> &offered);

// The layouts a learner may be offered to enable: the input methods of `known`
// that are not `enabled`, in `known`'s order except that those of `preferred`
// come first, in its order; then `plainLayout` when it is known and not
// enabled. Other plain layouts are never offered.
QStringList layoutsToOffer(const QStringList &known, const QStringList &enabled,
                           bool (*isPlain)(const QString &), const QString &plainLayout,
                           const QStringList &preferred);

// Where IBus writes its bus address: <config>/ibus/bus/<machine-id>-<host>-<display>.
// `display` is $WAYLAND_DISPLAY ("wayland-0"), or $DISPLAY (":0.0", "host:1") when
// there is none.
QString ibusBusFilePath(const QString &configHome, const QString &machineId,
                        const QString &display);
// The IBUS_ADDRESS= line of that file; empty when absent.
QString ibusAddressFromBusFile(const QByteArray &contents);

} // namespace wubi
