#include "articletest/CodeHintTable.h"

#include "text/Utf8.h"

namespace wubi {

CodeHintTable::CodeHintTable(std::string_view text) : text_(utf8::decode(text)) {
    firstPosition_.reserve(text_.size() / 4);
    for (std::size_t i = 0; i < text_.size(); ++i)
        firstPosition_.try_emplace(text_[i], static_cast<std::uint32_t>(i));
}

std::string CodeHintTable::lookUp(std::string_view character) const {
    const std::u32string c = utf8::decode(character);
    return c.size() == 1 ? lookUp(c[0]) : std::string();
}

std::string CodeHintTable::lookUp(char32_t character) const {
    const auto it = firstPosition_.find(character);
    if (it == firstPosition_.end())
        return {};
    return utf8::encode(std::u32string_view(text_).substr(it->second, kHintLength));
}

} // namespace wubi
