// SPDX-License-Identifier: GPL-3.0-or-later
#include "lookup/CodeTable.h"

#include "text/Utf8.h"

#include <algorithm>
#include <utility>

namespace wubi {

namespace {

// Keys pack into five bits each, the first key highest, 0 for no key: packed
// codes then sort as their letters do ("a" < "aa" < "ab" < "b").
constexpr int kMaxKeys = 4;

std::uint32_t keyValue(char32_t c) {
    return c >= U'a' && c <= U'y' ? static_cast<std::uint32_t>(c - U'a' + 1) : 0;
}

template <typename Text> std::uint32_t pack(const Text &keys) {
    if (keys.empty() || keys.size() > kMaxKeys)
        return 0;
    std::uint32_t key = 0;
    for (int i = 0; i < kMaxKeys; ++i) {
        std::uint32_t v = 0;
        if (static_cast<std::size_t>(i) < keys.size()) {
            v = keyValue(static_cast<char32_t>(keys[i]));
            if (v == 0)
                return 0;
        }
        key = key << 5 | v;
    }
    return key;
}

std::string unpack(std::uint32_t key) {
    std::string keys;
    for (int shift = 15; shift >= 0; shift -= 5) {
        const std::uint32_t v = key >> shift & 31;
        if (v == 0)
            break;
        keys += static_cast<char>('a' + v - 1);
    }
    return keys;
}

std::size_t keyCount(std::uint32_t key) {
    std::size_t n = 0;
    for (int shift = 15; shift >= 0 && (key >> shift & 31) != 0; shift -= 5)
        ++n;
    return n;
}

bool isTableCharacter(char32_t c) {
    return c > U' ' && c != U'*' && c != 0x7F && c != U'\uFFFD';
}

// A character listed under a code, packed so that the uses sort as plain
// numbers: by character, then by code, a character's own code before another
// form's listing of the same code.
class Use {
public:
    Use() = default;
    Use(char32_t character, std::uint32_t key, bool own)
        : bits_(std::uint64_t(character) << 21 | std::uint64_t(key) << 1 | (own ? 0 : 1)) {}
    char32_t character() const { return static_cast<char32_t>(bits_ >> 21); }
    std::uint32_t key() const { return static_cast<std::uint32_t>(bits_ >> 1 & 0xFFFFF); }
    bool own() const { return (bits_ & 1) == 0; }
    bool operator<(const Use &other) const { return bits_ < other.bits_; }
    std::uint64_t bits() const { return bits_; }

private:
    std::uint64_t bits_ = 0;
};

// Sorts the uses as the numbers they are, a digit of 14 bits at a time (three
// passes for the largest character): several times faster than comparing for
// the 86 table's hundred thousand uses, which the book's page waits for.
void sortUses(std::vector<Use> &uses) {
    constexpr int kDigitBits = 14;
    constexpr std::uint64_t kDigitMask = (std::uint64_t(1) << kDigitBits) - 1;
    std::uint64_t largest = 0;
    for (const Use &u : uses)
        largest = std::max(largest, u.bits());
    std::vector<Use> sorted(uses.size());
    std::vector<std::size_t> start(std::size_t(1) << kDigitBits);
    for (int shift = 0; shift < 64 && (largest >> shift) != 0; shift += kDigitBits) {
        std::fill(start.begin(), start.end(), 0);
        for (const Use &u : uses)
            ++start[u.bits() >> shift & kDigitMask];
        std::size_t at = 0;
        for (std::size_t &s : start)
            at += std::exchange(s, at);
        for (const Use &u : uses)
            sorted[start[u.bits() >> shift & kDigitMask]++] = u;
        uses.swap(sorted);
    }
}

} // namespace

CodeTable::CodeTable(std::string_view text) {
    // One decode of the whole file: lines are then cut without copying.
    const std::u32string all = utf8::decode(text);
    std::vector<Use> uses;
    uses.reserve(all.size() / 4);
    candidates_.reserve(all.size() / 2);

    std::u32string_view rest(all);
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find(U'\n'), rest.size());
        std::u32string_view line = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (!line.empty() && line.back() == U'\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == U'#')
            continue;

        const std::size_t tab = line.find(U'\t');
        const std::uint32_t key = tab == std::u32string_view::npos ? 0 : pack(line.substr(0, tab));
        const std::size_t first = candidates_.size();
        const std::size_t firstUse = uses.size();
        bool ok = key != 0 && tab + 1 < line.size();
        bool marked = false;
        for (std::size_t i = tab + 1; ok && i < line.size(); ++i) {
            const char32_t c = line[i];
            if (c == U'*' && !marked) {
                marked = true;
            } else if (isTableCharacter(c)) {
                candidates_ += c;
                uses.emplace_back(c, key, !marked);
                marked = false;
            } else {
                ok = false;
            }
        }
        if (!ok || marked) {
            candidates_.resize(first);
            uses.erase(uses.begin() + static_cast<std::ptrdiff_t>(firstUse), uses.end());
            ++skippedLines_;
            continue;
        }
        codes_.push_back({key, static_cast<std::uint32_t>(first),
                          static_cast<std::uint32_t>(candidates_.size() - first)});
    }
    // The generator writes each code once, in order; a table put together by
    // hand may not, and then the lines of one code are joined.
    const auto before = [](const CodeEntry &a, const CodeEntry &b) { return a.key < b.key; };
    if (std::adjacent_find(codes_.begin(), codes_.end(),
                           [](const CodeEntry &a, const CodeEntry &b) { return a.key >= b.key; }) !=
        codes_.end()) {
        std::stable_sort(codes_.begin(), codes_.end(), before);
        std::u32string joined;
        joined.reserve(candidates_.size());
        std::vector<CodeEntry> merged;
        for (const CodeEntry &e : codes_) {
            if (merged.empty() || merged.back().key != e.key)
                merged.push_back({e.key, static_cast<std::uint32_t>(joined.size()), 0});
            const std::u32string_view run =
                std::u32string_view(candidates_).substr(e.first, e.count);
            for (char32_t c : run)
                if (joined.find(c, merged.back().first) == std::u32string::npos)
                    joined += c;
            merged.back().count = static_cast<std::uint32_t>(joined.size() - merged.back().first);
        }
        candidates_ = std::move(joined);
        codes_ = std::move(merged);
    }

