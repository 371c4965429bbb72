// SPDX-License-Identifier: GPL-3.0-or-later
// The learner's record: what noting an event costs on the key path (CPU
// time and allocations), what one write of a few
// seconds' events costs, and how a year of practice reads: its size, the
// opening and the figures of each view of the record window.
//
//   record_bench [--record_year=PATH] [benchmark options]
//
// The year is generated once into PATH (default: record-year.sqlite3 in the
// working folder) and kept for later runs.

#include "RecordYear.h"

#include "base/MessageSink.h"
#include "record/RecordStore.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <new>
#include <unistd.h>

namespace {

std::atomic<long> allocations{0};

} // namespace

// Every allocation of the program is counted, so a benchmark can say how many
// one event costs. (GCC takes the malloc and free below for a mismatch.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void *operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void *p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
void operator delete(void *p) noexcept {
    std::free(p);
}
void operator delete(void *p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace wubi;
using wubi::testing::ManualWallClock;
namespace fs = std::filesystem;

std::string yearPath = "record-year.sqlite3";

class Silent final : public MessageSink {
public:
    void showMessage(const std::string &) override {}
};

std::string scratchFile(const char *name) {
    const fs::path folder =
        fs::temp_directory_path() / ("wubi-record-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    return (folder / name).string();
}

// Notes events as a session does, writing the queue (untimed) every 4,096.
// Counts the allocations all the notes made: the queue grows to 4,096 once.
template <typename Note> void noteEvents(benchmark::State &state, Note note) {
    ManualWallClock clock;
    Silent silent;
    RecordStore store(scratchFile("notes.sqlite3"), clock, silent);
    store.open();
    long allocated = 0;
    long events = 0;
    for (auto _ : state) {
        const long before = allocations.load(std::memory_order_relaxed);
        note(store);
        allocated += allocations.load(std::memory_order_relaxed) - before;
        if (++events % 4096 == 0) {
            state.PauseTiming();
            store.flush();
            state.ResumeTiming();
        }
    }
    // The CPU column is the cost; a frame share here would count the writes too.
    state.counters["allocs"] = static_cast<double>(allocated);
}

void BM_NoteTarget(benchmark::State &state) {
    noteEvents(state, [](RecordStore &store) {
        store.targetAnswered({WubiVersion::V86, Exercise::Level2, "经", false, "红", false, 830});
    });
}

void BM_NotePhrase(benchmark::State &state) {
    noteEvents(state, [](RecordStore &store) {
        store.targetAnswered(
            {WubiVersion::V86, Exercise::Phrases, "中华人民共和国", true, {}, true, 2400});
    });
}

void BM_NoteArticleChar(benchmark::State &state) {
    noteEvents(state, [](RecordStore &store) {
        store.articleCharTyped({WubiVersion::V86, U'的', U'的', false});
    });
}

void BM_NoteKey(benchmark::State &state) {
    noteEvents(state, [](RecordStore &store) {
        store.keyJudged({WubiVersion::V86, Exercise::Letters, U'A', U'S'});
    });
}

// Events of a few seconds into the year's record (a copy), Arg of them.
void queueBatch(RecordStore &store, int events, int round) {
    for (int i = 0; i < events; ++i) {
        const std::string item = "字" + std::to_string((round * 31 + i) % 5000);
        if (i % 3 == 0)
            store.targetAnswered(
                {WubiVersion::V86, Exercise::Level3, item, i % 10 != 0, "错", false, 900});
        else if (i % 3 == 1)
            store.articleCharTyped(
                {WubiVersion::V86, U'的' + static_cast<char32_t>(i), U'的', false});
        else
            store.keyJudged({WubiVersion::V86, Exercise::Letters, U'A', U'A'});
    }
}

// The timer's write while the learner types (flushIfDue), or the write at a
// lesson switch or a close that also copies the log into the file (flush).
template <bool AtSwitch> void BM_Write(benchmark::State &state) {
    ManualWallClock clock;
    bench::recordYearFile(yearPath, clock);
    const std::string copy = scratchFile("write.sqlite3");
    fs::copy_file(yearPath, copy, fs::copy_options::overwrite_existing);
    Silent silent;
    RecordStore store(copy, clock, silent);
    store.open();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        queueBatch(store, static_cast<int>(state.range(0)), ++round);
        clock.advance(std::chrono::seconds(3));
        state.ResumeTiming();
        if (AtSwitch)
            store.flush();
        else
            store.flushIfDue();
    }
}
void BM_WriteWhileTyping(benchmark::State &state) {
    BM_Write<false>(state);
}
void BM_WriteAtSwitch(benchmark::State &state) {
    BM_Write<true>(state);
}

struct Year {
    Year() {
        const bench::RecordYearSize size = bench::recordYearFile(yearPath, clock);
        fileMegabytes = static_cast<double>(size.fileBytes) / (1 << 20);
    }
    ManualWallClock clock;
    Silent silent;
    double fileMegabytes = 0;
};

Year &year() {
    static Year y;
    return y;
}

// Drops the file from the page cache, as after a reboot (clean pages only).
void dropFromCache(const std::string &path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd >= 0) {
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
}

// What the record window does when 进步 shows: open the file, read the month's chart.
void BM_YearOpenAndProgress(benchmark::State &state) {
    Year &y = year();
    const bool cold = state.range(0) != 0;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            dropFromCache(yearPath);
            state.ResumeTiming();
        }
        RecordStore store(yearPath, y.clock, y.silent);
        store.open();
        benchmark::DoNotOptimize(store.progress(WubiVersion::V86, RecordRange::Month));
    }
    state.counters["file_MB"] = y.fileMegabytes;
}

