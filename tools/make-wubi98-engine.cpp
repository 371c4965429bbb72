// SPDX-License-Identifier: GPL-3.0-or-later
// Makes the sources of the Wubi 98 input method the project ships, since the
// distributions package none:
//   wubi98.ibus.txt    an ibus-table source (header + table), for ibus-table-createdb
//   wubi98.libime.txt  a libime table source, for libime_tabledict (Fcitx 5)
// Both hold the same entries in the same order, and both engines are set to
// keep that order (ibus-table: falling frequencies, no dynamic adjustment;
// Fcitx 5: OrderPolicy=No), so a code gives the same candidates in the same
// places under either. The order, for each code length:
//   1. the tutor's own words under the codes it teaches: the lessons' targets,
//      the phrase lessons' phrases, its name and the tutorial's example words;
//   2. the characters of the common set (GB 2312) and the phrases, the more
//      frequent first, by the weights of the Rime Wubi 86 dictionary;
//   3. the other characters (Extension A and B, traditional forms), likewise.
// Shorter codes come first, so the exact matches of what was typed come
// before the longer codes it begins in both engines.
// The entries: every code of the 98 single-character table, the most frequent
// phrases of the Rime dictionary recoded by the 98 phrase rules, and the
// tutor's own words.
//
// usage: wubi-make-wubi98-engine OUTDIR TABLE98 DICT86 IBUS_HEADER TUTORIAL [PHRASES]

#include "WubiDictionary.h"
#include "practice/drills/CodePools.h"
#include "text/Utf8.h"
#include "wubi/PhraseCode.h"

#include <iconv.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using namespace wubi::tools;
namespace pools = wubi::pools;

// The tutor's name, which the phrase lesson opens with; the tutorial's example
// words come from the tutorial itself.
constexpr std::string_view kNameWords[] = {"翎川", "五笔", "高手", "速成", "翎川五笔高手速成"};

enum class Tier { Own, Common, Rare };

struct Entry {
    std::string code;
    std::string text;
    Tier tier;
    long long weight; // how common, on the Rime dictionary's scale
    std::size_t seq;  // place of first mention, the last tie-break
};

class EntryList {
public:
    // A pair mentioned again keeps its first place and its best tier.
    void add(const std::string &code, const std::string &text, Tier tier, long long weight) {
        auto [it, fresh] = index_.try_emplace({code, text}, entries_.size());
        if (fresh) {
            entries_.push_back({code, text, tier, weight, entries_.size()});
            return;
        }
        Entry &e = entries_[it->second];
        e.tier = std::min(e.tier, tier);
    }

    // The candidate order both engines keep.
    std::vector<Entry> sorted() const {
        std::vector<Entry> all = entries_;
        std::sort(all.begin(), all.end(), [](const Entry &a, const Entry &b) {
            if (a.code.size() != b.code.size())
                return a.code.size() < b.code.size();
            if (a.tier != b.tier)
                return a.tier < b.tier;
            if (a.weight != b.weight)
                return a.weight > b.weight;
            return a.seq < b.seq;
        });
        return all;
    }

private:
    std::vector<Entry> entries_;
    std::map<std::pair<std::string, std::string>, std::size_t> index_;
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

// How common each text of a Rime dictionary is (its highest weight over its
// codes), and its phrases, the most frequent first.
struct Frequencies {
    std::unordered_map<std::string, long long> weight;
    std::vector<std::string> phrases;

    long long of(const std::string &text) const {
        const auto it = weight.find(text);
        return it == weight.end() ? 0 : it->second;
    }
};

std::optional<Frequencies> readRimeFrequencies(const std::string &path) {
    std::ifstream in(path);
    if (!in)
        return std::nullopt;
    Frequencies f;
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
        const long long weight =
            fields.size() >= 3 ? std::atoll(std::string(fields[2]).c_str()) : 0;
        auto [it, fresh] = f.weight.try_emplace(text, weight);
        if (!fresh)
            it->second = std::max(it->second, weight);
        else if (wubi::utf8::decode(text).size() >= 2)
            f.phrases.push_back(text);
    }
    std::stable_sort(f.phrases.begin(), f.phrases.end(),
                     [&](const auto &a, const auto &b) { return f.of(a) > f.of(b); });
    return f;
}

// The words of two or more characters the tutorial gives a code for, each
// marked up as <code data-w="WORD">, or with data-e="86" or "98" when the code
// is one edition's; the 86 edition's own are left out.
std::optional<std::vector<std::string>> readTutorialWords(const std::string &path) {
    std::ifstream in(path);
    if (!in)
        return std::nullopt;
    std::stringstream all;
    all << in.rdbuf();
    const std::string html = all.str();
    std::vector<std::string> words;
    constexpr std::string_view kWord = "<code data-w=\"";
    for (auto at = html.find(kWord); at != std::string::npos; at = html.find(kWord, at)) {
        at += kWord.size();
        const auto end = html.find('"', at);
        const auto close = html.find('>', at);
        if (end == std::string::npos || close == std::string::npos)
            break;
        std::string word = html.substr(at, end - at);
        const std::string attributes = html.substr(end, close - end);
        if (wubi::utf8::decode(word).size() >= 2 &&
            attributes.find("data-e=\"86\"") == std::string::npos)
            words.push_back(std::move(word));
    }
    return words;
}

