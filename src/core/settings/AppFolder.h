// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace wubi {

// The application folder holds the data files: the executable's own folder when
// it holds them (the build tree, a portable copy), otherwise the installed data
// folder. A folder counts as holding the data files when it contains the first
// article, hl.txt, or the 86 radical chart, zg86.jpg: the build and the install
// always put both there, and no unrelated folder has either.
bool holdsDataFiles(const std::string &folder);

// `executableFolder` when it holds the data files; else the data folder of an
// installation moved as a whole (`executableFolder`/../share/wubi-tutor) when it
// holds them; else `installedFolder`.
std::string chooseAppFolder(const std::string &executableFolder,
                            const std::string &installedFolder = WUBI_INSTALL_DATADIR);

// Where option.txt lives: in the application folder when it is the
// executable's own folder (a portable copy, the build tree) and the program may
// write there; otherwise in `configHome`/wubi-tutor/ (configHome is the user's
// configuration folder, $XDG_CONFIG_HOME or ~/.config). An installed data
// folder is never written, even by root: the package manager owns it.
std::string chooseSettingsPath(const std::string &appFolder, const std::string &configHome,
                               const std::string &executableFolder);

} // namespace wubi
