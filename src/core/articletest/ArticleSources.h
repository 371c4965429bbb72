// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "session/FileReader.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace wubi {

// The article labels Label22 to Label26, in the order of the load step's
// random choice (the four fixed articles) followed by the learner's own file.
enum class ArticleSource { HongLou, Fox, Random, Girlfriend, OwnFile };

inline constexpr int kArticleSourceCount = 5;
inline constexpr int kFixedArticleCount = 4;

inline constexpr int articleIndex(ArticleSource source) {
    return static_cast<int>(source);
}

// The fixed article's file in the application folder ("hl.txt" ...); empty for
// the own file.
std::string_view articleFileName(ArticleSource source);
// The label's caption ("红楼梦" ... "自　选").
std::string_view articleCaption(ArticleSource source);

// Positions on a page are 16-bit, so pages 1 to 327 (PageIndex 0 to 326) are
// all that can be shown: no more of an article is ever read.
inline constexpr int kLastPageIndex = 326;
inline constexpr std::size_t kArticleCharLimit = (kLastPageIndex + 1) * 100;

// A chosen file's text as the learner types it: printable ASCII becomes its
// full-width form (U+FF01 to U+FF5E), the space the ideographic space U+3000;
// everything else, line breaks included, stays.
std::u32string toFullWidth(std::u32string_view text);

// Reads the start of an article file (a data file's name or the learner's
// file's path), as much as the pages can show, decoded (UTF-8 when valid, GBK
// otherwise). Nothing for a missing or unreadable file, a folder, a FIFO or a
// device, or one whose start holds nothing but NUL bytes; other NULs show as
// U+FFFD. Never blocks, whatever the file's size.
std::optional<std::string> readArticle(FileReader &files, std::string_view file);

} // namespace wubi
