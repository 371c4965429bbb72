// SPDX-License-Identifier: GPL-3.0-or-later
#include "scoring/KeyTally.h"
#include "scoring/Stopwatch.h"

#include <gtest/gtest.h>

using namespace wubi;

// Each case's letters go through count one at a time, and the four figures are checked after the
// whole string; accuracy is correct * 100 / keystrokes cut down to a whole number, and an empty
// tally reads 100, not 0.
TEST(KeyTally, CountsAndTruncatedAccuracy) {
    struct Case {
        const char *entries; // r right, w wrong
        int keystrokes, correct;
        long errors, accuracy;
    };
    const Case cases[] = {
        {"", 0, 0, 0, 100}, {"r", 1, 1, 0, 100}, {"w", 1, 0, 1, 0},
        {"rrw", 3, 2, 1, 66}, // 66.67 truncated, never rounded
        {"rw", 2, 1, 1, 50},
    };
    for (const Case &c : cases) {
        KeyTally t;
        for (const char *e = c.entries; *e; ++e)
            t.count(*e == 'r');
        EXPECT_EQ(t.keystrokes(), c.keystrokes) << c.entries;
        EXPECT_EQ(t.correct(), c.correct) << c.entries;
        EXPECT_EQ(t.errors(), c.errors) << c.entries;
        EXPECT_EQ(t.accuracy(), c.accuracy) << c.entries;
    }
}

TEST(KeyTally, StopsAtTheLimitWithCorrectNeverAboveKeystrokes) {
    KeyTally t;
    // Alternating right and wrong fills all but one place, so the single wrong count that follows
    // lands exactly on kMax.
    for (int i = 0; i < KeyTally::kMax - 1; ++i)
        t.count(i % 2 == 0);
    t.count(false); // the keystroke count is now full
    ASSERT_EQ(t.keystrokes(), KeyTally::kMax);
    const auto correct = t.correct();
    // Once keystrokes sit at kMax, further right entries must move neither count, so correct can
    // never pass keystrokes.
    for (int i = 0; i < 5; ++i)
        t.count(true);
    EXPECT_EQ(t.keystrokes(), KeyTally::kMax);
    EXPECT_EQ(t.correct(), correct);
    EXPECT_GE(t.errors(), 0);

    KeyTally judgedLater;
    judgedLater.countCorrect(); // nothing counted yet: no correct entry either
    EXPECT_EQ(judgedLater.correct(), 0);
    t.reset();
    EXPECT_EQ(t.keystrokes(), 0);
    EXPECT_EQ(t.accuracy(), 100);
}

// tick reports true only on the tick that rolls the seconds into a new minute: 59 ticks return
// false, the 60th returns true and reads 1 min 0 s, and 145 more make 60 + 145 = 205 s, which is 3
// min 25 s.
TEST(Stopwatch, MinutesAndSecondsWithinTheMinute) {
    Stopwatch w;
    for (int i = 0; i < 59; ++i)
        EXPECT_FALSE(w.tick());
    EXPECT_EQ(w.seconds(), 59);
    EXPECT_TRUE(w.tick()); // 59 -> 1 min 0 s
    EXPECT_EQ(w.minutes(), 1);
    EXPECT_EQ(w.seconds(), 0);
    for (int i = 0; i < 145; ++i)
        w.tick();
    EXPECT_EQ(w.totalSeconds(), 205); // 3:25
    w.reset();
    EXPECT_EQ(w.totalSeconds(), 0);
}
