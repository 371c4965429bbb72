#pragma once

#include "app/MessageSink.h"
#include "app/WubiVersion.h"
#include "ime/ImePlatform.h"

#include <string>
#include <vector>

namespace wubi {

// A window's list of installed layouts with their descriptions, and the two
// switches that find an entry by description and activate it, or tell the
// learner that none is installed.
class InputMethodCatalogue {
public:
    InputMethodCatalogue(ImePlatform &platform, MessageSink &messages);

    // Lists the installed layouts (at most 25); the active layout stays active.
    void Build();
    // Activates the first entry containing "english", else shows the message.
    void SwitchToEnglish(const std::string &notInstalledMessage);
    // Activates the first Wubi entry of the edition, else shows its message.
    void SwitchToWubi(WubiVersion edition);

    // Entry k is the description of layout k (the window's hidden list Combo1).
    const std::vector<std::string> &entries() const { return entries_; }

private:
    ImePlatform &platform_;
    MessageSink &messages_;
    std::vector<std::string> layouts_;
    std::vector<std::string> entries_;
    std::string savedLayout_;
};

} // namespace wubi
