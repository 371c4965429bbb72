// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The mnemonic verses of the radicals, one line per key A to Y, for both
// editions. Texts are UTF-8, copied exactly (ASCII commas; some lines run two
// verses together, the 86 X line parts them with one ASCII space).

#include "base/WubiVersion.h"

#include <array>
#include <string_view>

namespace wubi {

struct VerseLine {
    std::string_view v86;
    std::string_view v98;
};

// Line i belongs to the key with letter code 65 + i.
inline constexpr std::array<VerseLine, 25> kVerseTable = {{
    {"工弋草头右框七", "工弋草头右框七"},               // A
    {"子耳了也框向上", "子耳了也乃框皮"},               // B
    {"又巴马,丢矢矣", "又巴牛厶马失蹄"},                // C
    {"大犬三羊古石厂", "大犬戊其古石厂"},               // D
    {"月衫乃用家衣底", "月用力豸毛衣臼"},               // E
    {"土士二干十寸雨", "土干十寸未甘雨"},               // F
    {"王旁青头兼五一", "王旁青头五夫一"},               // G
    {"目具上止卜虎皮", "目上卜止虎头具"},               // H
    {"水旁兴头小倒立", "水族三点鳖头小"},               // I
    {"日早两竖与虫依", "日早两竖与虫依"},               // J
    {"口与川,字根稀", "口中两川三个竖"},                // K
    {"田甲方框四车力", "田甲方框四车里"},               // L
    {"山由贝,下框几", "山由贝骨下框集"},                // M
    {"已半巳满不出己左框折尸心和羽", "已类左框心尸羽"}, // N
    {"火业头,四点米", "火业广鹿四点米"},                // O
    {"之宝盖,摘示衣", "之字宝盖补示衣"},                // P
    {"金勹缺点无尾鱼犬旁差儿一点夕", "金夕鸟儿犭边鱼"}, // Q
    {"白手看头三二斤", "白斤气丘叉手提"},               // R
    {"木丁西", "木丁西甫一四里"},                       // S
    {"禾竹一丿双人立反文条头共三一", "禾竹反文双人立"}, // T
    {"立辛两点六门病", "立辛六羊病门里"},               // U
    {"女刀九臼山朝西", "女刀九艮山西倒"},               // V
    {"人和八,三四里", "人八登头单人几"},                // W
    {"慈母无心弓和匕 幼无力", "幺母贯头弓和匕"},        // X
    {"言文方广在四一高头一捺谁人去", "言文方点谁人去"}, // Y
}};

inline constexpr std::string_view verseLine(WubiVersion edition, int i) {
    return edition == WubiVersion::V98 ? kVerseTable[i].v98 : kVerseTable[i].v86;
}

} // namespace wubi
