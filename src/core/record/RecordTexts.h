// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace wubi {

// What the learner is told when the record cannot be kept. The exercise
// always goes on: each says so.
inline constexpr std::string_view kRecordSetAside = "原来的学习记录文件无法读取，已改名保存为“";
inline constexpr std::string_view kRecordSetAsideEnd = "”，从现在起重新记录。";
inline constexpr std::string_view kRecordUnwritable = "学习记录无法保存：不能写入“";
inline constexpr std::string_view kRecordUnwritableEnd = "”。练习照常进行，这次不作记录。";
inline constexpr std::string_view kRecordDiskFull =
    "磁盘已满，学习记录无法保存。练习照常进行，这次不再记录。";
inline constexpr std::string_view kRecordLocked =
    "学习记录文件正被别的程序占用，暂时写不进去。练习照常进行，占用解除后会补记。";
inline constexpr std::string_view kRecordNewer =
    "学习记录文件是新版本的本程序写的，这一版不能写入。练习照常进行，这次不作记录。";
inline constexpr std::string_view kRecordFailed =
    "读写学习记录文件时出错，练习照常进行，这次不再记录。";
inline constexpr std::string_view kRecordClearFailed = "学习记录没能清除，请稍后再试。";
inline constexpr std::string_view kRecordExportFailed = "学习记录没能导出：不能写入“";
inline constexpr std::string_view kRecordExportFailedEnd = "”。";

} // namespace wubi
