// SPDX-License-Identifier: GPL-3.0-or-later
// The main of the window benchmarks: widgets need an application object, and
// the offscreen platform keeps a display server out of the timings.

#include <QApplication>

#include <benchmark/benchmark.h>

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
