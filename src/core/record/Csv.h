// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace wubi {

// Appends one CSV field (RFC 4180): quoted when it holds a comma, a quote or a
// line break, with its quotes doubled; a comma first unless it starts the line.
inline void appendCsvField(std::string &line, std::string_view field, bool first) {
    if (!first)
        line += ',';
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        line += field;
        return;
    }
    line += '"';
    for (const char c : field) {
        if (c == '"')
            line += '"';
        line += c;
    }
    line += '"';
}

} // namespace wubi
