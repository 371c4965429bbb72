// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/Radicals.h"
#include "text/TextFile.h"
#include "text/Utf8.h"

#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <sstream>
#include <string>

using namespace wubi;

namespace {

// Full codes from the generated hint table: each line is a character and its code.
std::map<char32_t, std::string> fullCodes(const char *file) {
    std::map<char32_t, std::string> codes;
    const auto text = readTextFile(std::string(WUBI_APP_DIR) + "/" + file);
    EXPECT_TRUE(text) << file;
    std::istringstream lines(text.value_or(""));
    for (std::string line; std::getline(lines, line);) {
        const std::u32string chars = utf8::decode(line);
        if (chars.size() == 5)
            codes[chars[0]] = utf8::encode(chars.substr(1, 4));
    }
    return codes;
}

std::vector<std::string> split(const char *radicals) {
    std::vector<std::string> out;
    std::istringstream in(radicals);
    for (std::string r; in >> r;)
        out.push_back(r);
    return out;
}

void checkEdition(const std::array<pictures::KeyRadicals, 25> &keys, const char *table) {
    const auto codes = fullCodes(table);
    ASSERT_FALSE(codes.empty());
    for (int k = 0; k < 25; ++k) {
        const auto &key = keys[k];
        const char letter = char('a' + k);
        EXPECT_EQ(key.letter, 'A' + k);
        const auto radicals = split(key.radicals);
        EXPECT_EQ(int(radicals.size()), pictures::kChartCells[k]) << key.letter;
        // The key-name character is typed by its key four times.
        const char32_t name = utf8::decode(key.keyName).at(0);
        EXPECT_EQ(codes.at(name), std::string(4, letter)) << key.keyName;
        // A radical the dictionary codes (a whole character, or the character
        // a part is cut from) starts with its own key; components outside GBK
        // have no entry to check against. Those the chart has no cell for too.
        auto shown = radicals;
        for (const std::string &r : split(key.more))
            shown.push_back(r);
        for (const std::string &r : shown) {
            const char32_t c = utf8::decode(r.substr(0, r.find('@'))).at(0);
            if (const auto it = codes.find(c); it != codes.end()) {
                EXPECT_EQ(it->second[0], letter) << table << ": " << r << " on " << key.letter;
            }
        }
    }
}

} // namespace

TEST(RadicalPictures, ChartCellsCoverTheRadicalStrip) {
    EXPECT_EQ(std::accumulate(pictures::kChartCells.begin(), pictures::kChartCells.end(), 0), 159);
}

TEST(RadicalPictures, EveryRadicalSitsOnItsKey) {
    checkEdition(pictures::kRadicals86, "iden86.txt");
    checkEdition(pictures::kRadicals98, "iden98.txt");
}
