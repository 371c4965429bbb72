// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>

namespace wubi::bench {

// Reports the share of a 16.7 ms frame one iteration takes, in parts per
// million (1 % of a frame is 10,000), timing the loop it is made before. It
// counts the process's CPU time on all its threads: wall time would also count
// whatever else the machine runs meanwhile.
class FrameShare {
public:
    explicit FrameShare(benchmark::State &state) : state_(state), start_(processSeconds()) {}
    ~FrameShare() {
        const double perIteration =
            (processSeconds() - start_) /
            static_cast<double>(std::max<benchmark::IterationCount>(state_.iterations(), 1));
        state_.counters["frame_ppm"] = perIteration / 16.7e-3 * 1e6;
    }
    FrameShare(const FrameShare &) = delete;
    FrameShare &operator=(const FrameShare &) = delete;

private:
    static double processSeconds() {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    }

    benchmark::State &state_;
    double start_;
};

} // namespace wubi::bench
