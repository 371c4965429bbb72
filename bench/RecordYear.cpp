// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordYear.h"

#include "base/MessageSink.h"
#include "record/RecordStore.h"
#include "text/Utf8.h"

#include <cmath>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <vector>

namespace wubi::bench {

namespace {

using namespace std::chrono_literals;

// Turns any message from the store into an exception, so a failed store call stops generation
// instead of passing silently; the text keeps the "record year: " prefix.
class Quiet final : public MessageSink {
public:
    void showMessage(const std::string &text) override {
        throw std::runtime_error("record year: " + text);
    }
};

// `count` different items of single characters, or of phrases of two to four
// characters when `phrases`.
std::vector<std::string> pool(char32_t first, int count, bool phrases = false) {
    std::vector<std::string> items;
    for (int i = 0; i < count; ++i) {
        std::u32string item;
        // Item lengths cycle 2, 3, 4 for phrases. Code points are first + (i*7 + k*131) % 20000,
        // so with phrases item 1 is first+7, first+138, first+269.
        const int length = phrases ? 2 + i % 3 : 1;
        for (int k = 0; k < length; ++k)
            item += static_cast<char32_t>(first + (i * 7 + k * 131) % 20000);
        items.push_back(utf8::encode(item));
    }
    return items;
}

struct Learner {
    // A fixed seed makes every run draw the same sequence, which is what keeps the year
    // deterministic.
    std::mt19937 random{2025};
    std::uniform_real_distribution<double> unit{0.0, 1.0};
    // Set once per day by the loop; it drives the speeds and the miss rate below.
    double progress = 0; // 0 on the first day, 1 on the last

