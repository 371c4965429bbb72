// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the application folder's data: the code-hint table decoded from GBK
// (once per article test window), a first-occurrence scan of it (once per
// typed character and per mouse movement over a cell), and the radical chart
// loaded and cut (practice window load, each mnemonic lesson click).

#include "text/TextFile.h"
#include "text/Utf8.h"
#include "ui/pictures/ImageStrip.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

const std::string kAppDir = WUBI_APP_DIR;

std::string rawBytes(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void BM_DecodeGbkHintTable(benchmark::State &state) {
    const std::string bytes = rawBytes(kAppDir + "/iden86.txt");
    for (auto _ : state)
        benchmark::DoNotOptimize(wubi::decodeText(bytes));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_DecodeGbkHintTable)->Unit(benchmark::kMillisecond);

void BM_DecodeUtf8HintTable(benchmark::State &state) {
    const std::string text = wubi::decodeText(rawBytes(kAppDir + "/iden86.txt"));
    for (auto _ : state)
        benchmark::DoNotOptimize(wubi::decodeText(text));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_DecodeUtf8HintTable)->Unit(benchmark::kMillisecond);

// The worst case of a scan from the start: the table's last character.
void BM_ScanHintTableToTheEnd(benchmark::State &state) {
    const std::u32string table = wubi::utf8::decode(*wubi::readTextFile(kAppDir + "/iden86.txt"));
    const char32_t last = table[table.size() - 6];
    for (auto _ : state)
        benchmark::DoNotOptimize(table.find(last));
}
BENCHMARK(BM_ScanHintTableToTheEnd)->Unit(benchmark::kMicrosecond);

void BM_LoadRadicalChart(benchmark::State &state) {
    const QString path = QString::fromStdString(kAppDir + "/zg86.jpg");
    for (auto _ : state) {
        wubi::ImageStrip strip(9, 19);
        strip.load(path);
        benchmark::DoNotOptimize(strip.cell(1));
    }
}
BENCHMARK(BM_LoadRadicalChart)->Unit(benchmark::kMillisecond);

void BM_CutOneCell(benchmark::State &state) {
    wubi::ImageStrip strip(9, 19);
    strip.load(QString::fromStdString(kAppDir + "/zg86.jpg"));
    int n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(strip.cell(n));
        n = (n + 1) % 159;
    }
}
BENCHMARK(BM_CutOneCell)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
