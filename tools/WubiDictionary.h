// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Readers of the Wubi dictionaries the generators start from, and the code
// choices they share: a Rime dictionary (text TAB code TAB weight after a YAML
// header) and a plain table (character TAB code, the table's order deciding).

#include "text/Utf8.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wubi::tools {

struct Code {
    std::string keys;
    long long weight;  // higher is more frequent
    std::size_t order; // place in the source, the last tie-break
};

struct Dictionary {
    std::map<char32_t, std::vector<Code>> codes;
    std::vector<char32_t> characters; // in order of first appearance
    std::size_t rows = 0;
};

inline bool isWubiCode(std::string_view s) {
    return !s.empty() && s.size() <= 4 &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= 'a' && c <= 'y'; });
}

inline std::vector<std::string_view> splitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    for (;;) {
        const auto tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos)
            return fields;
        line.remove_prefix(tab + 1);
    }
}

inline void add(Dictionary &dict, std::string_view text, std::string_view keys, long long weight) {
    const std::u32string chars = wubi::utf8::decode(text);
    if (chars.size() != 1 || chars[0] == U'\uFFFD' || !isWubiCode(keys))
        return;
    auto &list = dict.codes[chars[0]];
    if (list.empty())
        dict.characters.push_back(chars[0]);
    list.push_back({std::string(keys), weight, dict.rows++});
}

// Rime dictionary: a YAML header closed by "...", then text TAB code TAB weight.
inline std::optional<Dictionary> readRime(const std::string &path) {
    std::ifstream in(path);
    if (!in)
        return std::nullopt;
    Dictionary dict;
    std::string line;
    bool body = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!body) {
            body = line == "...";
            continue;
        }
        if (line.empty() || line[0] == '#')
            continue;
        const auto fields = splitTabs(line);
        if (fields.size() < 2)
            continue;
        long long weight = 0;
        if (fields.size() >= 3)
            weight = std::atoll(std::string(fields[2]).c_str());
        add(dict, fields[0], fields[1], weight);
    }
    return dict;
}

// Character TAB code, no weights: the table's own order decides ties.
inline std::optional<Dictionary> readPairs(const std::string &path) {
    std::ifstream in(path);
    if (!in)
        return std::nullopt;
    Dictionary dict;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const auto fields = splitTabs(line);
        if (fields.size() >= 2)
            add(dict, fields[0], fields[1], 0);
    }
    return dict;
}

inline bool better(const Code &a, const Code &b) {
    return a.weight != b.weight ? a.weight > b.weight : a.order < b.order;
}

// The most frequent code of exactly `length` keys.
inline std::optional<std::string> codeOfLength(const Dictionary &dict, char32_t c, std::size_t length) {
    const auto it = dict.codes.find(c);
    if (it == dict.codes.end())
        return std::nullopt;
    const Code *best = nullptr;
    for (const Code &code : it->second)
        if (code.keys.size() == length && (!best || better(code, *best)))
            best = &code;
    return best ? std::optional(best->keys) : std::nullopt;
}

// The full code: the longest code (at most four keys), the most frequent of those.
inline std::optional<std::string> fullCode(const Dictionary &dict, char32_t c) {
    for (std::size_t length = 4; length >= 1; --length)
        if (auto code = codeOfLength(dict, c, length))
            return code;
    return std::nullopt;
}

} // namespace wubi::tools
