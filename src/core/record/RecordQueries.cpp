// SPDX-License-Identifier: GPL-3.0-or-later
// The record window's figures.

#include "record/RecordStoreConnection.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <unordered_map>

namespace wubi {

namespace {

// The exercises shown under either edition (Letters, FingeringPractice,
// FingeringTest), as the query below names them.
static_assert(!dependsOnEdition(Exercise::Letters) && exerciseCode(Exercise::Letters) == 0);
// The literals 0, 9 and 10 in kProgress stand for these three exercises; if the enum were
// renumbered, the build would stop at these asserts instead of the query quietly dropping them
// from another edition's figures.
static_assert(!dependsOnEdition(Exercise::FingeringPractice) &&
              static_cast<int>(Exercise::FingeringPractice) == 9);
static_assert(!dependsOnEdition(Exercise::FingeringTest) &&
              static_cast<int>(Exercise::FingeringTest) == 10);

// One row per exercise and day, ordered by exercise and then day; progress() depends on that order
// to gather each exercise's days into one series. ?1 is the first day of the range and ?2 the
// edition code.
constexpr const char *kProgress = R"sql(
SELECT exercise, day, count(*), sum(seconds), sum(strokes), sum(correct) FROM run
WHERE day >= ?1 AND (edition = ?2 OR exercise IN (0, 9, 10))
GROUP BY exercise, day ORDER BY exercise, day)sql";

// Sums over every edition and exercise. The rows are ordered by expected key and then pressed key,
// so keyFigures() finds each expected key's rows together.
constexpr const char *kKeys = R"sql(
SELECT expected, pressed, sum(times) FROM key_day WHERE day >= ?1
GROUP BY expected, pressed ORDER BY expected, pressed)sql";

// Counts every edition's runs of the day, one row per exercise.
constexpr const char *kToday = R"sql(
SELECT exercise, count(*), sum(seconds), sum(strokes), sum(correct), sum(errors) FROM run
WHERE day = ?1 GROUP BY exercise ORDER BY exercise)sql";

// The columns come out as item, typed, times, last_seen; readBook() puts them in MissedRow's own
// order.
constexpr const char *kBook = R"sql(
SELECT item, typed, times, last_seen FROM miss WHERE edition = ?1)sql";

// What the review schedule needs of each book item, one row per item.
constexpr const char *kReviewItems = R"sql(
SELECT item, miss_day, right_after, right_days FROM review_item WHERE edition = ?1)sql";

// When rangeFirstDay gives no first day, the smallest int64 is bound, so `day >= ?1` matches every
// row.
std::int64_t firstDayOf(int today, RecordRange range) {
    return rangeFirstDay(range, today).value_or(std::numeric_limits<std::int64_t>::min());
}

// Rows with an exercise code outside this build's range are skipped, so they are never cast to an
// Exercise that does not exist.
bool knownExercise(std::int64_t code) {
    return code >= 0 && code < kExerciseCount;
}

// Keeps the index of the fastest and the most accurate day, where a negative index means none yet.
// Days without seconds are left out of speed and days without strokes out of accuracy. The
// comparison is strictly greater, so a tie keeps the earlier day: speeds 30, 40, 40 give bestSpeed
// 1.
void markBest(ProgressSeries &series) {
    for (int i = 0; i < static_cast<int>(series.days.size()); ++i) {
        const DayFigures &day = series.days[static_cast<std::size_t>(i)];
        if (day.seconds > 0 &&
            (series.bestSpeed < 0 ||
             day.speed() > series.days[static_cast<std::size_t>(series.bestSpeed)].speed()))
            series.bestSpeed = i;
        if (day.strokes > 0 &&
            (series.bestAccuracy < 0 ||
             day.accuracy() >
                 series.days[static_cast<std::size_t>(series.bestAccuracy)].accuracy()))
            series.bestAccuracy = i;
    }
}

} // namespace

