// SPDX-License-Identifier: GPL-3.0-or-later
// The code lookup and the review plan, as the record window uses them:
// - loading one edition's lookup table (read and indexed), once per run of the
//   window, on its first query;
// - one lookup of a line in both editions, on each change of the box: a
//   sentence with punctuation, and the longest line the lookup takes;
// - the book's codes of one entry;
// - the review plan of a year's book: 600 characters, answered on 365 days.

#include "lookup/CodeLookup.h"
#include "review/ReviewSchedule.h"
#include "text/TextFile.h"

#include "Repeated.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const std::string kAppDir = WUBI_APP_DIR;

std::string tableBytes(wubi::WubiVersion edition) {
    const std::string path = kAppDir + "/" + std::string(wubi::CodeLookup::tableFile(edition));
    const auto bytes = wubi::readFileBytes(path);
    if (!bytes || bytes->empty()) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        std::exit(1);
    }
    return *bytes;
}

wubi::CodeLookup &lookup() {
    static wubi::CodeLookup loaded(wubi::CodeTable(tableBytes(wubi::WubiVersion::V86)),
                                   wubi::CodeTable(tableBytes(wubi::WubiVersion::V98)));
    return loaded;
}

// A line as a learner pastes it: 45 characters with punctuation and a letter.
const char kSentence[] =
    "五笔字型输入法把汉字拆成字根，按键打出编码；练熟了，每分钟能打一百多个字。"
    "A计算机网络";

void BM_LoadTable(benchmark::State &state) {
    const auto edition = state.range(0) == 98 ? wubi::WubiVersion::V98 : wubi::WubiVersion::V86;
    const std::string path = kAppDir + "/" + std::string(wubi::CodeLookup::tableFile(edition));
    std::size_t characters = 0;
    for (auto _ : state) {
        const wubi::CodeTable table(*wubi::readFileBytes(path));
        characters = table.characterCount();
        benchmark::DoNotOptimize(characters);
    }
    state.counters["characters"] = static_cast<double>(characters);
}

void BM_LookUpLine(benchmark::State &state) {
    std::string line;
    if (state.range(0) == 0) {
        line = kSentence;
    } else {
        // The longest line looked up: rarer characters, all of them coded.
        while (line.size() < 4 * wubi::kLookupLineLimit)
            line += "藏经起命年机夫𪚥";
    }
    wubi::CodeLookup &l = lookup();
    std::size_t characters = 0;
    for (auto _ : state) {
        const wubi::LineLookup result = l.lookUp(line);
        characters = result.characters.size();
        benchmark::DoNotOptimize(result);
    }
    state.counters["characters"] = static_cast<double>(characters);
}

void BM_BookCodes(benchmark::State &state) {
    wubi::CodeLookup &l = lookup();
    for (auto _ : state) {
        benchmark::DoNotOptimize(l.bookCodes(wubi::WubiVersion::V98, "藏"));
        benchmark::DoNotOptimize(l.bookCodes(wubi::WubiVersion::V98, "计算机网络"));
    }
}

// A year of practice: each of 600 characters missed at first, then answered
// on about one day in three, a miss in one answer of five.
void BM_PlanReviewYear(benchmark::State &state) {
    std::vector<wubi::ReviewItem> items(600);
    unsigned seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7fff; };
    std::size_t answers = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i].text = std::to_string(i);
        const int first = static_cast<int>(next() % 365);
        items[i].answers.push_back({first, false});
        for (int day = first + 1; day < 365; ++day)
            if (next() % 3 == 0)
                items[i].answers.push_back({day, next() % 5 != 0});
        answers += items[i].answers.size();
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(wubi::planReview(items, 364));
    state.counters["answers"] = static_cast<double>(answers);
}

using wubi::bench::repeated;

BENCHMARK(BM_LoadTable)->Arg(86)->Arg(98)->Unit(benchmark::kMillisecond)->Apply(repeated);
BENCHMARK(BM_LookUpLine)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Apply(repeated);
BENCHMARK(BM_BookCodes)->Unit(benchmark::kMicrosecond)->Apply(repeated);
BENCHMARK(BM_PlanReviewYear)->Unit(benchmark::kMillisecond)->Apply(repeated);

} // namespace

BENCHMARK_MAIN();
