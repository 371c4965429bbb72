// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/RecordSettings.h"

#include "base/SystemError.h"
#include "text/TextFile.h"

#include <string_view>

namespace wubi {

namespace {

// A settings file of a few lines; anything longer is not one.
constexpr std::size_t kReadLimit = 4096;

// Strips spaces, tabs and carriage returns at both ends, so lines saved with CRLF still match. A
// line of only blanks becomes empty.
std::string_view trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

} // namespace

// Reads at most kReadLimit bytes. Without text from readFileStart, recording stays on. Each
// "recording" line overrides the earlier ones, and only a value of exactly "off" switches
// recording off: "recording = off\r" gives off, while "recording=OFF" gives on.
bool RecordSettingsFile::recordingOn() const {
    const auto text = readFileStart(path_, kReadLimit);
    if (!text)
        return true;
    std::string_view rest = *text;
    bool on = true;
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        const std::string_view line = trimmed(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        const auto equals = line.find('=');
        if (equals != std::string_view::npos && trimmed(line.substr(0, equals)) == "recording")
            on = trimmed(line.substr(equals + 1)) != "off";
    }
    return on;
}

// Writes a single line, so any other lines in the file are lost. A failure returns a
// learner-facing message with the path and the system error text.
std::optional<std::string> RecordSettingsFile::setRecordingOn(bool on) const {
    const int error = replaceFile(path_, on ? "recording=on\n" : "recording=off\n");
    if (error)
        return "无法保存学习记录的设置 " + path_ + "：" + systemErrorText(error) + "。";
    return std::nullopt;
}

} // namespace wubi
