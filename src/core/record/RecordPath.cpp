#include "record/RecordPath.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace wubi {

namespace {

bool isAbsolute(const char *path) {
    return path != nullptr && path[0] == '/';
}

std::string homeFromPasswordDatabase() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd *found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr || !isAbsolute(found->pw_dir))
        return {};
    return found->pw_dir;
}

} // namespace

std::string recordFilePath(const char *xdgDataHome, const char *home) {
    std::string dataHome;
    if (isAbsolute(xdgDataHome))
        dataHome = xdgDataHome;
    else if (isAbsolute(home))
        dataHome = std::string(home) + "/.local/share";
    else
        return {};
    while (dataHome.size() > 1 && dataHome.back() == '/')
        dataHome.pop_back();
    return dataHome + (dataHome == "/" ? "" : "/") + "wubi-tutor/record.sqlite3";
}

std::string recordFilePathFromEnvironment() {
    const char *home = std::getenv("HOME");
    std::string fallback;
    if (!isAbsolute(home)) {
        fallback = homeFromPasswordDatabase();
        home = fallback.empty() ? nullptr : fallback.c_str();
    }
    return recordFilePath(std::getenv("XDG_DATA_HOME"), home);
}

} // namespace wubi
