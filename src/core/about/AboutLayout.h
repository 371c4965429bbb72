#pragma once

// The settings and information window as data: its size, colours and controls
// with their captions and tooltips. The window builds itself from this table;
// the logic (AboutSession) changes only what the view holds.

#include "about/Links.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace wubi {

inline constexpr int kAboutFormWidth = 9705; // client area, twips
inline constexpr int kAboutFormHeight = 6135;
inline constexpr std::uint32_t kAboutFormColour = 0x00C0E0FF;

// A colour the table leaves to the toolkit's default.
inline constexpr std::uint32_t kDefaultColour = 0xFFFFFFFF;

enum class AboutControlKind { RichText, Button, Frame, Option, Label, LinkLabel, Line };

struct AboutControl {
    std::string_view name;
    AboutControlKind kind;
    std::string_view parent; // empty: the window itself
    // Left, top, width, height in twips, relative to the parent. A line runs
    // from (left, top) to (left + width, top + height).
    int left, top, width, height;
    std::string_view caption;
    std::string_view tooltip;
    std::uint32_t fore = kDefaultColour;
    std::uint32_t back = kDefaultColour;
    bool bold = false;
};

inline constexpr std::string_view kTooltipOption = "须重新运行程序设置才生效";
inline constexpr std::string_view kAboutCaption = "关　于"; // full-width spaces
inline constexpr std::string_view kBackCaption = "返　回";

// In stacking order: RichTextBox1 lies above RichTextBox2 and covers it.
inline constexpr std::array<AboutControl, 12> kAboutControls = {{
    {"RichTextBox2", AboutControlKind::RichText, "", 240, 240, 9135, 4935, "", ""},
    {"RichTextBox1", AboutControlKind::RichText, "", 240, 240, 9255, 4935, "", ""},
    {"Command1", AboutControlKind::Button, "", 120, 5400, 855, 375, "教  程", ""},
    {"Command2", AboutControlKind::Button, "", 1080, 5400, 855, 375, kAboutCaption, ""},
    {"Frame1", AboutControlKind::Frame, "", 2280, 5280, 2055, 615, "五笔版本设置", ""},
    {"Option1", AboutControlKind::Option, "Frame1", 120, 240, 855, 255, "98版", kTooltipOption,
     0x000000FF, kDefaultColour, true},
    {"Option2", AboutControlKind::Option, "Frame1", 1080, 240, 855, 255, "86版", kTooltipOption,
     0x000000FF, kDefaultColour, true},
    {"Label2", AboutControlKind::Label, "", 4680, 5220, 1095, 255, "访问作者：", ""},
    {"Label3", AboutControlKind::LinkLabel, "", 5640, 5160, 2775, 375, kHomePageAddress,
     "访问作者主页，提供软件最新版本下载。", 0x00FF0000, 0x80000005},
    {"Label4", AboutControlKind::Label, "", 4680, 5580, 1095, 255, "写给作者：", ""},
    {"Label5", AboutControlKind::LinkLabel, "", 5640, 5520, 2775, 375, kContactAddress,
     "给作者发送电子邮件。", 0x00FF0000, 0x80000005},
    {"Line2", AboutControlKind::Line, "", 120, 6000, 9240, 0, "", "", 0x00808000},
}};

// The entry of a control by name; nullptr for a name the window does not have.
inline constexpr const AboutControl *aboutControl(std::string_view name) {
    for (const AboutControl &c : kAboutControls)
        if (c.name == name)
            return &c;
    return nullptr;
}

// RichTextBox1's own text, shown when the window opens.
inline constexpr std::string_view kBuiltInAboutText =
    "翎川五笔高手速成5.0\n"
    "\n"
    "这是一款帮助您学会五笔字型输入法的打字练习软件，86 版和 98 版的编码都可以练。"
    "全部课程分成十天：先认字母键位，再背字根口诀、按区记字根，然后依次练一级到四级简码，"
    "最后练词组。学完课程，可以在“五笔测试”里用整篇文章检验速度和正确率，"
    "指法练习和指法测试则帮您把键盘基本功练扎实。"
    "请先在本窗口下方的“五笔版本设置”中选定要学的版本，选择会立即保存，"
    "重新打开练习窗口或重新运行程序后生效。"
    "想看详细的使用说明，请单击“关　于”。\n";

// Shown in RichTextBox2 when about.rtf cannot be read.
inline constexpr std::string_view kAboutUnreadableText = "无法读取说明文件 about.rtf。";

} // namespace wubi
