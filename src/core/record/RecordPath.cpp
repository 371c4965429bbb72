// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/RecordPath.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace wubi {

namespace {

bool isAbsolute(const char *path) {
    // A null pointer or a relative path counts as not absolute.
    return path != nullptr && path[0] == '/';
}

std::string homeFromPasswordDatabase() {
    // sysconf may give -1 when there is no set limit; 16384 bytes are used then.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd *found = nullptr;
    // A lookup error, no entry, or a home that is not absolute all give an empty string.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr || !isAbsolute(found->pw_dir))
        return {};
    return found->pw_dir;
}

// `file` below the XDG folder `xdg`, or below `home`/`belowHome` when `xdg` is
// unset, empty or relative; empty when neither is an absolute folder.
std::string xdgFile(const char *xdg, const char *home, const char *belowHome, const char *file) {
    std::string folder;
    if (isAbsolute(xdg))
        folder = xdg;
    else if (isAbsolute(home))
        folder = std::string(home) + belowHome;
    else
        return {};
    // Trailing slashes are trimmed but the root is kept. For example, "/data//" becomes
    // "/data/wubi-tutor/record.sqlite3", and "/" becomes "/wubi-tutor/record.sqlite3".
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder + (folder == "/" ? "" : "/") + file;
}

std::string homeFromEnvironment() {
    const char *home = std::getenv("HOME");
    // HOME wins when it is absolute; the password database is asked only when HOME is unset or
    // relative.
    return isAbsolute(home) ? std::string(home) : homeFromPasswordDatabase();
}

} // namespace

std::string recordFilePath(const char *xdgDataHome, const char *home) {
    return xdgFile(xdgDataHome, home, "/.local/share", "wubi-tutor/record.sqlite3");
}

std::string recordFilePathFromEnvironment() {
    const std::string home = homeFromEnvironment();
    // An empty home is passed as null, so xdgFile treats it as unset rather than as a relative
    // path.
    return recordFilePath(std::getenv("XDG_DATA_HOME"), home.empty() ? nullptr : home.c_str());
}

std::string recordSettingsPath(const char *xdgConfigHome, const char *home) {
    return xdgFile(xdgConfigHome, home, "/.config", "wubi-tutor/record.conf");
}

std::string recordSettingsPathFromEnvironment() {
    const std::string home = homeFromEnvironment();
    return recordSettingsPath(std::getenv("XDG_CONFIG_HOME"),
                              home.empty() ? nullptr : home.c_str());
}

} // namespace wubi
