// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace wubi {

// The learner's record file: `dataHome`/wubi-tutor/record.sqlite3, where
// dataHome is $XDG_DATA_HOME, or `home`/.local/share when that is unset,
// empty or not an absolute path (the XDG rule). Empty when neither gives an
// absolute folder.
std::string recordFilePath(const char *xdgDataHome, const char *home);

// The same from the environment; without $HOME, the home folder of the
// password database.
std::string recordFilePathFromEnvironment();

// The record's own settings (RecordSettingsFile): `configHome`/wubi-tutor/record.conf,
// where configHome is $XDG_CONFIG_HOME, or `home`/.config, by the same rule.
std::string recordSettingsPath(const char *xdgConfigHome, const char *home);
std::string recordSettingsPathFromEnvironment();

} // namespace wubi
