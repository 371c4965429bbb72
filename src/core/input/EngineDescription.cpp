// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/EngineDescription.h"

#include <algorithm>
#include <cctype>

namespace wubi {

namespace {

bool contains(const std::string &text, const std::string &part) {
    return text.find(part) != std::string::npos;
}

std::string lowerAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool anyContains(const std::vector<std::string> &names, const std::string &part) {
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string &n) { return contains(n, part); });
}

} // namespace

// The display name joins the other names, so it too can mark the engine as Wubi or as the 98
// edition.
std::string describeEngine(const std::string &displayName, const std::vector<std::string> &names) {
    std::vector<std::string> all = names;
    all.push_back(displayName);
    std::vector<std::string> lowered;
    for (const std::string &n : all)
        lowered.push_back(lowerAscii(n));

    // With no display name the first given name stands in; with both missing the text is empty.
    std::string text = displayName.empty() && !names.empty() ? names.front() : displayName;
    // "wubi" and "wbx" are matched in the lowered names, so "WuBi" counts; "五笔" is matched in the
    // names as given.
    const bool wubi =
        anyContains(lowered, "wubi") || anyContains(lowered, "wbx") || anyContains(all, "五笔");
    // An engine that is not Wubi keeps its name unchanged.
    if (!wubi)
        return text;
    if (!contains(text, "五笔"))
        text += " 五笔";
    // "98" is sought in every name, e.g. "WuBi-98" becomes "WuBi-98 五笔 98版"; the "98版" check keeps
    // it from being added twice.
    if (anyContains(all, "98") && !contains(text, "98版"))
        text += " 98版";
    return text;
}

} // namespace wubi
