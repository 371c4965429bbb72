// SPDX-License-Identifier: GPL-3.0-or-later
// Makes the code-hint files of the application folder from Wubi dictionaries:
// co862.txt, co863.txt, co864.txt and iden86.txt from a Rime wubi86 dictionary,
// and co982.txt, co983.txt, co984.txt and iden98.txt from a Wubi 98 table
// (character TAB code).
//
// Every file holds one entry a line: the character, then its code padded with
// spaces to the width the lesson reads (four keys; three for the level-3 files),
// in GBK.
// Each character appears once and codes are ASCII, so "the characters after the
// first occurrence of a character" is always that character's own code.
//
// It also makes the code lookup's tables, lookup86.txt and lookup98.txt: every
// code of the dictionary with all the characters it types, in UTF-8 (see
// writeLookupTable). The hint files cannot serve the lookup: they hold only
// GBK characters, each with one code.
//
// usage: wubi-make-code-tables OUTDIR DICT86 [TABLE98]

#include "WubiDictionary.h"
#include "practice/drills/CodePools.h"
#include "text/Utf8.h"

#include <algorithm>
#include <fstream>
#include <iconv.h>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace wubi::tools;

class GbkEncoder {
public:
    GbkEncoder() : cd_(iconv_open("GBK", "UTF-8")) {}
    ~GbkEncoder() {
        if (ok())
            iconv_close(cd_);
    }
    GbkEncoder(const GbkEncoder &) = delete;
    GbkEncoder &operator=(const GbkEncoder &) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    std::optional<std::string> encode(const std::string &utf8) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::string out(utf8.size() * 2 + 8, '\0');
        auto *in = const_cast<char *>(utf8.data());
        std::size_t inLeft = utf8.size();
        char *outPtr = out.data();
        std::size_t outLeft = out.size();
        if (iconv(cd_, &in, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1))
            return std::nullopt;
        out.resize(out.size() - outLeft);
        return out;
    }

private:
    iconv_t cd_;
};

struct Entry {
    char32_t character;
    std::string code;
};

