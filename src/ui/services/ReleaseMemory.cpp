#include "ui/services/ReleaseMemory.h"

#include <QPixmapCache>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/mman.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace wubi {

namespace {

bool isFontFile(const std::string &path) {
    const auto dot = path.rfind('.');
    if (dot == std::string::npos)
        return false;
    std::string suffix = path.substr(dot + 1);
    for (char &c : suffix)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return suffix == "ttf" || suffix == "ttc" || suffix == "otf" || suffix == "otc" ||
           suffix == "pfb";
}

// Read-only mappings only: their pages are the file's, so dropping them loses
// nothing.
void releaseFontFilePages() {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        std::istringstream fields(line);
        std::string range, perms, offset, device, inode, path;
        fields >> range >> perms >> offset >> device >> inode;
        std::getline(fields >> std::ws, path);
        if (perms.size() < 2 || perms[0] != 'r' || perms[1] != '-' || !isFontFile(path))
            continue;
        const auto dash = range.find('-');
        if (dash == std::string::npos)
            continue;
        const std::uintptr_t start = std::stoull(range.substr(0, dash), nullptr, 16);
        const std::uintptr_t end = std::stoull(range.substr(dash + 1), nullptr, 16);
        madvise(reinterpret_cast<void *>(start), end - start, MADV_DONTNEED);
    }
}

} // namespace

void boundQtCaches() {
    // The style caches the bevels it draws under keys that hold the palette's
    // identity, and every new window's controls get palettes of their own: with
    // Qt's default limit of 10 MB, each window opened added its pictures until
    // the cache was full. A megabyte holds what the open windows draw.
    QPixmapCache::setCacheLimit(1024);
}

void releaseIdleMemory() {
    releaseFontFilePages();
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void releaseClosedWindowMemory() {
    QPixmapCache::clear();
    releaseIdleMemory();
}

} // namespace wubi
