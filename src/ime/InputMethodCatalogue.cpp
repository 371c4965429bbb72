#include "ime/InputMethodCatalogue.h"

// Placeholder until the input-method work lands: an empty catalogue reports
// every switch as not installed.
namespace wubi {

InputMethodCatalogue::InputMethodCatalogue(ImePlatform &platform, MessageSink &messages)
    : platform_(platform), messages_(messages) {}

void InputMethodCatalogue::Build() {}

void InputMethodCatalogue::SwitchToEnglish(const std::string &notInstalledMessage) {
    messages_.showMessage(notInstalledMessage);
}

void InputMethodCatalogue::SwitchToWubi(WubiVersion edition) {
    messages_.showMessage(edition == WubiVersion::V98 ? "您未安装五笔输入法98版" : "您未安装五笔输入法");
}

} // namespace wubi
