// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace wubi {

// How a session reads files. A file is named either by its name in the
// application folder ("co862.txt") or, for a file the learner chose, by its
// absolute path. Each call opens and closes the file; nothing is cached, so a
// file changed on disk is read as it is now. Tests read from memory.
class FileReader {
public:
    virtual ~FileReader() = default;

    // The file's text, decoded to UTF-8 (decodeText); nothing when it is
    // missing, unreadable, not a regular file or larger than a data file can be.
    virtual std::optional<std::string> readText(std::string_view file) = 0;
    // Only its start, enough for `maxChars` characters, decoded and cut there;
    // a huge file costs no more than a small one (readTextFileStart).
    virtual std::optional<std::string> readTextStart(std::string_view file,
                                                     std::size_t maxChars) = 0;
    // Its bytes as stored, for a file that may not be text.
    virtual std::optional<std::string> readBytes(std::string_view file) = 0;
    // Where the file is, as the desktop's document opener takes it.
    virtual std::string pathOf(std::string_view file) const = 0;
};

// The program's reader: the files of the application folder.
class AppFolderFiles final : public FileReader {
public:
    explicit AppFolderFiles(std::string folder) : folder_(std::move(folder)) {}

    std::optional<std::string> readText(std::string_view file) override;
    std::optional<std::string> readTextStart(std::string_view file, std::size_t maxChars) override;
    std::optional<std::string> readBytes(std::string_view file) override;
    std::string pathOf(std::string_view file) const override;

private:
    std::string folder_;
};

} // namespace wubi
