// SPDX-License-Identifier: GPL-3.0-or-later
// The code lookup's tables, whatever they hold, and any line looked up in
// them: every code given types its character, phrases lie inside the line.

#include "FuzzSupport.h"

#include "lookup/CodeLookup.h"
#include "text/Utf8.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>

using namespace wubi;

namespace {

// Accepts 1 to 4 keys, each from 'a' to 'y'; "abcz" fails on 'z', and the empty string fails too.
bool isKeys(std::string_view keys) {
    if (keys.empty() || keys.size() > 4)
        return false;
    for (char k : keys)
        if (k < 'a' || k > 'y')
            return false;
    return true;
}

// A code is valid only if its keys pass isKeys and its candidates contain the character it was
// listed for.
void checkCode(const KeyedCode &code, char32_t character) {
    FUZZ_CHECK(isKeys(code.keys));
    FUZZ_CHECK(code.candidates.find(character) != std::u32string::npos);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    // The line is drawn first, then up to 4096 bytes of the 98 table; every byte left goes to the
    // 86 table.
    const std::string line = in.ConsumeRandomLengthString(256);
    const std::string table98 = in.ConsumeRandomLengthString(4096);
    const std::string table86 = in.ConsumeRemainingBytesAsString();

    CodeLookup lookup{CodeTable(table86), CodeTable(table98)};
    const LineLookup result = lookup.lookUp(line);
    FUZZ_CHECK(result.characters.size() <= kLookupLineLimit);
    for (const CharacterLookup &c : result.characters) {
        for (const WubiVersion edition : {WubiVersion::V86, WubiVersion::V98}) {
            const auto &codes = c.in(edition);
            if (!codes)
                continue;
            // Only characters marked han may carry codes in either edition.
            FUZZ_CHECK(c.han);
            checkCode(codes->full, c.character);
            for (const KeyedCode &s : codes->shortCodes) {
                checkCode(s, c.character);
                // Each short code must be strictly shorter than the full code it abbreviates.
                FUZZ_CHECK(s.keys.size() < codes->full.keys.size());
            }
            for (const KeyedCode &o : codes->otherCodes)
                checkCode(o, c.character);
            // The full code looked up by character must match the one the line lookup gave.
            FUZZ_CHECK(lookup.bookCodes(edition, utf8::encode(c.character)).code ==
                       codes->full.keys);
        }
    }
    for (const PhraseLookup &p : result.phrases) {
        // A phrase spans at least two characters that all lie in the line, e.g. first 3 and length
        // 2 need at least 5 characters.
        FUZZ_CHECK(p.length >= 2 && p.first + p.length <= result.characters.size());
        // Each edition's phrase code, when present, must be exactly four valid keys.
        for (const auto *code : {&p.v86, &p.v98})
            if (*code)
                FUZZ_CHECK(isKeys((*code)->keys) && (*code)->keys.size() == 4);
    }
    return 0;
}
