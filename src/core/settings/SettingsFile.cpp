#include "settings/SettingsFile.h"

#include "base/SystemError.h"
#include "text/TextFile.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace wubi {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::optional<double> toNumber(std::string_view text) {
    text = trim(text);
    // from_chars does not take a plus sign, but the ordinary conversion of text does.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string folderOf(const std::string &path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A name no other writer picks at the same moment; O_EXCL settles the rest.
std::string uniqueSuffix() {
    static std::atomic<unsigned> counter{0};
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    return std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
           std::to_string(static_cast<unsigned long long>(now) % 1000000007ULL);
}

std::string failure(const std::string &path, int error) {
    return "无法保存设置文件 " + path + "：" + systemErrorText(error) + "。";
}

} // namespace

WubiVersion parseEditionLine(std::string_view line) {
    // Editors that save UTF-8 may put a byte-order mark in front of the number.
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    if (line.substr(0, bom.size()) == bom)
        line.remove_prefix(bom.size());
    const auto number = toNumber(line);
    return number && *number == 1.0 ? WubiVersion::V98 : WubiVersion::V86;
}

WubiVersion SettingsFile::read() const {
    // Until the learner's own copy exists, the one shipped in the application
    // folder holds the choice.
    std::error_code ec;
    const bool own = fallbackPath_.empty() || std::filesystem::exists(path_, ec) || ec;
    // Only the start is read: the file may be anything the learner put there,
    // a FIFO or a huge file among them, and the window waits for this.
    const auto start = readFileStart(own ? path_ : fallbackPath_, kFirstLineLimit + 1);
    if (!start)
        return WubiVersion::V86;
    const auto end = start->find('\n');
    // A first line longer than any number a person writes is no edition.
    if (end == std::string::npos && start->size() > kFirstLineLimit)
        return WubiVersion::V86;
    const std::string_view line = std::string_view(*start).substr(0, end);
    return parseEditionLine(line);
}

std::optional<std::string> SettingsFile::write(WubiVersion edition) const {
    // A settings file that is a link to a file kept elsewhere stays a link.
    std::error_code ec;
    const std::string target = std::filesystem::is_symlink(path_, ec)
                                   ? std::filesystem::weakly_canonical(path_, ec).string()
                                   : path_;
    const std::string folder = folderOf(target);
    // The user's configuration folder may not exist yet on a fresh account.
    std::filesystem::create_directories(folder, ec);
    // Mode 0666 under the umask, like any new file. The umask is left alone:
    // changing it, even briefly, races with other threads creating files.
    std::string temp;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temp = folder + "/.option.txt." + uniqueSuffix();
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return failure(path_, errno);
    const char *content = edition == WubiVersion::V98 ? "1\r\n" : "0\r\n";
    const auto length = static_cast<ssize_t>(std::strlen(content));
    int error = 0;
    const ssize_t written = ::write(fd, content, static_cast<std::size_t>(length));
    if (written != length)
        error = written < 0 ? errno : EIO;
    // The data must be on disk before the rename makes it the settings file;
    // file systems that cannot sync at all are taken as they are.
    if (!error && ::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP)
        error = errno;
    if (::close(fd) != 0 && !error)
        error = errno;
    if (!error && std::rename(temp.c_str(), target.c_str()) != 0)
        error = errno;
    if (error) {
        std::remove(temp.c_str());
        return failure(path_, error);
    }
    return std::nullopt;
}

bool SettingsFile::write(WubiVersion edition, MessageSink &messages) const {
    const auto error = write(edition);
    if (error)
        messages.showMessage(*error);
    return !error;
}

} // namespace wubi
