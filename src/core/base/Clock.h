// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>

namespace wubi {

// The time for code that waits, retries or gives up, so its tests advance
// time instead of sleeping. Monotonic: a change of the wall clock never moves it.
class Clock {
public:
    using time_point = std::chrono::steady_clock::time_point;
    virtual ~Clock() = default;
    virtual time_point now() const = 0;
};

class SteadyClock final : public Clock {
public:
    time_point now() const override { return std::chrono::steady_clock::now(); }
};

} // namespace wubi
