// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/RecordStore.h"

#include "RecordTestSupport.h"
#include "text/Utf8.h"

#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <memory>

using namespace wubi;
using namespace wubi::testing;
using namespace std::chrono_literals;

namespace {

using RecordStoreTest = RecordFileTest;

const ProgressSeries *seriesOf(const std::vector<ProgressSeries> &all, Exercise exercise) {
    for (const ProgressSeries &s : all)
        if (s.exercise == exercise)
            return &s;
    return nullptr;
}

} // namespace

// A few days of practice in every window, then the figures each view of the
// record window reads.
TEST_F(RecordStoreTest, EventsBecomeTheFiguresTheWindowReads) {
    auto store = makeStore();
    ASSERT_TRUE(store->open());
    const int day1 = clock.today();
    const auto V86 = WubiVersion::V86, V98 = WubiVersion::V98;

    // Day 1, morning.
    store->runEnded({V86, Exercise::Level1, 120, 60, 54, 6});
    store->runEnded({V86, Exercise::Level1, 60, 40, 40, 0});
    store->articlePageEnded({V86, "红楼梦", 5, 150, 100, 90, 10, 36});
    store->articlePageEnded({V98, "红楼梦", 6, 100, 100, 100, 0, 60}); // the other edition
    store->fingeringPageEnded({V98, 200, 400, 380});                   // under either edition
    store->targetAnswered(target(Exercise::Level1, "工", true));
    store->targetAnswered(target(Exercise::Level1, "工", false, "式"));
    store->targetAnswered(target(Exercise::Level2, "工", false, "式", true));
    store->targetAnswered(
        target(Exercise::Level2, "地", false, "", false, TargetAnswered::kUnanswered));
    store->targetAnswered(target(Exercise::Level1, "工", false, "七", false, 900, V98));
    clock.advance(1min);
    store->articleCharTyped({V86, U'的', U'地', true});
    store->articleCharTyped({V86, U'了', U'了', false});
    for (char32_t pressed : {U'A', U'A', U'A', U'S', U'S', U'Q'})
        store->keyJudged({V86, Exercise::Letters, U'A', pressed});
    store->keyJudged({V98, Exercise::FingeringTest, U'A', U'A'});
    store->keyJudged({V98, Exercise::FingeringTest, U';', U'L'});

    const TodayFigures today = store->todayFigures();
    EXPECT_EQ(today.seconds, 120 + 60 + 150 + 100 + 200);
    EXPECT_EQ(today.strokes, 60 + 40 + 100 + 100 + 400);
    ASSERT_EQ(today.exercises.size(), 3u);
    EXPECT_EQ(today.exercises[0].exercise, Exercise::Level1);
    EXPECT_EQ(today.exercises[0].runs, 2);
    EXPECT_EQ(today.exercises[0].errors, 6);
    EXPECT_EQ(today.exercises[1].exercise, Exercise::ArticleTest);
    EXPECT_EQ(today.exercises[1].runs, 2);
    EXPECT_EQ(today.exercises[2].exercise, Exercise::FingeringTest);
    EXPECT_EQ(today.exercises[2].errors, 20);

    // Day 2 in the evening, day 9 at noon.
    clock.advance(36h);
    store->runEnded({V86, Exercise::Level1, 60, 50, 45, 5});
    store->targetAnswered(target(Exercise::Level1, "工", true));
    clock.advance(1min);
    store->targetAnswered(target(Exercise::Level1, "工", false, "式"));
    clock.advance(7 * 24h - 9h);
    const int day9 = clock.today();
    ASSERT_EQ(day9, day1 + 8);
    store->runEnded({V86, Exercise::Level1, 30, 20, 10, 10});
    store->articleCharTyped({V86, U'和', U'的', false});
    clock.advance(1min);
    store->articleCharTyped({V86, U'和', U'和', false});
    store->targetAnswered(target(Exercise::Level1, "工", true));
    store->articleCharTyped({V86, U'工', U'工', true}); // right, with its code shown

    const auto week = store->progress(V86, RecordRange::Week);
    ASSERT_EQ(week.size(), 1u);
    ASSERT_EQ(week[0].days.size(), 1u);
    EXPECT_EQ(week[0].days[0].day, day9);

    const auto month = store->progress(V86, RecordRange::Month);
    ASSERT_EQ(month.size(), 3u); // Level1, the article test, the fingering test
    const ProgressSeries *level1 = seriesOf(month, Exercise::Level1);
    ASSERT_NE(level1, nullptr);
    ASSERT_EQ(level1->days.size(), 3u);
    const DayFigures &first = level1->days[0];
    EXPECT_EQ(first.day, day1);
    EXPECT_EQ(first.runs, 2);
    EXPECT_EQ(first.seconds, 180);
    EXPECT_EQ(first.strokes, 100);
    EXPECT_EQ(first.correct, 94);
    EXPECT_NEAR(first.speed(), 94 * 60.0 / 180, 1e-9);
    EXPECT_NEAR(first.accuracy(), 94.0, 1e-9);
    EXPECT_EQ(level1->days[1].day, day1 + 1);
    EXPECT_EQ(level1->bestSpeed, 1);    // day 2: 45 a minute
    EXPECT_EQ(level1->bestAccuracy, 0); // day 1: 94 %
    const ProgressSeries *article = seriesOf(month, Exercise::ArticleTest);
    ASSERT_NE(article, nullptr);
    ASSERT_EQ(article->days.size(), 1u);
    EXPECT_EQ(article->days[0].correct, 90); // the 98 page is not in the 86 chart
    const ProgressSeries *fingering = seriesOf(month, Exercise::FingeringTest);
    ASSERT_NE(fingering, nullptr);
    EXPECT_NEAR(fingering->days[0].accuracy(), 95.0, 1e-9);
    EXPECT_EQ(store->progress(V98, RecordRange::Month).size(), 2u);
    EXPECT_EQ(store->progress(V86, RecordRange::Everything).size(), 3u);

    const auto keys = store->keyFigures(RecordRange::Everything);
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].key, U';');
    EXPECT_EQ(keys[0].right, 0);
    EXPECT_EQ(keys[0].wrong, 1);
    EXPECT_EQ(keys[0].mostWrong, U'L');
    EXPECT_EQ(keys[1].key, U'A');
    EXPECT_EQ(keys[1].right, 4);
    EXPECT_EQ(keys[1].wrong, 3);
    EXPECT_EQ(keys[1].mostWrong, U'S');
    EXPECT_EQ(keys[1].mostWrongTimes, 2);
    EXPECT_NEAR(keys[1].errorRate(), 3.0 / 7, 1e-9);
    EXPECT_TRUE(store->keyFigures(RecordRange::Week).empty());

    // The book: most missed first, then the latest miss, each with what was
    // typed instead most often.
    const auto book = store->missedBook(V86);
    ASSERT_EQ(book.size(), 4u);
    EXPECT_EQ(book[0].text, "工");
    EXPECT_EQ(book[0].timesMissed, 3);
    EXPECT_EQ(book[0].typedInstead, "式");
    EXPECT_EQ(book[1].text, "和"); // missed once, on day 9
    EXPECT_EQ(book[1].typedInstead, "的");
    EXPECT_EQ(book[2].text, "的"); // once on day 1, a minute after 地
    EXPECT_EQ(book[3].text, "地");
    EXPECT_EQ(book[3].typedInstead, ""); // never answered
    ASSERT_EQ(store->missedBook(V98).size(), 1u);
    EXPECT_EQ(store->missedBook(V98)[0].typedInstead, "七");

    // The review schedule's answers, from each item's latest miss: 工 was
    // right before its miss on day 2 (which does not count) and right on day 9;
    // 和 was right a minute after its miss.
    const auto items = store->reviewItems(V86);
    ASSERT_EQ(items.size(), 4u); // 了 is not in the book
    const std::vector<std::vector<ReviewAnswer>> expected = {
        {{day1 + 1, false}, {day9, true}},
        {{day9, false}, {day9, true}},
        {{day1, false}},
        {{day1, false}},
    };
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].text, book[i].text);
        ASSERT_EQ(items[i].answers.size(), expected[i].size()) << items[i].text;
        for (std::size_t k = 0; k < expected[i].size(); ++k) {
            EXPECT_EQ(items[i].answers[k].day, expected[i][k].day) << items[i].text << k;
            EXPECT_EQ(items[i].answers[k].rightFirstTry, expected[i][k].rightFirstTry)
                << items[i].text << k;
        }
    }
    const ReviewPlan plan = planReview(items, day9);
    EXPECT_EQ(plan.inBook, 4u);
    EXPECT_EQ(plan.due, (std::vector<std::size_t>{2, 3})); // 的 and 地, overdue since day 1
    EXPECT_TRUE(messages.shown.empty());
}