// Runs `query` on the open connection and returns true only when it finished. A damaged file is
// set aside and a new one opened, but the query is not run again, so the caller gets false. Busy
// keeps the connection for the next call. Any other failure drops the connection and switches
// recording off.
bool RecordStore::read(const std::function<void(Connection &)> &query) {
    // Queued events go to the file first, so the figures include what was typed since the last
    // write.
    writeQueue();
    // A lock that kept the file from opening may be gone.
    if (state_ == State::Opening && !db_)
        attemptOpen();
    bool done = false;
    if (db_) {
        try {
            query(*db_);
            done = true;
        } catch (const sql::Error &error) {
            const Failure failure = classify(error);
            // setAsideOnce_ lets a store set a file aside at most once in its life; a second
            // damaged file ends in failed().
            if (failure == Failure::Damaged && !setAsideOnce_) {
                setAsideOnce_ = true;
                if (setAside()) {
                    state_ = State::Opening;
                    attemptOpen();
                } else {
                    failed(Failure::Unwritable);
                }
            } else if (failure != Failure::Busy) {
                db_.reset();
                failed(failure);
            }
        }
    }
    // Messages from failed() or setAside() are shown only after the query has finished and the
    // state is settled.
    deliverMessages();
    return done;
}

int RecordStore::today() const {
    return localDay(clock_, clock_.now());
}

std::vector<ProgressSeries> RecordStore::progress(WubiVersion edition, RecordRange range) {
    std::vector<ProgressSeries> series;
    const bool done = read([&](Connection &c) {
        sql::Statement query(c.db.handle(), kProgress);
        query.bind(1, firstDayOf(today(), range)).bind(2, editionCode(edition));
        while (query.step()) {
            if (!knownExercise(query.integer(0)))
                continue;
            const auto exercise = static_cast<Exercise>(query.integer(0));
            // A new series starts whenever the exercise changes. Rows (1, day 100), (1, day 101),
            // (3, day 100) give two series, and the first has two days.
            if (series.empty() || series.back().exercise != exercise)
                series.push_back({exercise, {}});
            series.back().days.push_back({static_cast<int>(query.integer(1)),
                                          static_cast<int>(query.integer(2)), query.integer(3),
                                          query.integer(4), query.integer(5)});
        }
    });
    // On failure, any rows already gathered are dropped along with the rest.
    if (!done)
        return {};
    for (ProgressSeries &s : series)
        markBest(s);
    return series;
}

// One KeyFigures per expected key. Presses of the expected key count as right and all others as
// wrong. mostWrong is the single wrong key pressed most often. Ties keep the lowest code, because
// rows come ordered by pressed key. For 'a': (a,a,50), (a,q,3), (a,s,3) give right 50, wrong 6,
// mostWrong 'q'.
std::vector<KeyFigures> RecordStore::keyFigures(RecordRange range) {
    std::vector<KeyFigures> keys;
    const bool done = read([&](Connection &c) {
        sql::Statement query(c.db.handle(), kKeys);
        query.bind(1, firstDayOf(today(), range));
        while (query.step()) {
            const auto expected = static_cast<char32_t>(query.integer(0));
            const auto pressed = static_cast<char32_t>(query.integer(1));
            const std::int64_t times = query.integer(2);
            if (keys.empty() || keys.back().key != expected)
                keys.push_back({expected});
            KeyFigures &key = keys.back();
            if (pressed == expected) {
                key.right += times;
                continue;
            }
            key.wrong += times;
            if (times > key.mostWrongTimes) {
                key.mostWrong = pressed;
                key.mostWrongTimes = times;
            }
        }
    });
    return done ? keys : std::vector<KeyFigures>();
}

// The day's totals add up seconds and strokes of known exercises only, the same ones listed in
// `exercises`.
TodayFigures RecordStore::todayFigures() {
    TodayFigures figures;
    const bool done = read([&](Connection &c) {
        sql::Statement query(c.db.handle(), kToday);
        query.bind(1, today());
        while (query.step()) {
            if (!knownExercise(query.integer(0)))
                continue;
            const ExerciseToday exercise{static_cast<Exercise>(query.integer(0)),
                                         static_cast<int>(query.integer(1)),
                                         query.integer(2),
                                         query.integer(3),
                                         query.integer(4),
                                         query.integer(5)};
            figures.seconds += exercise.seconds;
            figures.strokes += exercise.strokes;
            figures.exercises.push_back(exercise);
        }
    });
    return done ? figures : TodayFigures();
}

