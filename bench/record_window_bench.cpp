// SPDX-License-Identifier: GPL-3.0-or-later
// The record window opened over a generated year of daily practice (see
// RecordYear.h), offscreen: from nothing to its first page painted, the
// record file opened and read as the window does when the menu opens it. The
// month (the window's first view) and the whole year (全部) of the 进步 page,
// the 键位 page, the 错字本 page with the book of the year's misses, and an
// empty record for comparison. Median and p90.
//
// The year is generated once into $WUBI_RECORD_YEAR (default:
// record-year.sqlite3 in the working folder) and kept for later runs.

#include "record/LearnerRecord.h"
#include "support/qt/FakeServices.h"
#include "windows/Form7.h"

#include "RecordYear.h"
#include "Repeated.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace {

using namespace wubi;
using namespace wubi::testing;

class Silent final : public MessageSink {
public:
    void showMessage(const std::string &) override {}
};

std::string yearPath() {
    const char *path = std::getenv("WUBI_RECORD_YEAR");
    return path && *path ? path : "record-year.sqlite3";
}

enum class Shown { Month, Year, Keys, Book };

// One opening: the program's record object made afresh (so the file is
// opened again), the window built, shown and painted. Closing it (untimed)
// writes the record file back, which the opening does not wait for.
void openWindow(benchmark::State &state, const std::string &path, ManualWallClock &clock,
                Shown shown) {
    QTemporaryDir settings;
    Silent silent;
    FakeDesktop desk;
    desk.services.settingsPath = settings.filePath(QStringLiteral("option.txt"));
    // The code tables the book shows codes from lie beside the benchmark.
    desk.services.appFolder = QCoreApplication::applicationDirPath();
    const std::string settingsFile = settings.filePath(QStringLiteral("record.conf")).toStdString();
    for (auto _ : state) {
        auto record = std::make_unique<LearnerRecord>(path, RecordSettingsFile(settingsFile),
                                                      clock, silent);
        desk.services.record = record.get();
        auto form = std::make_unique<Form7>(desk.services);
        form->show();
        if (shown == Shown::Year)
            form->findChild<QRadioButton *>(QStringLiteral("RangeAll"))->click();
        else if (shown == Shown::Keys)
            form->findChild<QTabBar *>(QStringLiteral("PageTabs"))->setCurrentIndex(1);
        else if (shown == Shown::Book)
            form->findChild<QTabBar *>(QStringLiteral("PageTabs"))->setCurrentIndex(3);
        QApplication::processEvents();
        state.PauseTiming();
        form.reset();
        record.reset();
        state.ResumeTiming();
    }
}

void BM_RecordWindowYear(benchmark::State &state) {
    static ManualWallClock clock;
    static const std::string path = [] {
        bench::recordYearFile(yearPath(), clock);
        return yearPath();
    }();
    openWindow(state, path, clock, static_cast<Shown>(state.range(0)));
}

void BM_RecordWindowEmpty(benchmark::State &state) {
    QTemporaryDir folder;
    ManualWallClock clock;
    openWindow(state, folder.filePath(QStringLiteral("record.sqlite3")).toStdString(), clock,
               Shown::Month);
}

BENCHMARK(BM_RecordWindowYear)
    ->ArgName("shown")
    ->Arg(static_cast<int>(Shown::Month))
    ->Arg(static_cast<int>(Shown::Year))
    ->Arg(static_cast<int>(Shown::Keys))
    ->Arg(static_cast<int>(Shown::Book))
    ->Unit(benchmark::kMillisecond)
    ->Apply(bench::repeated);
BENCHMARK(BM_RecordWindowEmpty)->Unit(benchmark::kMillisecond)->Apply(bench::repeated);

} // namespace