// A day is the learner's local day: a run belongs to the day it started on,
// an answer to the day it was given, whatever the date in UTC.
TEST_F(RecordStoreTest, DaysAreLocalDays) {
    auto store = makeStore();
    ASSERT_TRUE(store->open());
    clock.setLocal(2025, 3, 10, 23, 59); // 15:59 UTC
    const int evening = clock.today();
    clock.advance(2min); // 00:01 local, still 10 March in UTC
    store->runEnded({WubiVersion::V86, Exercise::Level2, 120, 10, 10, 0});
    store->targetAnswered(target(Exercise::Level2, "经", false, "红"));
    ASSERT_TRUE(store->flush());

    const auto series = store->progress(WubiVersion::V86, RecordRange::Everything);
    ASSERT_EQ(series.size(), 1u);
    EXPECT_EQ(series[0].days[0].day, evening);
    const auto book = store->missedBook(WubiVersion::V86);
    ASSERT_EQ(book.size(), 1u);
    EXPECT_EQ(store->reviewItems(WubiVersion::V86)[0].answers[0].day, evening + 1);
    EXPECT_EQ(dayText(evening), "2025-03-10");
    EXPECT_EQ(localTimeText(clock, book[0].lastSeen), "2025-03-11 00:01:00");
}

// What the review schedule reads of each book item is kept as answers are
// written: misses on several days, right answers before and after the latest
// miss, on one day in two exercises, after a removal from the book, with the
// clock set back, in both editions. A file whose rows for the schedule are
// made afresh from its answers (as for a file of the first version) gives the
// same items.
TEST_F(RecordStoreTest, ReviewItemsFollowEveryAnswer) {
    enum class Act { Right, Miss, Remove };
    struct Step {
        int day;    // after the first
        int minute; // after 09:00
        WubiVersion edition;
        std::string_view item;
        Exercise exercise; // the article test types a single character
        Act act;
    };
    constexpr auto V86 = WubiVersion::V86, V98 = WubiVersion::V98;
    constexpr auto Level1 = Exercise::Level1, Level2 = Exercise::Level2,
                   Article = Exercise::ArticleTest, Phrases = Exercise::Phrases;
    constexpr auto Right = Act::Right, Miss = Act::Miss;
    const std::vector<Step> steps = {
        {0, 0, V86, "工", Level1, Right}, // before any miss: not counted
        {0, 10, V86, "经", Level2, Miss},
        {0, 20, V86, "的", Article, Miss},
        {1, 0, V86, "工", Level1, Miss},
        {1, 5, V86, "工", Level1, Right}, // later on the day of its miss
        {1, 0, V98, "地", Level1, Miss},
        {1, 30, V86, "的", Article, Right},
        {1, 31, V86, "的", Article, Right},
        {2, 0, V86, "经", Level2, Right}, // before its latest miss (day 4)
        {2, 0, V98, "地", Level1, Right},
        {2, 0, V86, "地", Level1, Right}, // never missed under 86
        {2, 60, V86, "和", Level2, Miss},
        {2, 61, V86, "和", Level2, Miss},
        {2, 62, V86, "和", Level2, Right}, // after the second miss that day
        {2, 90, V86, "的", Article, Right},
        {2, 120, V86, "给", Level1, Miss},
        {2, 150, V86, "给", Level1, Act::Remove},
        {3, 0, V86, "工", Level1, Right},
        {3, 10, V86, "工", Article, Right}, // the same day in another exercise
        {3, 20, V86, "给", Level1, Right},  // out of the book: not counted
        {3, 30, V86, "的", Article, Right},
        {3, 40, V86, "中国", Phrases, Miss},
        {3, 50, V86, "中国", Phrases, Right},
        {4, -60, V86, "经", Level2, Right}, // that day, before the miss
        {4, 0, V86, "经", Level2, Miss},
        {4, 0, V86, "中国", Phrases, Right},
        {5, 0, V86, "工", Level1, Right},
        {5, 0, V86, "给", Level1, Miss},
        {4, 30, V86, "工", Level1, Right}, // the clock set back a day
        {6, 0, V86, "经", Level2, Right},
        {6, 10, V86, "给", Level1, Right},
    };
    const int first = clock.today();
    using Answers = std::vector<std::pair<int, bool>>;
    const std::map<std::string, Answers> expected86 = {
        {"工",
         {{first + 1, false},
          {first + 1, true},
          {first + 3, true},
          {first + 4, true},
          {first + 5, true}}},
        {"经", {{first + 4, false}, {first + 6, true}}},
        {"的", {{first, false}, {first + 1, true}, {first + 2, true}, {first + 3, true}}},
        {"和", {{first + 2, false}, {first + 2, true}}},
        {"给", {{first + 5, false}, {first + 6, true}}},
        {"中国", {{first + 3, false}, {first + 3, true}, {first + 4, true}}},
    };
    const std::map<std::string, Answers> expected98 = {
        {"地", {{first + 1, false}, {first + 2, true}}},
    };
    const auto itemsOf = [](RecordStore &store, WubiVersion edition) {
        std::map<std::string, Answers> items;
        for (const ReviewItem &item : store.reviewItems(edition)) {
            Answers &answers = items[item.text];
            for (const ReviewAnswer &a : item.answers)
                answers.emplace_back(a.day, a.rightFirstTry);
        }
        return items;
    };

    auto store = makeStore();
    ASSERT_TRUE(store->open());
    for (const Step &step : steps) {
        clock.setLocal(2025, 3, 10 + static_cast<unsigned>(step.day), 9 + step.minute / 60,
                       step.minute % 60);
        const bool right = step.act == Act::Right;
        if (step.act == Act::Remove)
            ASSERT_TRUE(store->removeFromBook(step.edition, step.item));
        else if (step.exercise == Exercise::ArticleTest)
            store->articleCharTyped({step.edition, utf8::decode(step.item)[0],
                                     right ? utf8::decode(step.item)[0] : U'口', false});
        else
            store->targetAnswered(target(step.exercise, step.item, right, right ? "" : "口", false,
                                         1000, step.edition));
        ASSERT_TRUE(store->flush());
    }
    EXPECT_EQ(itemsOf(*store, V86), expected86);
    EXPECT_EQ(itemsOf(*store, V98), expected98);

    store.reset();
    rawOpen(path).exec("DROP TABLE review_item; PRAGMA user_version = 1;");
    store = makeStore();
    ASSERT_TRUE(store->open());
    EXPECT_EQ(itemsOf(*store, V86), expected86);
    EXPECT_EQ(itemsOf(*store, V98), expected98);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(RecordStoreTest, WritesWaitForTheIntervalAndNothingReportedIsLost) {
    auto store = makeStore();
    // Before the opening: kept, and no file yet.
    store->runEnded({WubiVersion::V86, Exercise::Letters, 10, 5, 5, 0});
    store->flushIfDue();
    EXPECT_FALSE(fs::exists(path));
    EXPECT_FALSE(store->flush());
    EXPECT_EQ(store->queuedEvents(), 1u);

    ASSERT_TRUE(store->open());
    // The learner's folders, made for the learner alone.
    for (const fs::path &made :
         {fs::path(path).parent_path(), fs::path(path).parent_path().parent_path()})
        EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all) << made;
    store->flushIfDue(); // nothing written yet: due at once
    EXPECT_EQ(rawCount(path, "run"), 1);

    store->keyJudged({WubiVersion::V86, Exercise::Letters, U'A', U'A'});
    clock.advance(2900ms);
    store->flushIfDue();
    EXPECT_EQ(rawCount(path, "key_day"), 0);
    clock.advance(100ms);
    store->flushIfDue();
    EXPECT_EQ(rawCount(path, "key_day"), 1);

    // A clock set back never holds the queue.
    store->keyJudged({WubiVersion::V86, Exercise::Letters, U'B', U'B'});
    clock.advance(-1h);
    store->flushIfDue();
    EXPECT_EQ(rawCount(path, "key_day"), 2);

    // The explicit write (lesson switch, window close) and the one at the end.
    store->keyJudged({WubiVersion::V86, Exercise::Letters, U'C', U'C'});
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(rawCount(path, "key_day"), 3);
    store->keyJudged({WubiVersion::V86, Exercise::Letters, U'D', U'D'});
    store.reset();
    EXPECT_EQ(rawCount(path, "key_day"), 4);
    EXPECT_TRUE(messages.shown.empty());
}