    // A character listed twice under one code counts as its own code there if
    // either listing says so: own listings sort first.
    sortUses(uses);
    std::size_t characters = 0;
    for (std::size_t i = 0; i < uses.size(); ++i)
        characters += i == 0 || uses[i].character() != uses[i - 1].character();
    characters_.reserve(characters);
    for (std::size_t at = 0; at < uses.size();) {
        std::size_t end = at;
        while (end < uses.size() && uses[end].character() == uses[at].character())
            ++end;
        CharacterEntry entry{
            uses[at].character(), {0, 0, 0, 0}, static_cast<std::uint32_t>(others_.size()), 0};
        const bool anyOwn = std::any_of(uses.begin() + at, uses.begin() + end,
                                        [](const Use &u) { return u.own(); });
        for (std::size_t i = at; i < end; ++i) {
            if (i > at && uses[i].key() == uses[i - 1].key())
                continue;
            // A character listed only as another form still gets codes of its own.
            std::uint32_t &slot = entry.byLength[keyCount(uses[i].key()) - 1];
            if ((uses[i].own() || !anyOwn) && slot == 0)
                slot = uses[i].key();
            else
                others_.push_back(uses[i].key());
        }
        entry.otherCount = static_cast<std::uint32_t>(others_.size() - entry.firstOther);
        characters_.push_back(entry);
        at = end;
    }
}

const CodeTable::CharacterEntry *CodeTable::find(char32_t character) const {
    const auto it =
        std::lower_bound(characters_.begin(), characters_.end(), character,
                         [](const CharacterEntry &e, char32_t c) { return e.character < c; });
    return it != characters_.end() && it->character == character ? &*it : nullptr;
}

std::optional<CharacterCodes> CodeTable::codesOf(char32_t character) const {
    const CharacterEntry *entry = find(character);
    if (!entry)
        return std::nullopt;
    CharacterCodes codes;
    int fullLength = kMaxKeys;
    while (fullLength > 0 && entry->byLength[fullLength - 1] == 0)
        --fullLength;
    codes.full = unpack(entry->byLength[fullLength - 1]);
    for (int length = 1; length < fullLength; ++length)
        if (entry->byLength[length - 1] != 0)
            codes.shortCodes.push_back(unpack(entry->byLength[length - 1]));
    for (std::uint32_t i = 0; i < entry->otherCount; ++i)
        codes.otherCodes.push_back(unpack(others_[entry->firstOther + i]));
    return codes;
}

std::string CodeTable::fullCodeOf(char32_t character) const {
    const CharacterEntry *entry = find(character);
    if (!entry)
        return {};
    for (int length = kMaxKeys; length > 0; --length)
        if (entry->byLength[length - 1] != 0)
            return unpack(entry->byLength[length - 1]);
    return {};
}

std::u32string_view CodeTable::candidates(std::string_view keys) const {
    const std::uint32_t key = pack(keys);
    if (key == 0)
        return {};
    const auto it = std::lower_bound(codes_.begin(), codes_.end(), key,
                                     [](const CodeEntry &e, std::uint32_t k) { return e.key < k; });
    if (it == codes_.end() || it->key != key)
        return {};
    return std::u32string_view(candidates_).substr(it->first, it->count);
}

} // namespace wubi
