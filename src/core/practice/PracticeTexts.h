// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Fixed texts of the practice window. UTF-8; spaces and full-width characters
// are part of the text.

#include <array>
#include <string_view>

namespace wubi::practice_text {

inline constexpr std::string_view kBanner = "五笔高手";
inline constexpr std::string_view kEdition86 = "五笔86";
inline constexpr std::string_view kEdition98 = "五笔98";
inline constexpr std::string_view kF1Tooltip = "按F1可获帮助。";
inline constexpr std::string_view kInitialTarget = "好";
inline constexpr std::string_view kStartHint = "请单击练习类型开始";
inline constexpr std::string_view kFirstUseHint = "如果你是第一次使用本软件，可先看说明";
inline constexpr std::string_view kIntroduction =
    "　　翎川五笔高手十天速成教程，帮助您快速掌握五笔输入法！";
inline constexpr std::string_view kShowKeyboard = "键盘图";
inline constexpr std::string_view kHideKeyboard = "隐　藏";
inline constexpr std::string_view kTutorial = "十天速成教程";
inline constexpr std::string_view kNoEnglish = "您未安装英文输入法";
inline constexpr std::string_view kOption86 = "86版";
inline constexpr std::string_view kOption98 = "98版";
// The pictures, as a message names them when they cannot be shown.
inline constexpr std::string_view kRadicalChart = "字根图";
inline constexpr std::string_view kKeyPictures = "字根键位图";
inline constexpr std::string_view kKeyboardChart = "键盘图";
inline constexpr std::string_view kTextColours = "文字颜色";
inline constexpr std::string_view kBackColours = "背景颜色";

// The lesson list, in LessonKind order.
inline constexpr std::array<std::string_view, 8> kLessonCaptions = {"字母", "口诀", "字根", "一级",
                                                                    "二级", "三级", "四级", "词组"};
// The zone options Option1 to Option6, in RadicalZone order.
inline constexpr std::array<std::string_view, 6> kZoneCaptions = {"横区", "竖区", "撇区",
                                                                  "点区", "折区", "全部"};
// Caption labels of the statistics panel: Label11, Label12, Label14, Label18,
// then the unit labels Label19, Label21, Label22.
inline constexpr std::array<std::string_view, 7> kPanelCaptions = {"击键", "正确", "错误", "正确率",
                                                                   "%",    "分",   "秒"};

} // namespace wubi::practice_text