bool writeTable(const std::string &path, const std::vector<Entry> &entries, std::size_t width,
                GbkEncoder &gbk) {
    std::string text;
    for (const Entry &e : entries) {
        std::string code = e.code;
        if (code.size() < width)
            code.resize(width, ' ');
        text += wubi::utf8::encode(e.character) + code + "\n";
    }
    const auto bytes = gbk.encode(text);
    if (!bytes) {
        std::cerr << path << ": a character has no GBK form\n";
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << *bytes;
    out.close();
    if (!out) {
        std::cerr << path << ": cannot write\n";
        return false;
    }
    return true;
}

// Each pool character once, in pool order. A character without a code of the
// wanted length gets its full code. One without any code, or whose code is
// longer than the lesson reads, stops the build: the hint would be missing or cut.
std::optional<std::vector<Entry>> poolEntries(const Dictionary &dict, std::string_view pool,
                                              std::size_t length, std::size_t width,
                                              const char *file) {
    std::vector<Entry> entries;
    for (char32_t c : wubi::utf8::decode(pool)) {
        if (std::any_of(entries.begin(), entries.end(),
                        [c](const Entry &e) { return e.character == c; }))
            continue;
        auto code = codeOfLength(dict, c, length);
        if (!code)
            code = fullCode(dict, c);
        if (!code || code->size() > width) {
            std::cerr << file << ": no code for " << wubi::utf8::encode(c) << "\n";
            return std::nullopt;
        }
        entries.push_back({c, *code});
    }
    return entries;
}

// Every character GBK can encode, with its full code. Frequent characters come
// first so that a scan from the start finds them soonest.
std::vector<Entry> hintEntries(const Dictionary &dict, GbkEncoder &gbk) {
    std::vector<std::pair<Entry, long long>> all;
    for (char32_t c : dict.characters) {
        if (!gbk.encode(wubi::utf8::encode(c)))
            continue;
        long long weight = 0;
        for (const Code &code : dict.codes.at(c))
            weight = std::max(weight, code.weight);
        all.push_back({{c, *fullCode(dict, c)}, weight});
    }
    std::stable_sort(all.begin(), all.end(),
                     [](const auto &a, const auto &b) { return a.second > b.second; });
    std::vector<Entry> entries;
    entries.reserve(all.size());
    for (auto &[entry, weight] : all)
        entries.push_back(std::move(entry));
    return entries;
}

// One line per code, in code order: the code, a TAB, then every character
// the code types in candidate order (most frequent first; the table's order
// for a table without weights). A character for which the code is not its own
// code of that length, but another form's that also types it, has a '*'
// before it; unmarked codes are the ones the hint files choose.
bool writeLookupTable(const std::string &path, const Dictionary &dict) {
    struct Use {
        const Code *code;
        char32_t character;
    };
    std::map<std::string, std::vector<Use>> byCode;
    for (const auto &[c, codes] : dict.codes)
        for (const Code &code : codes) {
            auto &uses = byCode[code.keys];
            if (std::none_of(uses.begin(), uses.end(),
                             [c = c](const Use &u) { return u.character == c; }))
                uses.push_back({&code, c});
        }
    std::string text;
    for (auto &[keys, uses] : byCode) {
        std::stable_sort(uses.begin(), uses.end(),
                         [](const Use &a, const Use &b) { return better(*a.code, *b.code); });
        text += keys;
        text += '\t';
        for (const Use &u : uses) {
            if (codeOfLength(dict, u.character, keys.size()) != keys)
                text += '*';
            text += wubi::utf8::encode(u.character);
        }
        text += '\n';
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        std::cerr << path << ": cannot write\n";
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 3 || argc > 4) {
        std::cerr << "usage: " << argv[0] << " OUTDIR DICT86 [TABLE98]\n";
        return 2;
    }
    const std::string out = argv[1];
    GbkEncoder gbk;
    if (!gbk.ok()) {
        std::cerr << "iconv has no GBK converter\n";
        return 1;
    }
    namespace pools = wubi::pools;

    const auto dict86 = readRime(argv[2]);
    if (!dict86 || dict86->characters.empty()) {
        std::cerr << argv[2] << ": cannot read the Wubi 86 dictionary\n";
        return 1;
    }
    const std::string level2_86 =
        std::string(pools::kLevel2First86) + std::string(pools::kLevel2Second86);
    const std::string level4 = std::string(pools::kLevel4_86) + std::string(pools::kLevel4_98);
    const auto co862 = poolEntries(*dict86, level2_86, 2, 4, "co862.txt");
    const auto co863 = poolEntries(*dict86, pools::kLevel3, 3, 3, "co863.txt");
    const auto co864 = poolEntries(*dict86, level4, 4, 4, "co864.txt");
    if (!co862 || !co863 || !co864)
        return 1;
    bool ok = writeTable(out + "/co862.txt", *co862, 4, gbk) &&
              writeTable(out + "/co863.txt", *co863, 3, gbk) &&
              writeTable(out + "/co864.txt", *co864, 4, gbk) &&
              writeTable(out + "/iden86.txt", hintEntries(*dict86, gbk), 4, gbk) &&
              writeLookupTable(out + "/lookup86.txt", *dict86);

    if (argc == 4) {
        const auto dict98 = readPairs(argv[3]);
        if (!dict98 || dict98->characters.empty()) {
            std::cerr << argv[3] << ": cannot read the Wubi 98 table\n";
            return 1;
        }
        const std::string level2_98 =
            std::string(pools::kLevel2First98) + std::string(pools::kLevel2Second98);
        const auto co982 = poolEntries(*dict98, level2_98, 2, 4, "co982.txt");
        const auto co983 = poolEntries(*dict98, pools::kLevel3, 3, 3, "co983.txt");
        const auto co984 = poolEntries(*dict98, pools::kLevel4_98, 4, 4, "co984.txt");
        if (!co982 || !co983 || !co984)
            return 1;
        ok = ok && writeTable(out + "/co982.txt", *co982, 4, gbk) &&
             writeTable(out + "/co983.txt", *co983, 3, gbk) &&
             writeTable(out + "/co984.txt", *co984, 4, gbk) &&
             writeTable(out + "/iden98.txt", hintEntries(*dict98, gbk), 4, gbk) &&
             writeLookupTable(out + "/lookup98.txt", *dict98);
    }
    return ok ? 0 : 1;
}
