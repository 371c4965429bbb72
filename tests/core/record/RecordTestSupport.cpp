// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordTestSupport.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>

namespace wubi::testing {

namespace {

// True only when the whole text goes out in one write; a file that cannot be opened, or a short
// write, gives false. A /proc map file such as uid_map takes its line in a single write.
bool writeProcFile(const char *path, const std::string &text) {
    const int fd = ::open(path, O_WRONLY);
    if (fd < 0)
        return false;
    const bool done = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return done;
}

} // namespace

bool privateMounts() {
    // Where the process may not unshare the mount namespace by itself, a new user namespace in
    // which it is root gives it that right.
    if (::unshare(CLONE_NEWNS) != 0) {
        // Not privileged: a user namespace in which this user is root.
        const uid_t uid = ::getuid();
        const gid_t gid = ::getgid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return false;
        // An unprivileged process has to deny setgroups before the kernel lets it write gid_map.
        writeProcFile("/proc/self/setgroups", "deny");
        // Each map line maps id 0 inside to the caller's own id outside, one id long: for uid 1000
        // the line is "0 1000 1".
        if (!writeProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !writeProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return false;
    }
    // Marks every mount private, recursively, so later mounts in this namespace do not reach the
    // machine's.
    return ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

bool mountTmpfs(const std::string &folder, std::size_t bytes) {
    fs::create_directories(folder);
    const std::string options = "size=" + std::to_string(bytes);
    // The size goes in as a mount option: 65536 bytes gives "size=65536".
    return ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

bool remountReadOnly(const std::string &folder) {
    return ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

} // namespace wubi::testing
