// SPDX-License-Identifier: GPL-3.0-or-later
#include "ime/FcitxPlatform.h"

#include "ime/DbusCall.h"
#include "ime/ImeReplies.h"

#include <QDBusArgument>
#include <QDBusMetaType>

#include <algorithm>

// Lets QVariant carry a group item, so enableLayout can wrap its QList<FcitxGroupItem> with
// QVariant::fromValue and register both types for D-Bus marshalling.
Q_DECLARE_METATYPE(wubi::FcitxGroupItem)

namespace wubi {

// The group's items as SetInputMethodGroupInfo takes them, a(ss).
QDBusArgument &operator<<(QDBusArgument &out, const FcitxGroupItem &item) {
    // Each item goes out as one structure holding name, then layout, in the order of the (ss)
    // signature. Swapping the two fields would send every item's layout as its name.
    out.beginStructure();
    out << item.name << item.layout;
    out.endStructure();
    return out;
}
const QDBusArgument &operator>>(const QDBusArgument &in, FcitxGroupItem &item) {
    in.beginStructure();
    in >> item.name >> item.layout;
    in.endStructure();
    return in;
}

namespace {

// The controller object: every call goes to this one object, through the DaemonObject in
// controller_ or, for answers(), directly.
const QString kService = QStringLiteral("org.fcitx.Fcitx5");
const QString kPath = QStringLiteral("/controller");
const QString kInterface = QStringLiteral("org.fcitx.Fcitx.Controller1");
// Offered first when several Wubi input methods are installable: Fcitx 5's
// own, ahead of its Wubi-Pinyin mix wbpy, which the daemon may list first.
const QStringList kPreferredInputMethods{QStringLiteral("wbx")};
// How long a switch is watched: 10 checks, 100 ms apart.
constexpr int kFocusChecks = 10;
constexpr int kFocusCheckMs = 100;

// The daemon is there but did not answer in time (or was not asked, having
// just timed out): busy or hung, not gone.
bool unanswered(const QDBusMessage &reply) {
    // A reply that is not an error reads as QDBusError::NoError and so counts as answered. A
    // missing owner or a missing method is an error but not a timeout, so this returns false and
    // callers treat the daemon as gone.
    switch (QDBusError(reply).type()) {
    case QDBusError::NoReply:
    case QDBusError::Timeout:
    case QDBusError::TimedOut:
        return true;
    default:
        return false;
    }
}

} // namespace

FcitxPlatform::FcitxPlatform(QDBusConnection bus, const Clock &clock, TimerFactory &timers)
    : clock_(clock), controller_(std::move(bus), kService, kPath, kInterface, clock),
      timers_(timers) {}

// Uses the unguarded call, so a probe that times out starts no quiet period. An error reply from
// the daemon counts as not answering here, although serviceAnswered would accept it.
bool FcitxPlatform::answers(const QDBusConnection &bus) {
    return dbus::call(bus, kService, kPath, kInterface, QStringLiteral("CurrentInputMethod"))
               .type() == QDBusMessage::ReplyMessage;
}

std::string FcitxPlatform::activeLayout() {
    return dbus::firstArgument(controller_.call(QStringLiteral("CurrentInputMethod")))
        .toString()
        .toStdString();
}

FcitxPlatform::Group FcitxPlatform::currentGroup() {
    Group group;
    const QDBusMessage current = controller_.call(QStringLiteral("CurrentInputMethodGroup"));
    // A timeout returns answered false, which tells callers to keep their previous listing instead
    // of emptying it.
    if (unanswered(current))
        return group;
    group.answered = true;
    // An error reply has an invalid first argument, which gives an empty name, the mark of no
    // group or a gone daemon.
    group.name = dbus::firstArgument(current).toString();
    if (group.name.isEmpty())
        return group;
    const QDBusMessage info =
        controller_.call(QStringLiteral("InputMethodGroupInfo"), {group.name});
    // If the group name came back but its items timed out, the group is reported unanswered, with
    // its name still set.
    if (unanswered(info)) {
        group.answered = false;
    } else if (info.type() != QDBusMessage::ReplyMessage || info.arguments().size() < 2) {
        group.name.clear();
    } else {
        group.defaultLayout = info.arguments().at(0).toString();
        group.items = parseFcitxGroup(dbus::toPlain(info.arguments().at(1)));
    }
    return group;
}

std::vector<std::string> FcitxPlatform::installedLayouts() {
    // Empties both caches and returns the now-empty listing. Clearing known_ also drops entries
    // that installableLayouts added.
    const auto forget = [this] {
        layouts_.clear();
        known_.clear();
        return layouts_;
    };
    const Group group = currentGroup();
    // Daemon busy or hung: the last listing stands, so a slow input method load does not look like
    // an empty desktop.
    if (!group.answered)
        return layouts_;
    if (group.name.isEmpty())
        return forget();

    // The daemon lists every input method it has, a long reply to read on
    // each window's opening; they change only when one is installed, so they
    // are asked again only when the group holds one not seen before.
    const bool allSeen =
        std::all_of(group.items.begin(), group.items.end(), [this](const FcitxGroupItem &item) {
            return available_.count(item.name) != 0;
        });
    // Example: the cache holds {wbx, pinyin} and the group is [keyboard-us, wbx]. keyboard-us is
    // missing, so the full list is fetched once and the cache is rebuilt. The next call finds
    // every item and skips the fetch.
    if (!allSeen) {
        const QDBusMessage available = controller_.call(QStringLiteral("AvailableInputMethods"));
        // The stale available_ cache is left untouched, so the next call tries the fetch again.
        if (unanswered(available))
            return layouts_;
        available_.clear();
        for (FcitxInputMethod &im : parseFcitxInputMethods(dbus::firstArgument(available)))
            available_.emplace(im.uniqueName, std::move(im));
    }

    forget();
    const auto &all = available_;
    for (const FcitxGroupItem &item : group.items) {
        const auto it = all.find(item.name);
        const std::string id = item.name.toStdString();
        // A group item the daemon does not list still appears, with only its name, so description
        // and displayName fall back to it.
        known_[id] = it != all.end() ? it->second : FcitxInputMethod{item.name, {}, {}};
        layouts_.push_back(id);
    }
    return layouts_;
}

std::vector<std::string> FcitxPlatform::installableLayouts() {
    const Group group = currentGroup();
    if (!group.answered || group.name.isEmpty())
        return {};
    // Always asked afresh, and available_ is not updated. Any non-reply, including a timeout,
    // offers nothing.
    const QDBusMessage available = controller_.call(QStringLiteral("AvailableInputMethods"));
    if (available.type() != QDBusMessage::ReplyMessage)
        return {};
    const std::vector<FcitxInputMethod> all =
        parseFcitxInputMethods(dbus::firstArgument(available));
    QStringList names;
    for (const FcitxInputMethod &im : all)
        names << im.uniqueName;
    QStringList enabled;
    for (const FcitxGroupItem &item : group.items)
        enabled << item.name;
    const QStringList offered = layoutsToOffer(
        names, enabled, isFcitxPlainLayout, QStringLiteral("keyboard-us"), kPreferredInputMethods);
    // Records what the daemon said of each offered method, so description and displayName can
    // describe it before it is enabled.
    for (const FcitxInputMethod &im : all) {
        if (offered.contains(im.uniqueName))
            known_[im.uniqueName.toStdString()] = im;
    }
    std::vector<std::string> layouts;
    for (const QString &name : offered)
        layouts.push_back(name.toStdString());
    return layouts;
}

bool FcitxPlatform::enableLayout(const std::string &layout) {
    // Registered once per process, on first enable, before the list is first marshalled.
    static const bool registered = [] {
        qDBusRegisterMetaType<FcitxGroupItem>();
        qDBusRegisterMetaType<QList<FcitxGroupItem>>();
        return true;
    }();
    (void)registered;
    const QString name = QString::fromStdString(layout);
    const auto listed = [&name](const Group &group) {
        return std::any_of(group.items.begin(), group.items.end(),
                           [&name](const FcitxGroupItem &item) { return item.name == name; });
    };
    Group group = currentGroup();
    if (name.isEmpty() || group.name.isEmpty())
        return false;
    if (listed(group))
        return true;
    QList<FcitxGroupItem> items(group.items.begin(), group.items.end());
    // The existing items are sent back unchanged, with the new one appended and no layout of its
    // own, together with the group's default layout.
    items.append({name, QString()});
    // A slow call, because a load that outlasts the timeout must not make the read-back below fail
    // at once.
    controller_.slowCall(QStringLiteral("SetInputMethodGroupInfo"),
                         {group.name, group.defaultLayout, QVariant::fromValue(items)});
    // The daemon ignores a group it does not have without saying so: read back.
    if (!listed(currentGroup()))
        return false;
    // The cached listing gains the layout without another round trip. known_ still holds what
    // installableLayouts recorded for it.
    if (std::find(layouts_.begin(), layouts_.end(), layout) == layouts_.end())
        layouts_.push_back(layout);
    return true;
}

bool FcitxPlatform::isInputMethod(const std::string &layout) {
    return !isFcitxPlainLayout(QString::fromStdString(layout));
}

FcitxInputMethod FcitxPlatform::known(const std::string &layout) const {
    const auto it = known_.find(layout);
    return it != known_.end() ? it->second
                              : FcitxInputMethod{QString::fromStdString(layout), {}, {}};
}

std::string FcitxPlatform::description(const std::string &layout) {
    return fcitxDescription(known(layout));
}

std::string FcitxPlatform::displayName(const std::string &layout) {
    return fcitxDisplayName(known(layout));
}

void FcitxPlatform::activate(const std::string &layout) {
    if (layout.empty())
        return;
    // A new request replaces any pending one and restarts both the check count and the patience
    // clock.
    pendingSwitch_ = layout;
    pendingChecks_ = kFocusChecks;
    switchSent_ = false;
    switchAsked_ = clock_.now();
    applyPendingSwitch();
}

void FcitxPlatform::applyPendingSwitch() {
    if (pendingSwitch_.empty())
        return stopChecks();
    const QString layout = QString::fromStdString(pendingSwitch_);
    const QDBusMessage state = controller_.call(QStringLiteral("State"));
    if (unanswered(state)) {
        // Busy (loading an input method) or hung: ask again at the next
        // check, until the switch has waited long enough.
        if (clock_.now() - switchAsked_ >= kSwitchPatience)
            return stopChecks(); // the switch fails quietly
        return scheduleCheck();
    }
    if (state.type() != QDBusMessage::ReplyMessage)
        return stopChecks(); // gone
    // State 0: no focused input context yet.
    if (dbus::firstArgument(state).toInt() != 0) {
        if (!switchSent_ ||
            dbus::firstArgument(controller_.call(QStringLiteral("CurrentInputMethod")))
                    .toString() != layout) {
            controller_.slowCall(QStringLiteral("SetCurrentIM"), {layout});
            switchSent_ = true;
        }
    }
    // Only answered checks count down: 10 checks, 100 ms apart, watch for about a second.
    // Unanswered ones are bounded by kSwitchPatience instead, up to about 50 ticks.
    if (--pendingChecks_ <= 0)
        return stopChecks();
    scheduleCheck();
}

void FcitxPlatform::scheduleCheck() {
    // Created here, on the thread that switches, and reused afterwards.
    if (!focusChecks_) {
        focusChecks_ = timers_.createTimer();
        focusChecks_->onTimeout = [this] { applyPendingSwitch(); };
    }
    // stopChecks sets the interval to 0, and this sets it back, touching it only when it differs.
    if (focusChecks_->interval() != kFocusCheckMs)
        focusChecks_->setInterval(kFocusCheckMs);
}

void FcitxPlatform::stopChecks() {
    // With no pending switch, a tick that still arrives returns through the first line of
    // applyPendingSwitch.
    pendingSwitch_.clear();
    if (focusChecks_)
        focusChecks_->setInterval(0);
}

} // namespace wubi
