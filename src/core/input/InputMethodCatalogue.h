// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/MessageSink.h"
#include "base/WubiVersion.h"
#include "input/ImePlatform.h"

#include <cstddef>
#include <string>
#include <vector>

namespace wubi {

// A window's list of installed layouts with their descriptions, and the two
// switches that find an entry by description and activate it. When no entry
// matches but the platform has a matching layout the learner has not enabled,
// the switch asks whether to add it (添加 / 取消); added, it is enabled, listed
// and activated. Declined, every installable layout the switch would take is
// declined with it, so the learner is asked once per kind (Wubi 86, Wubi 98,
// English layout) while the program runs. Otherwise the switch tells the
// learner that none is installed.
class InputMethodCatalogue {
public:
    // At most this many layouts are catalogued; the rest are ignored.
    static constexpr std::size_t kMaxLayouts = 25;
    // Longest description kept, in bytes of the Chinese code page (GBK widths:
    // one byte for ASCII, two for anything else).
    static constexpr std::size_t kMaxDescriptionBytes = 255;
    // The description of every layout that is not an input method.
    static constexpr const char *kPlainLayoutDescription = "english(american)";

    InputMethodCatalogue(ImePlatform &platform, MessageSink &messages);

    // Lists the installed layouts (at most 25); the active layout stays active.
    // Building again replaces the previous list.
    void Build();
    // Activates the first entry containing "english", else offers the US
    // layout if it can be enabled, else shows the message.
    void SwitchToEnglish(const std::string &notInstalledMessage);
    // Activates the first Wubi entry of the edition ("98版" for V98; "五笔" and
    // not "98版" for V86), else offers the first installable engine of the
    // edition, else shows the edition's not-installed message.
    void SwitchToWubi(WubiVersion edition);

    // Entry k is the description of layout k (the window's hidden list Combo1).
    const std::vector<std::string> &entries() const { return entries_; }
    // Layout k as the platform names it; same length as entries().
    const std::vector<std::string> &layouts() const { return layouts_; }
    // The layout that was active when the catalogue was built.
    const std::string &savedLayout() const { return savedLayout_; }

private:
    template <typename Match> void switchTo(Match matches, const std::string &notInstalledMessage);
    template <typename Match> bool offerToEnable(Match matches);
    std::string entryFor(const std::string &layout);

    ImePlatform &platform_;
    MessageSink &messages_;
    std::vector<std::string> layouts_;
    std::vector<std::string> entries_;
    std::string savedLayout_;
};

// Cuts a UTF-8 description to at most `maxBytes` bytes of the Chinese code page,
// on a character boundary.
std::string truncateDescription(const std::string &text, std::size_t maxBytes);

} // namespace wubi
