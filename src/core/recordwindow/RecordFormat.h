// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How the record window writes its figures.

#include "record/RecordEvents.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace wubi {

// `value` rounded to `decimals` places (0 or 1), a trailing ".0" dropped.
std::string numberText(double value, int decimals);

// A time practised: "1小时5分", "12分30秒", "40秒".
std::string durationText(std::int64_t seconds);

// 字/分 for the exercises that ask characters, 键/分 for those that ask keys.
std::string_view speedUnit(Exercise exercise);

} // namespace wubi
