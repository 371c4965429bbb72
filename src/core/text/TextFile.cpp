// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/TextFile.h"

#include "text/Utf8.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <iconv.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <type_traits>
#include <unistd.h>

namespace wubi {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

struct IconvCloser {
    void operator()(iconv_t cd) const { iconv_close(cd); }
};

} // namespace

std::string decodeGbk(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 3 / 2 + 16);
    // GB18030 is a superset of GBK, so it also reads the four-byte forms some
    // editors write when saving "GBK".
    iconv_t raw = iconv_open("UTF-8", "GB18030");
    if (raw == reinterpret_cast<iconv_t>(-1)) {
        // Without the converter only ASCII is readable.
        for (char ch : bytes) {
            if (static_cast<unsigned char>(ch) < 0x80)
                out.push_back(ch);
            else
                out += kReplacement;
        }
        return out;
    }
    std::unique_ptr<std::remove_pointer_t<iconv_t>, IconvCloser> cd(raw);

    char buffer[4096];
    auto *in = const_cast<char *>(bytes.data());
    std::size_t inLeft = bytes.size();
    while (inLeft > 0) {
        char *outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t rc = iconv(cd.get(), &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
        if (rc != static_cast<std::size_t>(-1))
            continue;
        if (errno == E2BIG)
            continue;
        // EILSEQ or a sequence cut off at the end: one replacement per bad
        // byte, so the bytes after it (often ASCII) are still read.
        out += kReplacement;
        ++in;
        --inLeft;
        iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
    }
    return out;
}

namespace {

// The bytes of an incomplete UTF-8 sequence at the end of a cut read, so a
// valid UTF-8 file is not taken for GBK because the read stopped inside a
// character.
std::size_t incompleteUtf8Tail(std::string_view s) {
    for (std::size_t back = 1; back <= 3 && back <= s.size(); ++back) {
        const auto b = static_cast<unsigned char>(s[s.size() - back]);
        if ((b & 0xC0) == 0x80)
            continue;
        const std::size_t length = (b & 0xE0) == 0xC0   ? 2
                                   : (b & 0xF0) == 0xE0 ? 3
                                   : (b & 0xF8) == 0xF0 ? 4
                                                        : 1;
        return length > back ? back : 0;
    }
    return 0;
}

// The first `maxChars` code points of UTF-8 text.
std::string firstChars(std::string text, std::size_t maxChars) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            continue;
        if (count == maxChars) {
            text.resize(i);
            break;
        }
        ++count;
    }
    return text;
}

struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
};

} // namespace

std::string decodeText(std::string_view bytes) {
    // A byte-order mark says UTF-8 outright: a damaged sequence in such a file
    // is replaced rather than the whole file being misread as GBK.
    if (bytes.substr(0, kBom.size()) == kBom)
        return utf8::encode(utf8::decode(bytes.substr(kBom.size())));
    // The check is strict, so a GBK file whose bytes happen to pass a loose
    // one (an encoded surrogate, an overlong form) is still read as GBK.
    if (utf8::isValid(bytes))
        return std::string(bytes);
    return decodeGbk(bytes);
}

std::optional<std::string> readFileStart(const std::string &path, std::size_t maxBytes) {
    // O_NONBLOCK: opening a FIFO for reading must not wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    const FdCloser closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    std::string bytes;
    bytes.reserve(std::min(static_cast<std::size_t>(info.st_size), maxBytes));
    char buffer[65536];
    while (bytes.size() < maxBytes) {
        const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, maxBytes - bytes.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

std::optional<std::string> readFileBytes(const std::string &path, std::size_t maxBytes) {
    // One byte past the limit tells a file at the limit from a larger one.
    auto bytes = readFileStart(path, maxBytes == SIZE_MAX ? maxBytes : maxBytes + 1);
    if (!bytes || bytes->size() > maxBytes)
        return std::nullopt;
    return bytes;
}

std::optional<std::string> readTextFile(const std::string &path) {
    auto bytes = readFileBytes(path);
    if (!bytes)
        return std::nullopt;
    return decodeText(*bytes);
}

std::optional<std::string> readTextFileStart(const std::string &path, std::size_t maxChars) {
    // A character takes at most four bytes in UTF-8 and in GB18030, and an
    // undecodable byte becomes one character, so this many bytes always hold
    // the first maxChars characters (the slack covers a byte-order mark).
    const std::size_t limit = maxChars * 4 + 4;
    auto bytes = readFileStart(path, limit);
    if (!bytes)
        return std::nullopt;
    if (bytes->size() == limit)
        bytes->resize(limit - incompleteUtf8Tail(*bytes));
    return firstChars(decodeText(*bytes), maxChars);
}

namespace {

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

} // namespace

int replaceFile(const std::string &path, std::string_view content) {
    std::error_code ec;
    const std::string target = std::filesystem::is_symlink(path, ec)
                                   ? std::filesystem::weakly_canonical(path, ec).string()
                                   : path;
    const std::string folder = folderOf(target);
    // The user's configuration folder may not exist yet on a fresh account.
    std::filesystem::create_directories(folder, ec);
    const std::string name = target.substr(target.find_last_of('/') + 1);
    // Mode 0666 under the umask, like any new file. The umask is left alone:
    // changing it, even briefly, races with other threads creating files.
    std::string temp;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temp = folder + "/." + name + "." + uniqueSuffix();
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return errno;
    int error = 0;
    const ssize_t written = ::write(fd, content.data(), content.size());
    if (written != static_cast<ssize_t>(content.size()))
        error = written < 0 ? errno : EIO;
    // The data must be on disk before the rename makes it the file; file
    // systems that cannot sync at all are taken as they are.
    if (!error && ::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP)
        error = errno;
    if (::close(fd) != 0 && !error)
        error = errno;
    if (!error && std::rename(temp.c_str(), target.c_str()) != 0)
        error = errno;
    if (error)
        std::remove(temp.c_str());
    return error;
}

} // namespace wubi
