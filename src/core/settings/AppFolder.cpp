// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/AppFolder.h"

#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace wubi {

namespace fs = std::filesystem;

bool holdsDataFiles(const std::string &folder) {
    std::error_code ec;
    return fs::is_regular_file(fs::path(folder) / "hl.txt", ec) ||
           fs::is_regular_file(fs::path(folder) / "zg86.jpg", ec);
}

std::string chooseAppFolder(const std::string &executableFolder,
                            const std::string &installedFolder) {
    if (holdsDataFiles(executableFolder))
        return executableFolder;
    // An installed tree unpacked under another prefix finds its data as well.
    const fs::path relocated =
        (fs::path(executableFolder) / ".." / "share" / "wubi-tutor").lexically_normal();
    if (holdsDataFiles(relocated.string()))
        return relocated.string();
    return installedFolder;
}

std::string chooseSettingsPath(const std::string &appFolder, const std::string &configHome,
                               const std::string &executableFolder) {
    std::error_code ec;
    const bool portable = fs::equivalent(appFolder, executableFolder, ec);
    // access() asks the kernel, so read-only mounts and ACLs count as well as the mode bits.
    if (portable && ::access(appFolder.c_str(), W_OK | X_OK) == 0)
        return (fs::path(appFolder) / "option.txt").string();
    return (fs::path(configHome) / "wubi-tutor" / "option.txt").string();
}

} // namespace wubi
