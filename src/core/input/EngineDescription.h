// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace wubi {

// The description the catalogue matches for an input method that a Linux
// framework reports. Frameworks name engines in the daemon's language, so a Wubi
// engine may be called "WuBi-Jidian-86-JiShuag-6.0" or "wbx" with no "五笔" in
// it: the catalogue's rules look for "五笔" and "98版", so they are added here.
//
// `displayName` is what the framework shows the learner (empty: the id is used).
// `names` are the engine's id and every other name it carries. An engine is Wubi
// when a name contains "wubi" (any case), "wbx" or "五笔"; a Wubi engine is of the
// 98 edition when a name contains "98".
std::string describeEngine(const std::string &displayName, const std::vector<std::string> &names);

} // namespace wubi