    bool chance(double p) { return unit(random) < p; }
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    // Linear between the two speeds: perMinute(20, 60) gives 20 on day 0 and 40 at progress 0.5.
    double perMinute(double first, double last) { return first + (last - first) * progress; }
    // Falls from 0.15 on the first day to 0.05 on the last.
    double missRate() { return 0.15 - 0.10 * progress; }
};

} // namespace

RecordYearSize generateRecordYear(const std::string &path, testing::ManualWallClock &clock) {
    // The store starts from an empty file each time, not appending to an earlier year.
    std::filesystem::remove(path);
    Quiet quiet;
    RecordYearSize size;
    {
        RecordStore store(path, clock, quiet);
        if (!store.open())
            throw std::runtime_error("record year: cannot open " + path);
        Learner learner;

        const std::vector<std::vector<std::string>> lessons = {
            pool(U'\u4E00', 25),         // level 1
            pool(U'\u4E80', 600),        // level 2
            pool(U'\u5200', 800),        // level 3
            pool(U'\u5800', 2000),       // level 4
            pool(U'\u6000', 3000, true), // phrases
        };
        const std::vector<std::string> article = pool(U'\u4E00', 3500);
        const auto V86 = WubiVersion::V86;
        std::chrono::seconds sinceWrite{0};
        const auto writeEvery = [&](std::chrono::seconds elapsed) {
            // A write per five minutes: the file ends the same as with one per few seconds.
            sinceWrite += elapsed;
            if (sinceWrite >= 5min) {
                store.flush();
                sinceWrite = 0s;
            }
        };

        for (int day = 0; day < 365; ++day) {
            // Dividing by 364 makes day 0 give 0 and day 364 give exactly 1.
            learner.progress = day / 364.0;
            clock.setLocal(2025, 1, 1, 19, 0);
            clock.advance(std::chrono::hours(24 * day));

            // An hour of code lessons, a quarter of an hour each of four of them.
            for (int block = 0; block < 4; ++block) {
                // For the first 60 days the blocks are levels 1 to 4; after that they rotate over
                // all five, so day 61 runs lessons 1, 2, 3, 4.
                const int lesson = day < 60 ? block : (block + day) % 5;
                const auto &items = lessons[static_cast<std::size_t>(lesson)];
                // Phrases are typed at half the speed of single characters.
                const double perMinute = learner.perMinute(20, 60) / (lesson == 4 ? 2 : 1);
                // On day 0 a level runs 20 per minute for 15 minutes: 300 targets, 3000 ms apart.
                const int targets = static_cast<int>(perMinute * 15);
                int correct = 0;
                for (int i = 0; i < targets; ++i) {
                    const int ms = static_cast<int>(60000 / perMinute);
                    clock.advance(std::chrono::milliseconds(ms));
                    // A learner misses the same hard ones: the low end of each pool.
                    const int index = learner.chance(0.3)
                                          ? learner.between(0, std::min<int>(40, items.size() - 1))
                                          : learner.between(0, static_cast<int>(items.size()) - 1);
                    const bool right = !learner.chance(learner.missRate());
                    // The wrong entry is an item one to three places further on, wrapping at the
                    // end. It is reported only when the answer is wrong.
                    const std::string &typed = items[static_cast<std::size_t>(
                        (index + learner.between(1, 3)) % static_cast<int>(items.size()))];
                    // Lessons 0 to 4 map onto LessonKind values 3 to 7.
                    store.targetAnswered({V86, exerciseOf(static_cast<LessonKind>(3 + lesson)),
                                          items[static_cast<std::size_t>(index)], right,
                                          right ? std::string_view() : std::string_view(typed),
                                          learner.chance(0.08 - 0.06 * learner.progress), ms});
                    correct += right;
                    // Whole seconds only: 3000 ms adds 3 s toward the five-minute write.
                    writeEvery(std::chrono::seconds(ms / 1000));
                }
                store.runEnded({V86, exerciseOf(static_cast<LessonKind>(3 + lesson)), 15 * 60,
                                targets, correct, targets - correct});
                // One event per target plus the run's end.
                size.events += targets + 1;
            }

            // An hour of article pages of 100 characters.
            const double perMinute = learner.perMinute(15, 60);
            // At 15 per minute a page takes 400 s, so the hour holds 3600/400 = 9 pages. At 60 per
            // minute it takes 100 s, giving 36 pages.
            const int pageSeconds = static_cast<int>(100 / perMinute * 60);
            for (int page = 0; page < 3600 / pageSeconds; ++page) {
                int correct = 0;
                for (int cell = 0; cell < 100; ++cell) {
                    // Frequent characters come more often (rank 1/r, roughly).
                    const double r = learner.unit(learner.random);
                    // pow(3500, r) runs from 1 up to just under 3500, so the index is 0 to 3498
                    // and leans to the start: r = 0.5 gives 59, index 58.
                    const auto index = static_cast<std::size_t>(std::pow(3500.0, r)) - 1;
                    const char32_t expected = utf8::decode(article[index])[0];
                    const bool right = !learner.chance(learner.missRate());
                    const char32_t committed =
                        right ? expected : utf8::decode(article[(index + 1) % article.size()])[0];
                    store.articleCharTyped({V86, expected, committed, learner.chance(0.05)});
                    correct += right;
                }
                clock.advance(std::chrono::seconds(pageSeconds));
                // Page numbers start at 2; the last field is right characters per minute, 90 right
                // in 400 s giving 13.
                store.articlePageEnded({V86, "红楼梦", page + 2, pageSeconds, 100, correct,
                                        100 - correct,
                                        static_cast<int>(correct * 60 / pageSeconds)});
                writeEvery(std::chrono::seconds(pageSeconds));
                // The page's 100 characters plus its end.
                size.events += 101;
            }

            // Ten minutes of letters and a fingering-test page.
            const int letters = static_cast<int>(learner.perMinute(40, 120) * 10);
            int right = 0;
            for (int i = 0; i < letters; ++i) {
                // Asks A to Y in turn, since i % 25 never reaches Z.
                const char32_t asked = U'A' + static_cast<char32_t>(i % 25);
                const bool ok = !learner.chance(learner.missRate());
                store.keyJudged(
                    {V86, Exercise::Letters, asked,
                     ok ? asked : U'A' + static_cast<char32_t>(learner.between(0, 25))});
                right += ok;
            }
            clock.advance(10min);
            store.runEnded({V86, Exercise::Letters, 600, letters, right, letters - right});
            store.fingeringPageEnded({V86, 300, 400, 370});
            // The letters, plus the run's end and the fingering page.
            size.events += letters + 2;
            store.flush();
        }
        store.flush();
    }
    // Measured after the store has closed and written everything.
    size.fileBytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
    return size;
}

RecordYearSize recordYearFile(const std::string &path, testing::ManualWallClock &clock) {
    RecordYearSize size;
    if (!std::filesystem::exists(path)) {
        // Writing to ".part" and renaming means a run stopped halfway leaves nothing at `path` to
        // be mistaken for a finished year.
        size = generateRecordYear(path + ".part", clock);
        std::filesystem::rename(path + ".part", path);
    }
    // Set whether or not the file was just made, so every benchmark starts from the same clock.
    clock.setLocal(2025, 1, 1, 21, 0);
    clock.advance(std::chrono::hours(24 * 364));
    // When the file already existed, `events` stays 0; only the byte count is filled in.
    size.fileBytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
    return size;
}

} // namespace wubi::bench
