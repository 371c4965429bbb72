// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/MessageSink.h"
#include "base/WubiVersion.h"

#include <optional>
#include <string>
#include <string_view>

namespace wubi {

// Reads and writes option.txt, the one persistent setting: the Wubi edition.
// The file holds one line, "1" for V98 or "0" for V86; further lines are ignored.
// The file is opened and closed within each call.
//
// A copy of the program in a folder the learner may not write keeps the
// learner's file elsewhere (chooseSettingsPath); the application folder's own
// option.txt is then given as `fallbackPath` and is read as long as the
// learner's file does not exist. Writes always go to `path`.
class SettingsFile {
public:
    // A first line longer than this reads as V86 whatever it holds.
    static constexpr std::size_t kFirstLineLimit = 4096;

    explicit SettingsFile(std::string path, std::string fallbackPath = {})
        : path_(std::move(path)), fallbackPath_(std::move(fallbackPath)) {}

    const std::string &path() const { return path_; }
    const std::string &fallbackPath() const { return fallbackPath_; }

    // The edition in the file (in the fallback file while the file does not
    // exist). A missing, unreadable or empty file, one that is no regular file,
    // or a first line that is not a number or is longer than kFirstLineLimit
    // bytes, reads as V86.
    WubiVersion read() const;

    // Replaces the file with one line, "1" or "0", ended by CR LF. The new content
    // goes to a temporary file beside it that is then renamed over the old one, so
    // a failed write leaves the previous file as it was. A missing folder is
    // created first. Returns nothing on success,
    // otherwise a message for the learner saying what could not be written.
    std::optional<std::string> write(WubiVersion edition) const;

    // write(), showing the failure message, if any, through `messages`.
    // Returns whether the file was written.
    bool write(WubiVersion edition, MessageSink &messages) const;

private:
    std::string path_;
    std::string fallbackPath_;
};

// The edition a first line stands for: the line as a decimal number (blanks around
// it allowed, a fraction allowed) equal to 1 means V98; anything else means V86.
WubiVersion parseEditionLine(std::string_view line);

} // namespace wubi
