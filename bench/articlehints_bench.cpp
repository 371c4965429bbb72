// SPDX-License-Identifier: GPL-3.0-or-later
// The article test's code hints: one lookup per typed character and one per
// mouse movement over a cell. The first-occurrence index against a plain scan
// of the whole 86 table, for a character near the table's start, one in the
// middle and its last one, in the same run.

#include "articletest/CodeHintTable.h"
#include "text/TextFile.h"
#include "text/Utf8.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const std::string kTablePath = std::string(WUBI_APP_DIR) + "/iden86.txt";

struct Table {
    Table() {
        const auto read = wubi::readTextFile(kTablePath);
        if (!read || read->empty()) {
            std::fprintf(stderr, "cannot read %s\n", kTablePath.c_str());
            std::exit(1);
        }
        text = *read;
        code = wubi::utf8::decode(text);
        index = wubi::CodeHintTable(text);
    }
    // The character at a share of the table, at the start of its line.
    char32_t characterAt(double share) const {
        std::size_t at = static_cast<std::size_t>(share * static_cast<double>(code.size() - 6));
        while (at > 0 && code[at - 1] != U'\n')
            --at;
        return code[at];
    }

    std::string text;
    std::u32string code;
    wubi::CodeHintTable index;
};

const Table &table() {
    static const Table t;
    return t;
}

// The share of the table where the looked-up character stands, in percent.
double shareArg(const benchmark::State &state) {
    return state.range(0) / 100.0;
}

// LookUpCode as a scan from the table's first character.
std::string scanLookUp(const std::u32string &code, char32_t c) {
    const std::size_t at = code.find(c);
    return at == std::u32string::npos ? std::string() : wubi::utf8::encode(code.substr(at, 5));
}

void BM_HintByIndex(benchmark::State &state) {
    const Table &t = table();
    const char32_t c = t.characterAt(shareArg(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(t.index.lookUp(c));
}

void BM_HintByScan(benchmark::State &state) {
    const Table &t = table();
    const char32_t c = t.characterAt(shareArg(state));
    if (scanLookUp(t.code, c) != t.index.lookUp(c))
        state.SkipWithError("the index and the scan disagree");
    for (auto _ : state)
        benchmark::DoNotOptimize(scanLookUp(t.code, c));
}

// Building the index, once per window load.
void BM_BuildIndex(benchmark::State &state) {
    const Table &t = table();
    for (auto _ : state)
        benchmark::DoNotOptimize(wubi::CodeHintTable(t.text));
    state.counters["table_chars"] = static_cast<double>(t.code.size());
}

BENCHMARK(BM_HintByIndex)->Arg(0)->Arg(50)->Arg(100)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_HintByScan)->Arg(0)->Arg(50)->Arg(100)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_BuildIndex)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
