// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <random>

namespace wubi {

// The one random source of a window: uniform values in [0, 1). Tests inject a
// deterministic one; the program uses a generator seeded once.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual double uniform() = 0;

    // floor(uniform() * n), a whole number from 0 to n - 1.
    int below(int n) { return static_cast<int>(uniform() * n); }
};

class SeededRandom final : public RandomSource {
public:
    SeededRandom() : engine_(std::random_device{}()) {}
    explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}
    double uniform() override { return dist_(engine_); }

private:
    std::mt19937_64 engine_;
    std::uniform_real_distribution<double> dist_{0.0, 1.0};
};

} // namespace wubi
