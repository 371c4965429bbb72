// SPDX-License-Identifier: GPL-3.0-or-later
#include "fingering/FingeringText.h"

namespace wubi {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Drops spaces, tabs and CRs from both ends, so a CR LF line loses its CR here and a line of
// blanks only becomes empty.
std::string_view trimmed(std::string_view line) {
    while (!line.empty() && isBlank(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && isBlank(line.back()))
        line.remove_suffix(1);
    return line;
}

} // namespace

std::string joinFingeringText(std::string_view fileText) {
    std::string paragraph;
    paragraph.reserve(fileText.size());
    while (!fileText.empty()) {
        const std::size_t end = fileText.find('\n');
        const std::string_view line = trimmed(fileText.substr(0, end));
        // With no LF left, end is npos and the whole rest is consumed, so the last line needs no
        // trailing newline; end + 1 also skips the LF itself.
        fileText.remove_prefix(end == std::string_view::npos ? fileText.size() : end + 1);
        if (line.empty())
            continue;
        // The space goes only between kept lines, so "a\n\n b \n" gives "a b", with no leading or
        // trailing space.
        if (!paragraph.empty())
            paragraph += ' ';
        paragraph += line;
    }
    return paragraph;
}

} // namespace wubi
