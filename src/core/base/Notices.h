// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the learner is told when a part of the program or of the desktop is
// missing, in the program's words. UTF-8.

#include <string>
#include <string_view>

namespace wubi {

// A picture or animation of the application folder that cannot be read:
// `what` is the learner's name for it, `fileName` the file.
inline std::string cannotShowMessage(std::string_view what, std::string_view fileName) {
    return "无法显示" + std::string(what) + "：文件 " + std::string(fileName) + " 缺失或已损坏。";
}

// A document or address to open (the tutorial, a link).
inline std::string documentMissingMessage(std::string_view name) {
    return "无法打开 " + std::string(name) + "：找不到这个文件。";
}
inline std::string noOpenerMessage(std::string_view name) {
    return "无法打开 " + std::string(name) + "：桌面上没有能打开它的程序。";
}

} // namespace wubi
