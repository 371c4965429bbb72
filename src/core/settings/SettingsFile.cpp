// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SettingsFile.h"

#include "base/SystemError.h"
#include "text/TextFile.h"

#include <charconv>
#include <filesystem>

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
    const int error = replaceFile(path_, edition == WubiVersion::V98 ? "1\r\n" : "0\r\n");
    if (error)
        return failure(path_, error);
    return std::nullopt;
}

bool SettingsFile::write(WubiVersion edition, MessageSink &messages) const {
    const auto error = write(edition);
    if (error)
        messages.showMessage(*error);
    return !error;
}

} // namespace wubi