// kill -9 in the middle of a lesson: what was written is there and the file
// is whole; only the events since the last write are gone.
TEST_F(RecordStoreTest, AKilledProgramLosesOnlyItsLastSeconds) {
    const int status = runInChild([&] {
        RecordStore store(path, clock, messages);
        store.open();
        store.runEnded({WubiVersion::V86, Exercise::Level1, 60, 30, 28, 2});
        store.targetAnswered(target(Exercise::Level1, "工", false, "式"));
        store.flush();
        store.runEnded({WubiVersion::V86, Exercise::Level1, 61, 31, 29, 2});
        ::raise(SIGKILL);
        return 0;
    });
    ASSERT_EQ(status, 128 + SIGKILL);
    sql::Database db = rawOpen(path);
    EXPECT_EQ(db.queryInteger("SELECT count(*) FROM run"), 1);
    EXPECT_EQ(db.queryInteger("SELECT count(*) FROM miss"), 1);
    sql::Statement check(db.handle(), "PRAGMA integrity_check");
    ASSERT_TRUE(check.step());
    EXPECT_EQ(check.text(0), "ok");

    auto store = makeStore();
    ASSERT_TRUE(store->open());
    EXPECT_EQ(store->missedBook(WubiVersion::V86).size(), 1u);
}

TEST_F(RecordStoreTest, ARemovedBookEntryStaysRemovedUntilMissedAgain) {
    auto store = makeStore();
    ASSERT_TRUE(store->open());
    store->targetAnswered(target(Exercise::Level3, "经", false, "红"));
    store->targetAnswered(target(Exercise::Level3, "经", false, "红"));
    store->targetAnswered(target(Exercise::Level3, "给", false, "红"));
    // Still queued: the removal writes the queue first, so the entry goes whole.
    EXPECT_TRUE(store->removeFromBook(WubiVersion::V86, "经"));
    store.reset();

    store = makeStore();
    ASSERT_TRUE(store->open());
    auto book = store->missedBook(WubiVersion::V86);
    ASSERT_EQ(book.size(), 1u);
    EXPECT_EQ(book[0].text, "给");
    clock.advance(24h);
    store->targetAnswered(target(Exercise::Review, "经", false, "织"));
    book = store->missedBook(WubiVersion::V86);
    ASSERT_EQ(book.size(), 2u);
    EXPECT_EQ(book[0].text, "经"); // the latest of two missed once: counted afresh
    EXPECT_EQ(book[0].typedInstead, "织");
    const auto items = store->reviewItems(WubiVersion::V86);
    ASSERT_EQ(items.size(), 2u);
    ASSERT_EQ(items[0].answers.size(), 1u);
    EXPECT_EQ(items[0].answers[0].day, clock.today());
}

