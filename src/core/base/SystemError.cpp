// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/SystemError.h"

#include <cerrno>

namespace wubi {

// Maps a file operation's errno value to a fixed Chinese phrase. Numbers that mean the same thing
// to the learner share one phrase: EACCES with EPERM, EMFILE with ENFILE, and EBUSY with ETXTBSY.
std::string systemErrorText(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
        return "没有写入这里的权限";
    case EROFS:
        return "这个位置是只读的";
    case ENOSPC:
        return "磁盘已满";
    case EDQUOT:
        return "超出了磁盘配额";
    case ENOENT:
        return "所在的文件夹不存在";
    case ENOTDIR:
        return "路径中有一项不是文件夹";
    case EISDIR:
        return "这个位置是一个文件夹";
    case EIO:
        return "读写磁盘时出错";
    case ENAMETOOLONG:
        return "路径太长";
    case ELOOP:
        return "路径中的链接绕成了圈";
    case EMFILE:
    case ENFILE:
        return "打开的文件太多";
    case EBUSY:
    case ETXTBSY:
        return "文件正在被使用";
    case ENOMEM:
        return "内存不足";
    // Any other number falls through to its decimal value, including 0 or a negative one: -1 gives
    // "系统错误 -1".
    default:
        return "系统错误 " + std::to_string(error);
    }
}

} // namespace wubi
