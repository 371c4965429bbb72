// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "practice/drills/RadicalKeyTable.h"

// The Wubi radicals of the 25 letter keys, per edition, as the pictures show
// them. `radicals` fills the key's cells of the radical chart, exactly as many
// as it has, most important first; `more` holds the radicals the key's verse
// names that the chart has no cell for, and only the key pictures show them. A
// radical that is only part of a character is written as the character cut to
// that part: "具@t74" is the top 74 % of 具 ("b" bottom, "l" left, "r" right).

#include <array>

namespace pictures {

struct KeyRadicals {
    char letter;
    const char *keyName;   // the key-name character
    int area;              // zone digit and place in the zone, e.g. 11 for G
    const char *radicals;  // space separated, one per chart cell
    const char *more = ""; // space separated, key pictures only
};

// Zones: 1 horizontal, 2 vertical, 3 left-falling, 4 dot, 5 turning.
inline int zoneOf(const KeyRadicals &k) {
    return k.area / 10;
}

inline constexpr std::array<KeyRadicals, 25> kRadicals86 = {{
    {'A', "工", 15, "工 弋 艹 匚 七 戈 廿"},
    {'B', "子", 52, "子 孑 耳 了 也 凵 阝 卩"},
    {'C', "又", 54, "又 ス 巴 马 厶 マ"},
    {'D', "大", 13, "大 犬 三 𡗗 古 石 厂 丆 ナ ア 镸 ⺁"},
    {'E', "月", 33, "月 ⺝ 彡 乃 用 豕 𧘇 爫 ⺼"},
    {'F', "土", 12, "土 士 二 干 十 寸 雨 ⻗"},
    {'G', "王", 11, "王 龶 五 一 戋"},
    {'H', "目", 21, "目 具@t74 上 止 卜 虍 丨"},
    {'I', "水", 43, "水 氵 氺 小 ⺌ 兴@t62"},
    {'J', "日", 22, "日 曰 早 虫 刂"},
    {'K', "口", 23, "口 川"},
    {'L', "田", 24, "田 甲 囗 四 车 力"},
    {'M', "山", 25, "山 由 贝 冂 几 ⺆"},
    {'N', "已", 51, "已 巳 己 乙 尸 心 忄 羽", "コ"},
    {'O', "火", 44, "火 灬 米 业@t80 ⺣"},
    {'P', "之", 45, "之 辶 宀 冖 礻", "廴 衤"},
    {'Q', "金", 35, "金 钅 勹 ⺈ 鱼 犭 儿 乂 夕", "𠂆"},
    {'R', "白", 32, "白 手 扌 龵 斤 ⺧"},
    {'S', "木", 14, "木 丁 西"},
    {'T', "禾", 31, "禾 竹 丿 彳 攵 夂"},
    {'U', "立", 42, "立 辛 丷 冫 六 门 疒 䒑"},
    {'V', "女", 53, "女 刀 九 臼 彐"},
    {'W', "人", 34, "人 亻 八 癶"},
    {'X', "纟", 55, "纟 幺 母 弓 匕"},
    {'Y', "言", 41, "言 讠 文 方 广 丶 亠 ㇏"},
}};

inline constexpr std::array<KeyRadicals, 25> kRadicals98 = {{
    {'A', "工", 15, "工 戈 艹 廾 廿 匚 七"},
    {'B', "子", 52, "子 耳 了 也 乃 凵 阝 皮"},
    {'C', "又", 54, "又 巴 牜 厶 马 ス"},
    {'D', "大", 13, "大 犬 戊 其 古 石 厂 三 丆 ナ ア 镸"},
    {'E', "月", 33, "月 用 力 豸 毛 𧘇 臼 彡 爫"},
    {'F', "土", 12, "土 士 干 十 寸 未 甘 雨"},
    {'G', "王", 11, "王 龶 五 夫 一"},
    {'H', "目", 21, "目 具@t74 上 止 卜 虍 丨"},
    {'I', "水", 43, "水 氵 氺 小 ⺌ 㡀"},
    {'J', "日", 22, "日 曰 早 虫 刂"},
    {'K', "口", 23, "口 川"},
    {'L', "田", 24, "田 甲 囗 四 罒 车"},
    {'M', "山", 25, "山 由 贝 冂 ⺆ 冎"},
    {'N', "已", 51, "已 巳 己 乙 尸 心 忄 羽", "コ"},
    {'O', "火", 44, "火 灬 业 广 米", "鹿@t56"},
    {'P', "之", 45, "之 辶 宀 冖 礻", "廴 衤"},
    {'Q', "金", 35, "金 钅 夕 鸟 儿 犭 鱼 勹 ⺈"},
    {'R', "白", 32, "白 斤 丘 气 手 扌", "乂"},
    {'S', "木", 14, "木 丁 西", "甫"},
    {'T', "禾", 31, "禾 竹 攵 夂 彳 丿"},
    {'U', "立", 42, "立 辛 六 羊 疒 门 丷 冫"},
    {'V', "女", 53, "女 刀 九 艮 彐"},
    {'W', "人", 34, "人 亻 八 几", "癶"},
    {'X', "幺", 55, "幺 纟 毌 弓 匕"},
    {'Y', "言", 41, "言 訁 讠 文 方 丶 亠 ㇏"},
}};

// Cells of each key in the radical chart, A to Y; they add up to 159.
// Cells per key in the chart: the drills' radical table is the one source.
inline constexpr std::array<int, 25> kChartCells = [] {
    std::array<int, 25> cells{};
    for (std::size_t k = 0; k < cells.size(); ++k)
        cells[k] = wubi::kRadicalKeyTable[k].cellCount;
    return cells;
}();

} // namespace pictures
