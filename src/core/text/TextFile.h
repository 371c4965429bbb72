#pragma once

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

// A whole file's bytes; nothing when it is missing or unreadable.
std::optional<std::string> readFileBytes(const std::string &path);

// Reads and decodes a whole file; nothing when it is missing or unreadable.
std::optional<std::string> readTextFile(const std::string &path);

// Reads only the start of a file the learner chose, enough bytes for
// `maxChars` characters, and decodes them as decodeText does; the text is cut
// after `maxChars` code points. The file may be anything: only a regular file
// is read, and it is opened without blocking, so a folder, a FIFO or a device
// gives nothing at once, as does a missing or unreadable file. A huge file
// costs no more than a small one.
std::optional<std::string> readTextFileStart(const std::string &path, std::size_t maxChars);

} // namespace wubi
