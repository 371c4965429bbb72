// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/MessageSink.h"

#include <optional>
#include <string>

namespace wubi {

// The record's own settings file (recordSettingsPath): whether the learner
// lets the program keep a record. Kept apart from option.txt, whose one line
// other copies of the program read. Lines of "name=value"; "recording=off"
// switches recording off, anything else (a missing file too) leaves it on.
// The file is opened and closed within each call.
class RecordSettingsFile {
public:
    explicit RecordSettingsFile(std::string path) : path_(std::move(path)) {}

    const std::string &path() const { return path_; }

    bool recordingOn() const;
    // Replaces the file (a temporary file renamed over it, the folder made
    // when missing). Nothing on success, otherwise a message for the learner.
    std::optional<std::string> setRecordingOn(bool on) const;

private:
    std::string path_;
};

} // namespace wubi
