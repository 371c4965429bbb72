// SPDX-License-Identifier: GPL-3.0-or-later
#include "articletest/ArticleSources.h"

#include "text/TextFile.h"

#include <array>

namespace wubi {

namespace {

struct SourceInfo {
    std::string_view fileName;
    std::string_view caption;
};

constexpr std::array<SourceInfo, kArticleSourceCount> kSources = {{
    {"hl.txt", "红楼梦"},
    {"fox.txt", "飞狐传"},
    {"star.txt", "随　机"},
    {"nb.txt", "女朋友"},
    {"", "自　选"},
}};

} // namespace

std::string_view articleFileName(ArticleSource source) {
    return kSources[articleIndex(source)].fileName;
}

std::string_view articleCaption(ArticleSource source) {
    return kSources[articleIndex(source)].caption;
}

std::u32string toFullWidth(std::u32string_view text) {
    std::u32string out(text);
    for (char32_t &c : out) {
        if (c == U' ')
            c = U'\u3000';
        else if (c >= 0x21 && c <= 0x7E)
            c += 0xFEE0;
    }
    return out;
}

std::optional<std::string> readArticle(FileReader &files, std::string_view file) {
    auto text = files.readTextStart(file, kArticleCharLimit);
    if (!text || text->empty())
        return text;
    // Nothing but zeros (a damaged disk, an empty sparse file) is no text at all.
    if (text->find_first_not_of('\0') == std::string::npos)
        return std::nullopt;
    // No text editor writes a NUL either: shown as U+FFFD like any other byte
    // that is no text, so a cell never looks empty while holding something.
    std::string shown;
    shown.reserve(text->size());
    for (char c : *text) {
        if (c == '\0')
            shown += "\xEF\xBF\xBD";
        else
            shown += c;
    }
    return shown;
}

} // namespace wubi
