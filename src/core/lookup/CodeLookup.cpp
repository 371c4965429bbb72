// SPDX-License-Identifier: GPL-3.0-or-later
#include "lookup/CodeLookup.h"

#include "practice/drills/CodePools.h"
#include "text/TextFile.h"
#include "text/Utf8.h"
#include "wubi/PhraseCode.h"

#include <utility>

namespace wubi {

namespace {

// Index into slots_: 1 for V98, 0 for any other edition.
int slotOf(WubiVersion edition) {
    return edition == WubiVersion::V98 ? 1 : 0;
}

// Pairs the keys with the characters the table lists under them; an unknown or malformed code gets
// no candidates.
KeyedCode keyed(const CodeTable &table, std::string keys) {
    KeyedCode code{std::move(keys), {}};
    code.candidates = table.candidates(code.keys);
    return code;
}

} // namespace

bool isHanCharacter(char32_t c) {
    return c == U'\u3007' || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x3FFFD);
}

// Scans the phrase lesson's hints for an exact text match and returns that hint; empty when none
// matches.
std::string_view knownRadicals(std::string_view text) {
    for (const pools::Hint &hint : pools::kPhraseHints)
        if (hint.text == text)
            return hint.hint;
    return {};
}

CodeLookup::CodeLookup(std::string appFolder) : appFolder_(std::move(appFolder)) {}

// Both slots are marked tried, so table() never reads a file and appFolder_ stays empty.
CodeLookup::CodeLookup(CodeTable table86, CodeTable table98) {
    slots_[0] = {true, std::move(table86)};
    slots_[1] = {true, std::move(table98)};
}

std::string_view CodeLookup::tableFile(WubiVersion edition) {
    return edition == WubiVersion::V98 ? "lookup98.txt" : "lookup86.txt";
}

const CodeTable &CodeLookup::table(WubiVersion edition) {
    Slot &slot = slots_[slotOf(edition)];
    // tried is set before reading, so a missing or unreadable file is tried once; later calls
    // return the empty table kept in the slot.
    if (!slot.tried) {
        slot.tried = true;
        if (const auto bytes = readFileBytes(appFolder_ + "/" + std::string(tableFile(edition))))
            slot.table = CodeTable(*bytes);
    }
    return slot.table;
}

bool CodeLookup::available(WubiVersion edition) {
    return !table(edition).empty();
}

// Every code of the character, full, short and other forms, gets its candidates from the same
// edition's table.
EditionCodes CodeLookup::editionCodes(const CodeTable &table, const CharacterCodes &codes) const {
    EditionCodes out;
    out.full = keyed(table, codes.full);
    for (const std::string &keys : codes.shortCodes)
        out.shortCodes.push_back(keyed(table, keys));
    for (const std::string &keys : codes.otherCodes)
        out.otherCodes.push_back(keyed(table, keys));
    return out;
}

std::optional<KeyedCode> CodeLookup::phraseCode(const CodeTable &table,
                                                std::u32string_view characters) const {
    std::vector<std::string> full;
    full.reserve(characters.size());
    // A phrase code needs each character's full code; one character without one gives no phrase
    // code at all.
    for (char32_t c : characters) {
        full.push_back(table.fullCodeOf(c));
        if (full.back().empty())
            return std::nullopt;
    }
    // The phrase rules may still refuse the full codes; otherwise the combined code gets the
    // single characters that share it.
    const auto keys = wubi::phraseCode({full.begin(), full.end()});
    if (!keys)
        return std::nullopt;
    return keyed(table, *keys);
}

LineLookup CodeLookup::lookUp(std::string_view line) {
    LineLookup result;
    std::u32string text = utf8::decode(line);
    // Cut at 200 code points rather than bytes, so no character is split; cut lets the window say
    // the line was shortened.
    if (text.size() > kLookupLineLimit) {
        text.resize(kLookupLineLimit);
        result.cut = true;
    }
    // Both tables load here on the first lookup, whichever edition the window shows.
    const CodeTable &t86 = table(WubiVersion::V86);
    const CodeTable &t98 = table(WubiVersion::V98);

    result.characters.reserve(text.size());
    for (char32_t c : text) {
        CharacterLookup entry;
        entry.character = c;
        const auto codes86 = t86.codesOf(c);
        const auto codes98 = t98.codesOf(c);
        if (codes86)
            entry.v86 = editionCodes(t86, *codes86);
        if (codes98)
            entry.v98 = editionCodes(t98, *codes98);
        // What a table codes is typed as a character even outside the ideograph blocks.
        entry.han = isHanCharacter(c) || codes86 || codes98;
        result.characters.push_back(std::move(entry));
    }

    // Splits the line into maximal runs of han characters; e.g. "我们a你" gives a phrase at 0 of
    // length 2, while the lone "你" at 3 is no phrase.
    for (std::size_t at = 0; at < text.size();) {
        if (!result.characters[at].han) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && result.characters[end].han)
            ++end;
        if (end - at >= 2) {
            const std::u32string_view run = std::u32string_view(text).substr(at, end - at);
            // Each edition is coded separately, so a phrase may have an 86 code and no 98 code.
            result.phrases.push_back({at, end - at, phraseCode(t86, run), phraseCode(t98, run)});
        }
        at = end;
    }
    return result;
}

std::optional<CharacterCodes> CodeLookup::codesOf(WubiVersion edition, char32_t character) {
    return table(edition).codesOf(character);
}

std::optional<std::string> CodeLookup::phraseCodeOf(WubiVersion edition, std::string_view phrase) {
    const std::u32string characters = utf8::decode(phrase);
    // A single character is not a phrase here, even when it has a code.
    if (characters.size() < 2)
        return std::nullopt;
    const auto code = phraseCode(table(edition), characters);
    if (!code)
        return std::nullopt;
    return code->keys;
}

BookCodes CodeLookup::bookCodes(WubiVersion edition, std::string_view text) {
    BookCodes book;
    // Radicals come only from the hints, for characters and phrases alike.
    book.radicals = knownRadicals(text);
    const std::u32string characters = utf8::decode(text);
    // One code point takes the character's own codes; any other length goes through the phrase
    // rules, which give nothing for empty text.
    if (characters.size() == 1) {
        if (auto codes = codesOf(edition, characters[0])) {
            book.code = std::move(codes->full);
            book.shortCodes = std::move(codes->shortCodes);
        }
    } else if (auto code = phraseCodeOf(edition, text)) {
        book.code = std::move(*code);
    }
    return book;
}

} // namespace wubi
