// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a lesson click sets up, lesson by lesson: the hint and formula lines,
// the course-day line, the first target and the controls it shows. Texts are
// UTF-8, copied exactly (the formulas use ASCII spaces, the course-day lines
// start with four ASCII spaces).

#include "practice/LessonKind.h"

#include <array>
#include <optional>
#include <string_view>

namespace wubi {

struct LessonSetup {
    // Captions of Label33, Label34, Label35, Label1; nothing: left as it was.
    std::optional<std::string_view> label33, label34, label35, label1;
    std::string_view courseDay;                  // Label36
    std::optional<std::string_view> firstTarget; // Text5; nothing: unchanged
    bool english;                                // input method: English, else Wubi
    // Shown after the click (the others of these are hidden).
    bool command1, colourBoxes, radicalPicture, zones, verseBox, targetBox;
    bool showLabel33, showLabel34, showLabel35, showLabel1;
};

inline constexpr std::array<LessonSetup, 8> kLessonSetups = {{
    {"提示：单击右边的颜色框可改变文字和方框颜色", "注意：字母练习要取消中文输入法", std::nullopt,
     std::nullopt, "    您选择的字母练习是第一、二天的课程。", "A", true, true, true, false, false,
     false, true, true, true, false, false}, // Letters
    {"提示：单击右边的颜色框可改变文字和方框颜色", "注意：口诀练习要取消中文输入法", std::nullopt,
     std::nullopt, "    您选择的口诀练习是第三天的课程。", std::nullopt, true, true, true, false,
     false, true, false, true, true, false, false}, // Mnemonic
    {std::nullopt, "注意：字根练习要取消中文输入法", std::nullopt, std::nullopt,
     "    您选择的字根练习是第四、五天的课程。", std::nullopt, true, true, false, true, true, false,
     false, false, true, false, false}, // Radicals
    {"一级简码汉字 = 字键 + 空格", std::nullopt, std::nullopt, std::nullopt,
     "    您选择的一级简码练习，是第六天的课程", "有", false, false, true, false, false, false,
     true, true, false, false, false}, // Level1
    {"二级普通汉字 = 第一字根 + 第二字根 + 空格", "二级成字字根 = 字根键 + 字根第一笔 + 空格",
     "二级键名汉字 = 键名键 + 键名键 + 空格", std::nullopt,
     "    您选择的二级简码练习，是第七天的课程", "好", false, false, true, false, false, false,
     true, true, true, true, false}, // Level2
    {"三级普通汉字 = 第一字根 + 第二字根 + 第三字根 + 空格",
     "三级成字字根 = 字根键 + 字根第一笔 + 字根第二笔 + 空格",
     "三级键名汉字 = 键名键 + 键名键 + 键名键 + 空格", std::nullopt,
     "    您选择的三级简码练习，是第八天的课程", "起", false, false, true, false, false, false,
     true, true, true, true, false}, // Level3
    {"四级普通汉字 = 第一字根 + 第二字根 + 第三字根 + 末笔字根",
     "四级成字字根 = 字根键 + 字根第一笔 + 字根第二笔 + 最后笔画",
     "四级键名汉字 = 键名键 + 键名键 + 键名键 + 键名键", std::nullopt,
     "    您选择的四级简码练习，是第九天的课程", "命", false, false, true, false, false, false,
     true, true, true, true, false}, // Level4
    {"二字词 = 第一汉字前两个字根 + 第二汉字前两个字根",
     "三字词 = 第一、二汉字第一个字根 + 第三字前两字根", "四字词 = 输入各个字的第一个字根",
     "多字词 = 第一、二、三汉字第一个字根 + 末字第一字根", "    您选择的词组练习是第十天的课程。",
     "翎川", false, false, true, false, false, false, true, true, true, true, true}, // Phrases
}};

inline constexpr const LessonSetup &lessonSetup(LessonKind lesson) {
    return kLessonSetups[lessonIndex(lesson)];
}

} // namespace wubi
