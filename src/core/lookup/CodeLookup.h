// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The code lookup: for a line of text, the 86 and 98 codes of each character
// side by side, the code of each phrase in it, and the characters that share
// each code. Also the codes the missed-characters book shows for an entry.

#include "base/WubiVersion.h"
#include "lookup/CodeTable.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wubi {

// A code and every character it types, in candidate order. For a character's
// own code the character is among them; its place there is the candidate
// number to choose.
struct KeyedCode {
    std::string keys;
    std::u32string candidates;
};

// One character's codes in one edition.
struct EditionCodes {
    KeyedCode full;
    std::vector<KeyedCode> shortCodes; // level 1 to 3 where they exist; level = keys.size()
    std::vector<KeyedCode> otherCodes; // codes of other forms that also type it
};

struct CharacterLookup {
    char32_t character = 0;
    // A Chinese character, looked up in both tables; letters, digits,
    // punctuation and spaces are not, and part phrases.
    bool han = false;
    std::optional<EditionCodes> v86, v98; // nothing when that table does not hold it

    const std::optional<EditionCodes> &in(WubiVersion edition) const {
        return edition == WubiVersion::V98 ? v98 : v86;
    }
};

// A run of two or more Chinese characters, coded by the phrase rules.
struct PhraseLookup {
    std::size_t first = 0;  // index of its first character in LineLookup::characters
    std::size_t length = 0; // in characters
    // Nothing when one of its characters has no code in that edition. The
    // candidates are the single characters that share the code.
    std::optional<KeyedCode> v86, v98;

    const std::optional<KeyedCode> &in(WubiVersion edition) const {
        return edition == WubiVersion::V98 ? v98 : v86;
    }
};

struct LineLookup {
    std::vector<CharacterLookup> characters; // one per code point, in order
    std::vector<PhraseLookup> phrases;       // in order
    bool cut = false;                        // the line was longer than kLookupLineLimit
};

// What the missed-characters book shows beside an entry.
struct BookCodes {
    std::string code;                    // full code, or a phrase's code; empty when unknown
    std::vector<std::string> shortCodes; // a character's short codes, shortest first
    // The radicals of the code where the program knows them (the phrase
    // lesson's hints); empty otherwise: the program has no table that splits a
    // character into radicals.
    std::string_view radicals;
};

// A line is looked up to this many characters; the rest is left off.
inline constexpr std::size_t kLookupLineLimit = 200;

// Whether a code point is a CJK ideograph (the unified blocks, their
// extensions and the compatibility ideographs, and 〇).
bool isHanCharacter(char32_t c);

// The radicals of a phrase's code from the phrase lesson's hints, or empty.
std::string_view knownRadicals(std::string_view text);

// Holds both editions' tables. Each is read from the application folder on its
// first use, never before, and kept: later queries are index lookups only.
class CodeLookup {
public:
    explicit CodeLookup(std::string appFolder);
    // Tables given directly, as tests and benchmarks do.
    CodeLookup(CodeTable table86, CodeTable table98);

    LineLookup lookUp(std::string_view line);

    // A character's codes in one edition; nothing when that table lacks it.
    std::optional<CharacterCodes> codesOf(WubiVersion edition, char32_t character);
    // A phrase's code by the phrase rules; nothing when a character lacks a
    // code or the text is not two or more characters.
    std::optional<std::string> phraseCodeOf(WubiVersion edition, std::string_view phrase);
    // The book's codes for a character or a phrase.
    BookCodes bookCodes(WubiVersion edition, std::string_view text);

    // False when the edition's table file is missing, unreadable or holds no
    // code (loading it first if it was not yet), so the window can say which.
    bool available(WubiVersion edition);
    static std::string_view tableFile(WubiVersion edition);

private:
    struct Slot {
        bool tried = false;
        CodeTable table;
    };

    const CodeTable &table(WubiVersion edition);
    EditionCodes editionCodes(const CodeTable &table, const CharacterCodes &codes) const;
    std::optional<KeyedCode> phraseCode(const CodeTable &table,
                                        std::u32string_view characters) const;

    std::string appFolder_;
    Slot slots_[2];
};

} // namespace wubi