// A phrase or a wrong commit longer than the queue keeps is cut between
// characters, never inside one.
TEST_F(RecordStoreTest, LongTextsAreCutAtACharacterBoundary) {
    auto store = makeStore();
    ASSERT_TRUE(store->open());
    std::string phrase;
    for (int i = 0; i < 30; ++i)
        phrase += "国";
    store->targetAnswered(target(Exercise::Phrases, phrase, false, "a" + phrase));
    const auto book = store->missedBook(WubiVersion::V86);
    ASSERT_EQ(book.size(), 1u);
    EXPECT_EQ(book[0].text, phrase.substr(0, 20 * 3));
    EXPECT_EQ(book[0].typedInstead, "a" + phrase.substr(0, 20 * 3));
}

TEST_F(RecordStoreTest, ClearEmptiesTheRecordAndItsQueue) {
    auto store = makeStore();
    ASSERT_TRUE(store->open());
    store->runEnded({WubiVersion::V86, Exercise::Level1, 60, 30, 28, 2});
    ASSERT_TRUE(store->flush());
    store->targetAnswered(target(Exercise::Level1, "工", false, "式"));
    store->keyJudged({WubiVersion::V86, Exercise::Letters, U'A', U'B'});
    EXPECT_TRUE(store->clear());
    for (const char *table : {"run", "answer_day", "miss", "key_day"})
        EXPECT_EQ(rawCount(path, table), 0) << table;
    EXPECT_EQ(store->queuedEvents(), 0u);
    store->runEnded({WubiVersion::V86, Exercise::Level1, 60, 30, 28, 2});
    EXPECT_EQ(store->todayFigures().exercises.size(), 1u); // recording goes on
}

TEST_F(RecordStoreTest, AStoreNeverOpenedReadsNothingAndMakesNoFile) {
    auto store = makeStore();
    store->runEnded({WubiVersion::V86, Exercise::Level1, 60, 30, 28, 2});
    EXPECT_TRUE(store->progress(WubiVersion::V86, RecordRange::Everything).empty());
    EXPECT_TRUE(store->todayFigures().exercises.empty());
    EXPECT_TRUE(store->missedBook(WubiVersion::V86).empty());
    store.reset();
    EXPECT_FALSE(fs::exists(fs::path(path).parent_path()));
}
