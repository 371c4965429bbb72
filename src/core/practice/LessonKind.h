// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

namespace wubi {

// The eight lessons of the practice window, in list order.
enum class LessonKind { Letters, Mnemonic, Radicals, Level1, Level2, Level3, Level4, Phrases };

inline constexpr std::array<LessonKind, 8> kAllLessons = {
    LessonKind::Letters, LessonKind::Mnemonic, LessonKind::Radicals, LessonKind::Level1,
    LessonKind::Level2,  LessonKind::Level3,   LessonKind::Level4,   LessonKind::Phrases};

constexpr int lessonIndex(LessonKind k) {
    return static_cast<int>(k);
}

// The lessons typed through the Wubi input method; the others are judged by key.
constexpr bool isCodeLesson(LessonKind k) {
    return lessonIndex(k) >= lessonIndex(LessonKind::Level1);
}

} // namespace wubi
