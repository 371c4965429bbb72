// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace wubi {

// Virtual-key codes as the windows receive them with a key-down: letters are
// 'A' (65) to 'Z' (90) whatever the case.
namespace vk {
inline constexpr int kBackspace = 8;
inline constexpr int kEnter = 13;
inline constexpr int kSpace = 32;
inline constexpr int kPageUp = 33;
inline constexpr int kPageDown = 34;
inline constexpr int kUp = 38;
inline constexpr int kDown = 40;
inline constexpr int kF1 = 112;
// A key that an input method consumed without showing which one: it answers
// no letter target.
inline constexpr int kProcessKey = 229;

inline constexpr bool isLetter(int code) { return code >= 'A' && code <= 'Z'; }
} // namespace vk

// Character codes of key-press events.
namespace keychar {
inline constexpr int kBackspace = 8;
inline constexpr int kEnter = 13;
} // namespace keychar

} // namespace wubi
