// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace wubi::bench {

// The 90th percentile of a benchmark's repetitions.
inline double p90(const std::vector<double> &v) {
    std::vector<double> s = v;
    std::sort(s.begin(), s.end());
    return s.empty() ? 0
                     : s[static_cast<std::size_t>(0.9 * static_cast<double>(s.size() - 1) + 0.5)];
}

// A row of median and p90 over 11 repetitions.
inline void repeated(benchmark::internal::Benchmark *b) {
    b->Repetitions(11)->ComputeStatistics("p90", p90)->ReportAggregatesOnly(true);
}

} // namespace wubi::bench