template <typename Read> void readYear(benchmark::State &state, Read read) {
    Year &y = year();
    RecordStore store(yearPath, y.clock, y.silent);
    store.open();
    std::size_t rows = 0;
    for (auto _ : state) {
        auto figures = read(store);
        rows = figures.size();
        benchmark::DoNotOptimize(figures);
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_YearProgress(benchmark::State &state) {
    const auto range = static_cast<RecordRange>(state.range(0));
    readYear(state, [&](RecordStore &s) { return s.progress(WubiVersion::V86, range); });
}
void BM_YearKeys(benchmark::State &state) {
    readYear(state, [](RecordStore &s) { return s.keyFigures(RecordRange::Everything); });
}
void BM_YearToday(benchmark::State &state) {
    readYear(state, [](RecordStore &s) { return s.todayFigures().exercises; });
}
void BM_YearBook(benchmark::State &state) {
    readYear(state, [](RecordStore &s) { return s.missedBook(WubiVersion::V86); });
}
void BM_YearReviewItems(benchmark::State &state) {
    readYear(state, [](RecordStore &s) { return s.reviewItems(WubiVersion::V86); });
}
// What the window shows as the number due today: the items and their plan.
void BM_YearReviewPlan(benchmark::State &state) {
    Year &y = year();
    readYear(state, [&](RecordStore &s) {
        return planReview(s.reviewItems(WubiVersion::V86), localDay(y.clock, y.clock.now())).due;
    });
}

// A fixed count: the untimed writes between the notes would otherwise take minutes.
BENCHMARK(BM_NoteTarget)->Iterations(1 << 20);
BENCHMARK(BM_NotePhrase)->Iterations(1 << 20);
BENCHMARK(BM_NoteArticleChar)->Iterations(1 << 20);
BENCHMARK(BM_NoteKey)->Iterations(1 << 20);
BENCHMARK(BM_WriteWhileTyping)
    ->Arg(10)
    ->Arg(30)
    ->Arg(300)
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteAtSwitch)->Arg(30)->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_YearOpenAndProgress)->ArgName("cold")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YearProgress)
    ->ArgName("range")
    ->Arg(static_cast<int>(RecordRange::Week))
    ->Arg(static_cast<int>(RecordRange::Month))
    ->Arg(static_cast<int>(RecordRange::Everything))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YearKeys)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YearToday)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YearBook)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YearReviewItems)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YearReviewPlan)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--record_year=", 14) == 0) {
            yearPath = argv[i] + 14;
            argv[i--] = argv[--argc];
        }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(fs::path(scratchFile("x")).parent_path());
    return 0;
}