// Runs inside a read() callback on the caller's connection. rankMissedBook() decides the order of
// the returned rows.
std::vector<MissedRow> RecordStore::readBook(Connection &c, WubiVersion edition) {
    std::vector<MissedRow> rows;
    sql::Statement query(c.db.handle(), kBook);
    query.bind(1, editionCode(edition));
    while (query.step())
        rows.push_back({std::string(query.text(0)), static_cast<int>(query.integer(2)),
                        query.integer(3), std::string(query.text(1))});
    return rankMissedBook(std::move(rows));
}

std::vector<MissedRow> RecordStore::missedBook(WubiVersion edition) {
    std::vector<MissedRow> book;
    const bool done = read([&](Connection &c) { book = readBook(c, edition); });
    return done ? book : std::vector<MissedRow>();
}

// Both deletes run in one write transaction, so an item never stays in review_item after it has
// left miss. Returns whether read() completed.
bool RecordStore::removeFromBook(WubiVersion edition, std::string_view item) {
    return read([&](Connection &c) {
        sql::WriteTransaction transaction(c.db);
        for (const char *remove : {"DELETE FROM miss WHERE edition = ?1 AND item = ?2",
                                   "DELETE FROM review_item WHERE edition = ?1 AND item = ?2"})
            sql::Statement(c.db.handle(), remove).bind(1, editionCode(edition)).bind(2, item).run();
        transaction.commit();
    });
}

// One ReviewItem per book row, in the book's order. The map's keys are views into `book`, which
// outlives the map within this call. If an item appears more than once in the book, emplace keeps
// its first position, so only that position gets answers.
std::vector<ReviewItem> RecordStore::readAnswers(Connection &c, WubiVersion edition,
                                                 const std::vector<MissedRow> &book) {
    std::vector<ReviewItem> items;
    std::unordered_map<std::string_view, std::size_t> index;
    items.reserve(book.size());
    for (const MissedRow &row : book) {
        index.emplace(row.text, items.size());
        items.push_back({row.text, {}});
    }
    sql::Statement rows(c.db.handle(), kReviewItems);
    rows.bind(1, editionCode(edition));
    std::vector<int> rightDays;
    while (rows.step()) {
        // Review rows of items that are not in the ranked book are skipped.
        const auto found = index.find(rows.text(0));
        if (found == index.end())
            continue;
        // The miss, a right answer after it that day, then each later right day once.
        const int missDay = static_cast<int>(rows.integer(1));
        std::vector<ReviewAnswer> &answers = items[found->second].answers;
        answers.push_back({missDay, false});
        // right_after adds a right answer on the miss day itself, after the miss.
        if (rows.integer(2) != 0)
            answers.push_back({missDay, true});
        rightDays.clear();
        // Parses comma-separated days. from_chars leaves `next` on the comma and the loop's ++at
        // steps past it. A piece that does not parse leaves `next` at `at`, so the loop moves on
        // by one character. "19800,19802,19800" gives 19800, 19802, 19800.
        const std::string_view days = rows.text(3);
        for (const char *at = days.data(), *end = at + days.size(); at < end; ++at) {
            int day = 0;
            const auto [next, error] = std::from_chars(at, end, day);
            if (error == std::errc())
                rightDays.push_back(day);
            at = next;
        }
        // Days may repeat and come in any order, so they are sorted and made unique: the example
        // above becomes 19800, 19802.
        std::sort(rightDays.begin(), rightDays.end());
        rightDays.erase(std::unique(rightDays.begin(), rightDays.end()), rightDays.end());
        for (const int day : rightDays)
            answers.push_back({day, true});
    }
    return items;
}

std::vector<ReviewItem> RecordStore::reviewItems(WubiVersion edition) {
    std::vector<ReviewItem> items;
    // The book and its answers are read in the same read() call, on the same connection.
    const bool done =
        read([&](Connection &c) { items = readAnswers(c, edition, readBook(c, edition)); });
    return done ? items : std::vector<ReviewItem>();
}

RecordStore::BookWithAnswers RecordStore::bookWithAnswers(WubiVersion edition) {
    BookWithAnswers book;
    // Rows and items come from one read, so every item has its row in `book.rows`.
    const bool done = read([&](Connection &c) {
        book.rows = readBook(c, edition);
        book.items = readAnswers(c, edition, book.rows);
    });
    return done ? std::move(book) : BookWithAnswers();
}

} // namespace wubi
