// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Which key carries each radical of the radical strip, and the F1 help line of
// each key. Help lines are UTF-8 and copied exactly: the separators between
// verse and full-width key letter differ (U+3000, U+0020 or both).

#include "base/WubiVersion.h"

#include <array>
#include <string_view>

namespace wubi {

struct RadicalKeyRow {
    int firstCell;
    int cellCount;
    std::string_view help86;
    std::string_view help98;
};

// Row k belongs to the key with letter code 65 + k; the cells of the rows run
// from 0 to 158 without gaps.
inline constexpr std::array<RadicalKeyRow, 25> kRadicalKeyTable = {{
    {0, 7, "工戈草头右框七　Ａ", "工戈草头右框七　Ａ"},   // A
    {7, 8, "了耳了也框向上　Ｂ", "子耳了也乃框皮　Ｂ"},   // B
    {15, 6, "又巴马,丢矢矣　 Ｃ", "又巴牛厶马失蹄  Ｃ"},  // C
    {21, 12, "大犬三羊古石厂　Ｄ", "大犬戊其古石厂　Ｄ"}, // D
    {33, 9, "月衫乃用家衣底　Ｅ", "月用力豸毛衣臼　Ｅ"},  // E
    {42, 8, "土士二干十寸雨　Ｆ", "土干十寸未甘雨　Ｆ"},  // F
    {50, 5, "王旁青头兼五一　Ｇ", "王旁青头五夫一　Ｇ"},  // G
    {55, 7, "目具上止卜虎皮　Ｈ", "目上卜止虎头具　Ｈ"},  // H
    {62, 6, "水旁兴头小倒立　Ｉ", "水族三点鳖头小　Ｉ"},  // I
    {68, 5, "日早两竖与虫依　Ｊ", "日早两竖与虫依　Ｊ"},  // J
    {73, 2, "口与川,字根稀　 Ｋ", "口中两川三个竖  Ｋ"},  // K
    {75, 6, "田甲方框四车力　Ｌ", "田甲方框四车里　Ｌ"},  // L
    {81, 6, "山由贝,下框几　 Ｍ", "山由贝骨下框集  Ｍ"},  // M
    {87, 8, "已半巳满不出己　Ｎ", "已类左框心尸羽　Ｎ"},  // N
    {95, 5, "火业头,四点米　Ｏ", "火业广鹿四点米　Ｏ"},   // O
    {100, 5, "之宝盖,摘示衣　Ｐ", "之字宝盖补示衣　Ｐ"},  // P
    {105, 9, "金勹缺点无尾鱼　Ｑ", "金夕鸟儿犭边鱼　Ｑ"}, // Q
    {114, 6, "白手看头三二斤　Ｒ", "白斤气丘叉手提　Ｒ"}, // R
    {120, 3, "木丁西　　Ｓ", "木丁西甫一四里　Ｓ"},       // S
    {123, 6, "禾竹一丿双人立　Ｔ", "禾竹反文双人立　Ｔ"}, // T
    {129, 8, "立辛两点六门病　Ｕ", "立辛六羊病门里　Ｕ"}, // U
    {137, 5, "女刀九臼山朝西　Ｖ", "女刀九艮山西倒　Ｖ"}, // V
    {142, 4, "人和八,三四里 　Ｗ", "人八登头单人几　Ｗ"}, // W
    {146, 5, "慈母无心弓和匕　Ｘ", "幺母贯头弓和匕　Ｘ"}, // X
    {151, 8, "言文方广在四一　Ｙ", "言文方点谁人去　Ｙ"}, // Y
}};

inline constexpr int kRadicalCells = 159;

inline constexpr std::string_view radicalHelpLine(WubiVersion edition, int row) {
    return edition == WubiVersion::V98 ? kRadicalKeyTable[row].help98
                                       : kRadicalKeyTable[row].help86;
}

// The row whose cell range holds the cell; -1 outside 0 to 158.
constexpr int radicalKeyRow(int cell) {
    for (int k = 0; k < 25; ++k)
        if (cell >= kRadicalKeyTable[k].firstCell &&
            cell < kRadicalKeyTable[k].firstCell + kRadicalKeyTable[k].cellCount)
            return k;
    return -1;
}

} // namespace wubi
