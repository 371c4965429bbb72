// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wubi {

// The codes of one character in one edition.
struct CharacterCodes {
    std::string full;                    // the longest code, the one the hint files give
    std::vector<std::string> shortCodes; // shorter codes, one per length, shortest first
    std::vector<std::string> otherCodes; // codes of other forms that also type it, in key order
};

// One edition's code table, as the code lookup reads it (lookup86.txt,
// lookup98.txt). Each line is a code of one to four keys a to y, a TAB, and the
// characters that code types in candidate order; a '*' before a character says
// the code is not that character's own code of its length but another form's.
// Lines that do not fit are skipped and counted, so damaged bytes cost only
// their own lines. Every query is an index lookup: the table is never scanned.
class CodeTable {
public:
    CodeTable() = default;
    explicit CodeTable(std::string_view text);

    bool empty() const { return characters_.empty(); }
    std::size_t characterCount() const { return characters_.size(); }
    std::size_t codeCount() const { return codes_.size(); }
    std::size_t skippedLines() const { return skippedLines_; }

    // Nothing when the table does not hold the character.
    std::optional<CharacterCodes> codesOf(char32_t character) const;
    // The full code alone, for phrase codes; empty when the table does not hold it.
    std::string fullCodeOf(char32_t character) const;
    // Every character `keys` types, in candidate order; empty when none does.
    std::u32string_view candidates(std::string_view keys) const;

private:
    struct CodeEntry {
        std::uint32_t key; // packed keys, see CodeTable.cpp
        std::uint32_t first;
        std::uint32_t count;
    };
    struct CharacterEntry {
        char32_t character;
        std::uint32_t byLength[4]; // the own code of each length, 0 when none
        std::uint32_t firstOther;  // range in others_
        std::uint32_t otherCount;
    };

    const CharacterEntry *find(char32_t character) const;

    std::u32string candidates_;              // every code's characters, one run per code
    std::vector<CodeEntry> codes_;           // sorted by key
    std::vector<CharacterEntry> characters_; // sorted by character
    std::vector<std::uint32_t> others_;      // other forms' codes, by character
    std::size_t skippedLines_ = 0;
};

} // namespace wubi
