// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A random source whose draws the test decides.

#include "base/RandomSource.h"

#include <cmath>
#include <deque>

namespace wubi::testing {

// Hands out the queued values in order, then `fallback`.
class ScriptedRandom final : public RandomSource {
public:
    double uniform() override {
        if (queue.empty())
            return fallback;
        const double r = queue.front();
        queue.pop_front();
        return r;
    }
    std::deque<double> queue;
    double fallback = 0.0;
};

// The r that draws position k of n with floor(r * n + 1).
inline double drawing(int k, int n) { return (k - 0.5) / n; }

// The largest r below 1: the last position of every draw.
inline const double kLastDraw = std::nextafter(1.0, 0.0);

} // namespace wubi::testing
