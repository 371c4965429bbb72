// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace wubi {

// The edition's code-hint table (iden86.txt / iden98.txt) as text. No record
// structure is imposed: a hint is the five characters that start at a
// character's first occurrence, so a table of "character + code padded to four"
// lines gives hints such as "工aaaa".
class CodeHintTable {
public:
    CodeHintTable() = default;
    // `text` is the table's decoded text (UTF-8). The first position of every
    // character is indexed once, so a lookup does not scan the table: at the
    // first lookup, or earlier by index().
    explicit CodeHintTable(std::string_view text);

    // Indexes the table now (a few milliseconds for an edition's table), so
    // that no lookup pays for it; later calls do nothing.
    void index() const;

    // LookUpCode: the characters from the first occurrence of `character` to
    // four after it, cut at the table's end; empty when it does not occur, and
    // for anything but a single character (an empty cell).
    std::string lookUp(std::string_view character) const;
    std::string lookUp(char32_t character) const;

    bool empty() const { return utf8_.empty() && text_.empty(); }

    static constexpr std::size_t kHintLength = 5;

private:
    static constexpr std::uint32_t kNowhere = UINT32_MAX;

    // The text as given until it is indexed, then decoded with its index.
    mutable std::string utf8_;
    mutable std::u32string text_;
    mutable std::array<std::uint32_t, 128> firstAscii_ = [] {
        std::array<std::uint32_t, 128> none{};
        none.fill(kNowhere);
        return none;
    }();
    mutable std::unordered_map<char32_t, std::uint32_t> firstPosition_;
};

} // namespace wubi
