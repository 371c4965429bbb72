// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of the input-method catalogue on a real desktop: Build (every window
// load) and one switch (every lesson click), against whichever framework
// serves the program. Run it through bench/ime_bench.sh, which starts each
// daemon on a private desktop; without one it measures Build with no daemon.

#include "ime/DesktopIme.h"
#include "input/InputMethodCatalogue.h"
#include "ui/controls/InputBox.h"
#include "ui/services/DesktopServices.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>

#include <benchmark/benchmark.h>

#include <iostream>
#include <memory>

namespace {

class SilentMessages final : public wubi::MessageSink {
public:
    void showMessage(const std::string &) override {}
};

wubi::ImePlatform *platform = nullptr;
bool noDaemon = true;
SilentMessages messages;

void waitFor(const std::function<bool()> &condition, int ms) {
    QElapsedTimer t;
    t.start();
    while (!condition() && t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
}

void BM_Build(benchmark::State &state) {
    for (auto _ : state) {
        wubi::InputMethodCatalogue catalogue(*platform, messages);
        catalogue.Build();
        benchmark::DoNotOptimize(catalogue.entries().data());
        if (catalogue.entries().empty() != (platform == nullptr || noDaemon)) {
            state.SkipWithError("the catalogue came out wrong: a daemon stopped answering?");
            break;
        }
    }
}

// One switch per iteration, alternating Wubi and English as lesson clicks do.
void BM_Switch(benchmark::State &state) {
    wubi::InputMethodCatalogue catalogue(*platform, messages);
    catalogue.Build();
    bool wubi = true;
    for (auto _ : state) {
        if (wubi)
            catalogue.SwitchToWubi(wubi::WubiVersion::V86);
        else
            catalogue.SwitchToEnglish("您未安装英文输入法");
        wubi = !wubi;
        // Let the input context take the new engine's events, as between clicks.
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const QString framework = qEnvironmentVariable("IME_FRAMEWORK", QStringLiteral("none"));

    // A focused box, so the framework has a client to switch (Fcitx 5 ignores
    // switches without one).
    wubi::InputBox box;
    box.show();
    box.activateWindow();
    box.setFocus();
    waitFor([&] { return box.hasFocus(); }, 3000);

    QElapsedTimer connecting;
    connecting.start();
    auto desktop = wubi::createDesktopImePlatform(std::make_shared<wubi::SteadyClock>(),
                                                  std::make_shared<wubi::QtTimerFactory>());
    auto &deferred = static_cast<wubi::DeferredImePlatform &>(*desktop);
    waitFor([&] { return deferred.ready(); }, 5000);
    std::cout << "framework: " << framework.toStdString() << ", search for a framework finished in "
              << connecting.elapsed() << " ms (off the user-interface thread)\n";
    platform = desktop.get();
    noDaemon = framework == QLatin1String("none");
    if (framework == QLatin1String("fcitx5"))
        waitFor([] { return !platform->activeLayout().empty(); }, 5000);

    {
        wubi::InputMethodCatalogue catalogue(*platform, messages);
        catalogue.Build();
        std::cout << "catalogue:";
        for (const std::string &entry : catalogue.entries())
            std::cout << " [" << entry << "]";
        std::cout << "\n";
        // Load the engine once: the first switch starts its process.
        QElapsedTimer first;
        first.start();
        catalogue.SwitchToWubi(wubi::WubiVersion::V86);
        std::cout << "first switch to Wubi (engine start): " << first.elapsed() << " ms\n";
        catalogue.SwitchToEnglish("您未安装英文输入法");
    }

    benchmark::RegisterBenchmark("ime/Build", BM_Build)
        ->Unit(noDaemon ? benchmark::kMicrosecond : benchmark::kMillisecond)
        ->Repetitions(7)
        ->ReportAggregatesOnly(true);
    if (framework != QLatin1String("none"))
        benchmark::RegisterBenchmark("ime/Switch", BM_Switch)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(7)
            ->ReportAggregatesOnly(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
