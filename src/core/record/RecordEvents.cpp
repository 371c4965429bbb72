// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/RecordEvents.h"

#include "text/Utf8.h"

#include <array>
#include <string>

namespace wubi {

std::string_view exerciseName(Exercise exercise) {
    static constexpr std::array<std::string_view, kExerciseCount> kNames = {
        "字母", "口诀", "字根",     "一级",     "二级",     "三级",
        "四级", "词组", "五笔测试", "指法练习", "指法测试", "复习"};
    const auto index = static_cast<std::size_t>(exercise);
    // Numbers outside the table read as "?" rather than indexing past it.
    return index < kNames.size() ? kNames[index] : std::string_view("?");
}

char32_t keyOfCharacter(char32_t c) {
    // Capitals and characters that are not signs fall through and stand for themselves.
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 'A';
    // The shifted signs of a US keyboard and the key that types them.
    static constexpr std::string_view kShifted = "~!@#$%^&*()_+{}|:\"<>?";
    static constexpr std::string_view kPlain = "`1234567890-=[]\\;',./";
    // The two strings line up position by position: '!' sits at index 1 of kShifted and maps to
    // kPlain[1] = '1', and ':' at index 16 maps to ';'. The c < 128 test keeps a wide character
    // from being cut down to a byte that matches.
    const std::size_t at = c < 128 ? kShifted.find(static_cast<char>(c)) : std::string_view::npos;
    return at == std::string_view::npos ? c : static_cast<char32_t>(kPlain[at]);
}

char32_t keyOfVirtualKey(int keyCode) {
    if ((keyCode >= 'A' && keyCode <= 'Z') || (keyCode >= '0' && keyCode <= '9') || keyCode == ' ')
        return static_cast<char32_t>(keyCode);
    // The punctuation keys' codes: 186 to 192, then 219 to 222.
    static constexpr std::string_view kFirst = ";=,-./`";
    static constexpr std::string_view kSecond = "[\\]'";
    // Worked example: 188 gives kFirst[2] = ',', 222 gives kSecond[3] = '\'', and 193 to 218 or
    // 223 and above give 0.
    if (keyCode >= 186 && keyCode < 186 + static_cast<int>(kFirst.size()))
        return static_cast<char32_t>(kFirst[keyCode - 186]);
    if (keyCode >= 219 && keyCode < 219 + static_cast<int>(kSecond.size()))
        return static_cast<char32_t>(kSecond[keyCode - 219]);
    return 0;
}

std::string keyName(char32_t key) {
    if (key == ' ')
        return "空格";
    return utf8::encode(key);
}

} // namespace wubi
