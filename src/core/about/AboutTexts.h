// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The settings and information window's own texts that its logic shows or
// changes. Places, colours and the fixed captions are the window's layout.

#include <string_view>

namespace wubi {

inline constexpr std::string_view kAboutCaption = "关　于"; // full-width spaces
inline constexpr std::string_view kBackCaption = "返　回";

// RichTextBox1's own text, shown when the window opens. The first paragraph is
// its heading.
inline constexpr std::string_view kBuiltInAboutText =
    "翎川五笔高手速成5.0\n"
    "\n"
    "这是一款帮助您学会五笔字型输入法的打字练习软件，86 版和 98 版的编码都可以练。\n"
    "全部课程分成十天：先认字母键位，再背字根口诀、按区记字根，然后依次练一级到四级简码，"
    "最后练词组。学完课程，可以在“五笔测试”里用整篇文章检验速度和正确率，"
    "指法练习和指法测试则帮您把键盘基本功练扎实。\n"
    "请先在本窗口下方的“五笔版本设置”中选定要学的版本，选择会立即保存，"
    "重新打开练习窗口或重新运行程序后生效。\n"
    "单击“教  程”可以阅读十天速成教程；想看详细的使用说明，请单击“关　于”。\n";

// Shown in RichTextBox2 when about.rtf cannot be read.
inline constexpr std::string_view kAboutUnreadableText = "无法读取说明文件 about.rtf。";

} // namespace wubi
