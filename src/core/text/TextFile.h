// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace wubi {

// Decodes a data file's bytes to UTF-8: as UTF-8 when they are valid UTF-8
// (with or without a byte-order mark), as GBK otherwise. A leading byte-order
// mark is dropped and always means UTF-8. Bytes that decode to nothing become
// U+FFFD, one per byte; decoding never stops early.
std::string decodeText(std::string_view bytes);

// Decodes GBK (read as GB18030, its superset) to UTF-8; bytes that decode to
// nothing become U+FFFD, one per byte.
std::string decodeGbk(std::string_view bytes);

// No data file of the program comes near this; a larger file is damage, and
// reading it whole would stall the window that asked for it.
inline constexpr std::size_t kDataFileLimit = 16u << 20;

// The first `maxBytes` bytes of a regular file. It is opened without blocking,
// so a folder, a FIFO or a device gives nothing at once, as does a missing or
// unreadable file.
std::optional<std::string> readFileStart(const std::string &path, std::size_t maxBytes);

// A whole regular file's bytes; nothing when it is missing, unreadable, not a
// regular file or larger than `maxBytes`.
std::optional<std::string> readFileBytes(const std::string &path,
                                         std::size_t maxBytes = kDataFileLimit);

// Reads and decodes a whole file as readFileBytes does; nothing when that gives nothing.
std::optional<std::string> readTextFile(const std::string &path);

// Reads only the start of a file the learner chose, enough bytes for
// `maxChars` characters, and decodes them as decodeText does; the text is cut
// after `maxChars` code points. The file may be anything: only a regular file
// is read, and it is opened without blocking, so a folder, a FIFO or a device
// gives nothing at once, as does a missing or unreadable file. A huge file
// costs no more than a small one.
std::optional<std::string> readTextFileStart(const std::string &path, std::size_t maxChars);

// Replaces the file at `path` with `content`: written to a temporary file
// beside it, synced, then renamed over it, so a failed write leaves the old
// file whole. A missing folder is created first; a link stays a link (the
// linked file is replaced). New files take the umask. Returns 0, or the error
// number of the step that failed (no temporary file is left behind).
int replaceFile(const std::string &path, std::string_view content);

} // namespace wubi
