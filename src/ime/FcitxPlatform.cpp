#include "ime/FcitxPlatform.h"

#include "ime/DbusCall.h"
#include "ime/ImeReplies.h"

namespace wubi {

namespace {

const QString kService = QStringLiteral("org.fcitx.Fcitx5");
const QString kPath = QStringLiteral("/controller");
const QString kInterface = QStringLiteral("org.fcitx.Fcitx.Controller1");
// How long a switch is watched: 10 checks, 100 ms apart.
constexpr int kFocusChecks = 10;
constexpr int kFocusCheckMs = 100;

// The daemon is there but did not answer in time (or was not asked, having
// just timed out): busy or hung, not gone.
bool unanswered(const QDBusMessage &reply) {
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

bool FcitxPlatform::answers(const QDBusConnection &bus) {
    return dbus::call(bus, kService, kPath, kInterface, QStringLiteral("CurrentInputMethod"))
               .type() == QDBusMessage::ReplyMessage;
}

std::string FcitxPlatform::activeLayout() {
    return dbus::firstArgument(controller_.call(QStringLiteral("CurrentInputMethod")))
        .toString()
        .toStdString();
}

std::vector<std::string> FcitxPlatform::installedLayouts() {
    const auto forget = [this] {
        layouts_.clear();
        descriptions_.clear();
        return layouts_;
    };
    const QDBusMessage current = controller_.call(QStringLiteral("CurrentInputMethodGroup"));
    if (unanswered(current))
        return layouts_;
    const QString group = dbus::firstArgument(current).toString();
    if (group.isEmpty())
        return forget();
    const QDBusMessage info = controller_.call(QStringLiteral("InputMethodGroupInfo"), {group});
    if (unanswered(info))
        return layouts_;
    if (info.type() != QDBusMessage::ReplyMessage || info.arguments().size() < 2)
        return forget();
    const QStringList items = parseFcitxGroupItems(dbus::toPlain(info.arguments().at(1)));

    const QDBusMessage available = controller_.call(QStringLiteral("AvailableInputMethods"));
    if (unanswered(available))
        return layouts_;
    std::map<QString, FcitxInputMethod> known;
    for (FcitxInputMethod &im : parseFcitxInputMethods(dbus::firstArgument(available)))
        known.emplace(im.uniqueName, std::move(im));

    forget();
    for (const QString &item : items) {
        const auto it = known.find(item);
        const std::string id = item.toStdString();
        descriptions_[id] =
            it != known.end() ? fcitxDescription(it->second) : fcitxDescription({item, {}, {}});
        layouts_.push_back(id);
    }
    return layouts_;
}

bool FcitxPlatform::isInputMethod(const std::string &layout) {
    return !isFcitxPlainLayout(QString::fromStdString(layout));
}

std::string FcitxPlatform::description(const std::string &layout) {
    const auto it = descriptions_.find(layout);
    return it != descriptions_.end() ? it->second
                                     : fcitxDescription({QString::fromStdString(layout), {}, {}});
}

void FcitxPlatform::activate(const std::string &layout) {
    if (layout.empty())
        return;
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
    if (--pendingChecks_ <= 0)
        return stopChecks();
    scheduleCheck();
}

void FcitxPlatform::scheduleCheck() {
    if (!focusChecks_) {
        focusChecks_ = timers_.createTimer();
        focusChecks_->onTimeout = [this] { applyPendingSwitch(); };
    }
    if (focusChecks_->interval() != kFocusCheckMs)
        focusChecks_->setInterval(kFocusCheckMs);
}

void FcitxPlatform::stopChecks() {
    pendingSwitch_.clear();
    if (focusChecks_)
        focusChecks_->setInterval(0);
}

} // namespace wubi
