// Makes the sources of the Wubi 98 input method the project ships, since the
// distributions package none:
//   wubi98.ibus.txt    an ibus-table source (header + table), for ibus-table-createdb
//   wubi98.libime.txt  a libime table source, for libime_tabledict (Fcitx 5)
// Both hold the same entries in the same order, which is the candidate order:
//   1. the lessons' targets under the codes the lessons teach, so that a short
//      code shared by two characters gives the one the lesson asks for;
//   2. every code of the 98 single-character table, in the table's order;
//   3. phrases: the 98 phrase lessons' phrases, then the most frequent phrases
//      of the Rime Wubi 86 dictionary, each coded by the 98 phrase rules.
//
// usage: wubi-make-wubi98-engine OUTDIR TABLE98 DICT86 IBUS_HEADER [PHRASES]

#include "WubiDictionary.h"
#include "practice/drills/CodePools.h"
#include "text/Utf8.h"
#include "wubi/PhraseCode.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using namespace wubi::tools;
namespace pools = wubi::pools;

struct Entry {
    std::string code;
    std::string text;
};

class EntryList {
public:
    void add(const std::string &code, const std::string &text) {
        if (seen_.insert({code, text}).second)
            entries_.push_back({code, text});
    }
    const std::vector<Entry> &entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
    std::set<std::pair<std::string, std::string>> seen_;
};

// The code a lesson teaches for a character: its code of `length` keys, or its
// full code when it has none that short (the same choice as the hint files).
std::optional<std::string> lessonCode(const Dictionary &dict, char32_t c, std::size_t length) {
    if (auto code = codeOfLength(dict, c, length))
        return code;
    return fullCode(dict, c);
}

std::optional<std::string> codeOfPhrase(const Dictionary &dict, std::string_view phrase) {
    std::vector<std::string> full;
    for (char32_t c : wubi::utf8::decode(phrase)) {
        auto code = fullCode(dict, c);
        if (!code)
            return std::nullopt;
        full.push_back(*code);
    }
    return wubi::phraseCode({full.begin(), full.end()});
}

std::vector<std::string> phrasesOf(std::string_view pool, std::size_t length) {
    const std::u32string chars = wubi::utf8::decode(pool);
    std::vector<std::string> phrases;
    for (std::size_t at = 0; at + length <= chars.size(); at += length)
        phrases.push_back(wubi::utf8::encode(chars.substr(at, length)));
    return phrases;
}

// The phrases of a Rime dictionary, most frequent first.
std::optional<std::vector<std::string>> readRimePhrases(const std::string &path) {
    std::ifstream in(path);
    if (!in)
        return std::nullopt;
    std::unordered_map<std::string, long long> weights;
    std::vector<std::string> order;
    std::string line;
    bool body = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!body) {
            body = line == "...";
            continue;
        }
        const auto fields = splitTabs(line);
        if (line.empty() || line[0] == '#' || fields.size() < 2)
            continue;
        const std::string text(fields[0]);
        if (wubi::utf8::decode(text).size() < 2)
            continue;
        const long long weight =
            fields.size() >= 3 ? std::atoll(std::string(fields[2]).c_str()) : 0;
        auto [it, fresh] = weights.try_emplace(text, weight);
        if (fresh)
            order.push_back(text);
        else
            it->second = std::max(it->second, weight);
    }
    std::stable_sort(order.begin(), order.end(), [&](const auto &a, const auto &b) {
        return weights[a] > weights[b];
    });
    return order;
}

bool isHan(char32_t c) {
    return (c >= 0x3400 && c <= 0x9FFF) || (c >= 0x20000 && c <= 0x3FFFF);
}

bool writeFile(const std::string &path, const std::string &text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out)
        std::cerr << path << ": cannot write\n";
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 5 || argc > 6) {
        std::cerr << "usage: " << argv[0] << " OUTDIR TABLE98 DICT86 IBUS_HEADER [PHRASES]\n";
        return 2;
    }
    const std::string out = argv[1];
    const std::size_t phraseCount = argc == 6 ? std::stoul(argv[5]) : 6000;

    const auto dict = readPairs(argv[2]);
    if (!dict || dict->characters.empty()) {
        std::cerr << argv[2] << ": cannot read the Wubi 98 table\n";
        return 1;
    }
    const auto common = readRimePhrases(argv[3]);
    if (!common) {
        std::cerr << argv[3] << ": cannot read the Wubi 86 dictionary\n";
        return 1;
    }
    std::ifstream headerIn(argv[4]);
    std::stringstream header;
    header << headerIn.rdbuf();
    if (!headerIn || header.str().empty()) {
        std::cerr << argv[4] << ": cannot read the ibus-table header\n";
        return 1;
    }

    EntryList list;
    bool ok = true;
    const auto lessonTargets = [&](std::string_view pool, std::size_t length) {
        for (char32_t c : wubi::utf8::decode(pool)) {
            const auto code = lessonCode(*dict, c, length);
            if (!code) {
                std::cerr << "no Wubi 98 code for " << wubi::utf8::encode(c) << "\n";
                ok = false;
                continue;
            }
            list.add(*code, wubi::utf8::encode(c));
        }
    };
    lessonTargets(pools::kLevel1, 1);
    lessonTargets(std::string(pools::kLevel2First98) + std::string(pools::kLevel2Second98), 2);
    lessonTargets(pools::kLevel3, 3);
    lessonTargets(pools::kLevel4_98, 4);

    std::vector<std::string> phrases;
    for (std::size_t length : {2, 3, 4}) {
        const auto pool = length == 2 ? pools::kPhrases98_2
                          : length == 3 ? pools::kPhrases98_3
                                        : pools::kPhrases98_4;
        for (auto &p : phrasesOf(pool, length))
            phrases.push_back(std::move(p));
    }
    // The phrase lesson opens on the program's own name.
    phrases.push_back("翎川");
    for (const std::string &p : phrases) {
        const auto code = codeOfPhrase(*dict, p);
        if (!code) {
            std::cerr << "no Wubi 98 code for the phrase " << p << "\n";
            ok = false;
            continue;
        }
        list.add(*code, p);
    }
    if (!ok)
        return 1;

    for (char32_t c : dict->characters)
        for (const Code &code : dict->codes.at(c))
            list.add(code.keys, wubi::utf8::encode(c));

    std::size_t taken = 0;
    for (const std::string &p : *common) {
        if (taken == phraseCount)
            break;
        const std::u32string chars = wubi::utf8::decode(p);
        if (!std::all_of(chars.begin(), chars.end(), isHan))
            continue;
        if (const auto code = codeOfPhrase(*dict, p)) {
            list.add(*code, p);
            ++taken;
        }
    }

    // ibus-table orders a code's candidates by frequency: count down.
    std::string ibus = header.str();
    ibus += "BEGIN_TABLE\n";
    std::size_t freq = list.entries().size();
    for (const Entry &e : list.entries())
        ibus += e.code + "\t" + e.text + "\t" + std::to_string(freq--) + "\n";
    ibus += "END_TABLE\n";

    // libime keeps a code's candidates in the order of the source.
    std::string libime = "KeyCode=abcdefghijklmnopqrstuvwxy\nLength=4\n"
                         "[Rule]\ne2=p11+p12+p21+p22\ne3=p11+p21+p31+p32\na4=p11+p21+p31+n11\n"
                         "[Data]\n";
    for (const Entry &e : list.entries())
        libime += e.code + " " + e.text + "\n";

    return writeFile(out + "/wubi98.ibus.txt", ibus) &&
                   writeFile(out + "/wubi98.libime.txt", libime)
               ? 0
               : 1;
}