bool isHan(char32_t c) {
    return (c >= 0x3400 && c <= 0x9FFF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// The common set: the 6,763 characters of GB 2312, which iconv's EUC-CN holds.
class Gb2312 {
public:
    Gb2312() : cd_(iconv_open("GB2312", "UTF-8")) {}
    ~Gb2312() {
        if (cd_ != reinterpret_cast<iconv_t>(-1))
            iconv_close(cd_);
    }
    Gb2312(const Gb2312 &) = delete;
    Gb2312 &operator=(const Gb2312 &) = delete;

    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    bool holds(char32_t c) {
        std::string in = wubi::utf8::encode(c);
        char out[8];
        char *inPtr = in.data();
        char *outPtr = out;
        std::size_t inLeft = in.size();
        std::size_t outLeft = sizeof out;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        return iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1) &&
               inLeft == 0;
    }

private:
    iconv_t cd_;
};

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
    if (argc < 6 || argc > 7) {
        std::cerr << "usage: " << argv[0]
                  << " OUTDIR TABLE98 DICT86 IBUS_HEADER TUTORIAL [PHRASES]\n";
        return 2;
    }
    const std::string out = argv[1];
    const std::size_t phraseCount = argc == 7 ? std::stoul(argv[6]) : 6000;

    const auto dict = readPairs(argv[2]);
    if (!dict || dict->characters.empty()) {
        std::cerr << argv[2] << ": cannot read the Wubi 98 table\n";
        return 1;
    }
    const auto freq = readRimeFrequencies(argv[3]);
    if (!freq) {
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
    const auto tutorialWords = readTutorialWords(argv[5]);
    if (!tutorialWords) {
        std::cerr << argv[5] << ": cannot read the tutorial\n";
        return 1;
    }
    Gb2312 gb2312;
    if (!gb2312.valid()) {
        std::cerr << "iconv has no GB2312\n";
        return 1;
    }

    EntryList list;
    bool ok = true;
    const auto lessonTargets = [&](std::string_view pool, std::size_t length) {
        for (char32_t c : wubi::utf8::decode(pool)) {
            const std::string text = wubi::utf8::encode(c);
            const auto code = lessonCode(*dict, c, length);
            if (!code) {
                std::cerr << "no Wubi 98 code for " << text << "\n";
                ok = false;
                continue;
            }
            list.add(*code, text, Tier::Own, freq->of(text));
        }
    };
    lessonTargets(pools::kLevel1, 1);
    lessonTargets(std::string(pools::kLevel2First98) + std::string(pools::kLevel2Second98), 2);
    lessonTargets(pools::kLevel3, 3);
    lessonTargets(pools::kLevel4_98, 4);

    std::vector<std::string> ownPhrases(std::begin(kNameWords), std::end(kNameWords));
    ownPhrases.insert(ownPhrases.end(), tutorialWords->begin(), tutorialWords->end());
    for (std::size_t length : {2, 3, 4}) {
        const auto pool = length == 2   ? pools::kPhrases98_2
                          : length == 3 ? pools::kPhrases98_3
                                        : pools::kPhrases98_4;
        for (auto &p : phrasesOf(pool, length))
            ownPhrases.push_back(std::move(p));
    }
    for (const std::string &p : ownPhrases) {
        const auto code = codeOfPhrase(*dict, p);
        if (!code) {
            std::cerr << "no Wubi 98 code for the phrase " << p << "\n";
            ok = false;
            continue;
        }
        list.add(*code, p, Tier::Own, freq->of(p));
    }
    if (!ok)
        return 1;

    for (char32_t c : dict->characters) {
        const std::string text = wubi::utf8::encode(c);
        const Tier tier = gb2312.holds(c) ? Tier::Common : Tier::Rare;
        for (const Code &code : dict->codes.at(c))
            list.add(code.keys, text, tier, freq->of(text));
    }

    std::size_t taken = 0;
    for (const std::string &p : freq->phrases) {
        if (taken == phraseCount)
            break;
        const std::u32string chars = wubi::utf8::decode(p);
        if (!std::all_of(chars.begin(), chars.end(), isHan))
            continue;
        if (const auto code = codeOfPhrase(*dict, p)) {
            list.add(*code, p, Tier::Common, freq->of(p));
            ++taken;
        }
    }

    const std::vector<Entry> entries = list.sorted();

    // ibus-table puts exact matches first, then orders by frequency: count down.
    std::string ibus = header.str();
    ibus += "BEGIN_TABLE\n";
    std::size_t rank = entries.size();
    for (const Entry &e : entries)
        ibus += e.code + "\t" + e.text + "\t" + std::to_string(rank--) + "\n";
    ibus += "END_TABLE\n";

    // libime under OrderPolicy=No keeps the order of the source.
    std::string libime = "KeyCode=abcdefghijklmnopqrstuvwxy\nLength=4\n"
                         "[Rule]\ne2=p11+p12+p21+p22\ne3=p11+p21+p31+p32\na4=p11+p21+p31+n11\n"
                         "[Data]\n";
    for (const Entry &e : entries)
        libime += e.code + " " + e.text + "\n";

    return writeFile(out + "/wubi98.ibus.txt", ibus) &&
                   writeFile(out + "/wubi98.libime.txt", libime)
               ? 0
               : 1;
}
