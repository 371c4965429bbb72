// SPDX-License-Identifier: GPL-3.0-or-later
#include "articletest/CodeHintTable.h"

#include "text/Utf8.h"

namespace wubi {

CodeHintTable::CodeHintTable(std::string_view text) : utf8_(text) {}

void CodeHintTable::index() const {
    if (utf8_.empty())
        return;
    text_ = utf8::decode(utf8_);
    utf8_ = std::string();
    // Most of a table is codes and line breaks: their first positions go in a
    // small array, and only the other characters are hashed.
    firstPosition_.reserve(text_.size() / 8);
    for (std::size_t i = 0; i < text_.size(); ++i) {
        const char32_t c = text_[i];
        const auto at = static_cast<std::uint32_t>(i);
        if (c < firstAscii_.size()) {
            if (firstAscii_[c] == kNowhere)
                firstAscii_[c] = at;
        } else {
            firstPosition_.try_emplace(c, at);
        }
    }
}

std::string CodeHintTable::lookUp(std::string_view character) const {
    const std::u32string c = utf8::decode(character);
    return c.size() == 1 ? lookUp(c[0]) : std::string();
}

std::string CodeHintTable::lookUp(char32_t character) const {
    index();
    std::uint32_t at = kNowhere;
    if (character < firstAscii_.size()) {
        at = firstAscii_[character];
    } else if (const auto it = firstPosition_.find(character); it != firstPosition_.end()) {
        at = it->second;
    }
    if (at == kNowhere)
        return {};
    return utf8::encode(std::u32string_view(text_).substr(at, kHintLength));
}

} // namespace wubi
