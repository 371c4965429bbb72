// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/services/ReleaseMemory.h"

#include <QCoreApplication>
#include <QPixmapCache>
#include <QTimer>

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
    // Off: the styles cache the bevels and icons they draw under string keys
    // that hold the palette's or the picture's identity, and each new window's
    // controls get palettes of their own, so every window opened added entries
    // that never hit again. Qt 6.4 also keeps each string key after its
    // picture is dropped (only a failed insertion forgets the key), so even a
    // small cache grew by a few kilobytes for each window opened. Drawing a
    // bevel again costs microseconds.
    QPixmapCache::setCacheLimit(0);
}

void releaseIdleMemory() {
    releaseFontFilePages();
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void releaseIdleMemorySoon() {
    // Long enough for the next window's first paint, even on a busy machine.
    constexpr int kAfterMs = 300;
    static bool pending = false;
    if (pending)
        return;
    pending = true;
    QTimer::singleShot(kAfterMs, QCoreApplication::instance(), [] {
        pending = false;
        releaseIdleMemory();
    });
}

} // namespace wubi
