// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/InputMethodCatalogue.h"

#include "text/Utf8.h"

namespace wubi {

namespace {

bool contains(const std::string &text, const char *part) {
    return text.find(part) != std::string::npos;
}

} // namespace

// Widths count one for an ASCII code point and two for any other; e.g. with maxBytes 5, "ab五笔"
// measures 1, 2, 4, 6, so "ab五" is kept.
std::string truncateDescription(const std::string &text, std::size_t maxBytes) {
    const std::u32string chars = utf8::decode(text);
    std::size_t width = 0;
    std::size_t keep = 0;
    for (const char32_t c : chars) {
        width += c < 0x80 ? 1 : 2;
        if (width > maxBytes)
            break;
        ++keep;
    }
    // Text that fits comes back exactly as given, not re-encoded.
    if (keep == chars.size())
        return text;
    return utf8::encode(std::u32string_view(chars).substr(0, keep));
}

InputMethodCatalogue::InputMethodCatalogue(ImePlatform &platform, MessageSink &messages)
    : platform_(platform), messages_(messages) {}

void InputMethodCatalogue::Build() {
    // Saved before any other query so that the closing activate can return to it.
    savedLayout_ = platform_.activeLayout();
    layouts_ = platform_.installedLayouts();
    // Layouts past 25 are dropped before any description is asked, so layouts_ and entries_ keep
    // the same length.
    if (layouts_.size() > kMaxLayouts)
        layouts_.resize(kMaxLayouts);
    entries_.clear();
    entries_.reserve(layouts_.size());
    for (const std::string &layout : layouts_)
        entries_.push_back(entryFor(layout));
    // Listing must leave the learner where they were; restore explicitly in case
    // a framework moved while being asked.
    platform_.activate(savedLayout_);
}

// Only input methods are described by the platform; a plain layout gets "english(american)", which
// SwitchToEnglish's "english" match then finds.
std::string InputMethodCatalogue::entryFor(const std::string &layout) {
    return platform_.isInputMethod(layout)
               ? truncateDescription(platform_.description(layout), kMaxDescriptionBytes)
               : std::string(kPlainLayoutDescription);
}

template <typename Match>
void InputMethodCatalogue::switchTo(Match matches, const std::string &notInstalledMessage) {
    // The first matching entry in the framework's order wins; the layout at the same index is
    // activated.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (matches(entries_[i])) {
            platform_.activate(layouts_[i]);
            return;
        }
    }
    // The message shows only when nothing was offered; offerToEnable also returns true when
    // enabling failed, having shown its own message then.
    if (!offerToEnable(matches))
        messages_.showMessage(notInstalledMessage);
}

// Asked only after a miss: listing what is installable can mean reading
// every layout the framework knows.
template <typename Match> bool InputMethodCatalogue::offerToEnable(Match matches) {
    std::vector<std::string> candidates;
    for (const std::string &layout : platform_.installableLayouts()) {
        // Installable layouts are described through entryFor, so they are truncated and matched
        // exactly as listed ones are.
        if (matches(entryFor(layout)))
            candidates.push_back(layout);
    }
    if (candidates.empty())
        return false;
    // Only the first candidate is put to the learner; the rest matter only when the learner
    // declines.
    const std::string &layout = candidates.front();
    const std::string name = (platform_.isInputMethod(layout) ? "五笔输入法“" : "键盘布局“") +
                             platform_.displayName(layout) + "”";
    if (!messages_.ask("电脑上已经装有" + name + "，\n但它不在您的输入法列表中。" +
                           "要把它添加到您的输入法里吗？",
                       "添加", "取消")) {
        // The learner said no to this kind of layout, not to one engine:
        // another engine of the edition is not offered next.
        for (const std::string &declined : candidates)
            platform_.declineLayout(declined);
        return false;
    }
    if (!platform_.enableLayout(layout)) {
        messages_.showMessage("没能把" + name + "添加到您的输入法中，请在输入法设置里添加它。");
        return true;
    }
    // Past the limit the layout is still enabled and activated but not listed, keeping the limit
    // that Build applies.
    if (layouts_.size() < kMaxLayouts) {
        layouts_.push_back(layout);
        entries_.push_back(entryFor(layout));
    }
    platform_.activate(layout);
    return true;
}

void InputMethodCatalogue::SwitchToEnglish(const std::string &notInstalledMessage) {
    switchTo([](const std::string &entry) { return contains(entry, "english"); },
             notInstalledMessage);
}

// V98 matches any entry with "98版"; V86 needs "五笔" without "98版", so a 98 engine is never taken
// for 86.
void InputMethodCatalogue::SwitchToWubi(WubiVersion edition) {
    if (edition == WubiVersion::V98) {
        switchTo([](const std::string &entry) { return contains(entry, "98版"); },
                 "您未安装五笔输入法98版");
    } else {
        switchTo(
            [](const std::string &entry) {
                return !contains(entry, "98版") && contains(entry, "五笔");
            },
            "您未安装五笔输入法");
    }
}

} // namespace wubi
