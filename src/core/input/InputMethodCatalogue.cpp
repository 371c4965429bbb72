#include "input/InputMethodCatalogue.h"

#include "text/Utf8.h"

namespace wubi {

namespace {

bool contains(const std::string &text, const char *part) {
    return text.find(part) != std::string::npos;
}

} // namespace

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
    if (keep == chars.size())
        return text;
    return utf8::encode(std::u32string_view(chars).substr(0, keep));
}

InputMethodCatalogue::InputMethodCatalogue(ImePlatform &platform, MessageSink &messages)
    : platform_(platform), messages_(messages) {}

void InputMethodCatalogue::Build() {
    savedLayout_ = platform_.activeLayout();
    layouts_ = platform_.installedLayouts();
    if (layouts_.size() > kMaxLayouts)
        layouts_.resize(kMaxLayouts);
    entries_.clear();
    entries_.reserve(layouts_.size());
    for (const std::string &layout : layouts_) {
        entries_.push_back(
            platform_.isInputMethod(layout)
                ? truncateDescription(platform_.description(layout), kMaxDescriptionBytes)
                : std::string(kPlainLayoutDescription));
    }
    // Listing must leave the learner where they were; restore explicitly in case
    // a framework moved while being asked.
    platform_.activate(savedLayout_);
}

template <typename Match>
void InputMethodCatalogue::switchTo(Match matches, const std::string &notInstalledMessage) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (matches(entries_[i])) {
            platform_.activate(layouts_[i]);
            return;
        }
    }
    messages_.showMessage(notInstalledMessage);
}

void InputMethodCatalogue::SwitchToEnglish(const std::string &notInstalledMessage) {
    switchTo([](const std::string &entry) { return contains(entry, "english"); },
             notInstalledMessage);
}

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
