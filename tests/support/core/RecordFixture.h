// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A small learner's record, reported through the store's own sink into a
// file, for the record window's tests. Days counted back from the clock's day
// ("today"), all in edition 86 unless said:
//
//   today-3  一级 600 s, 200 strokes, 180 right: 18 字/分, 90%
//            五笔测试 one page, 300 s, 100 characters, 95 right: 19 字/分, 95%
//   today-2  nothing: a gap in the lines
//   today-1  一级 600 s, 250 strokes, 240 right: 24 字/分, 96% (the best of both)
//   today    一级 300 s, 120 strokes, 114 right: 22.8 字/分, 95%
//            字母 120 s, 15 keys: J asked 10 times, 2 of them K; F asked 5 times, right
//            一级 in edition 98, 60 s, 30 strokes, 30 right (shown under 98 only)
//
// The clock is left on today, 09:00 + the time spent.

#include "record/RecordStore.h"
#include "support/core/ManualWallClock.h"

#include <chrono>

namespace wubi::testing {

inline void fillRecordFixture(RecordStore &store, ManualWallClock &clock) {
    using namespace std::chrono_literals;
    const auto V86 = WubiVersion::V86;
    clock.advance(-72h);
    store.runEnded({V86, Exercise::Level1, 600, 200, 180, 20});
    store.articlePageEnded({V86, "红楼梦", 1, 300, 100, 95, 5, 19});
    clock.advance(48h);
    store.runEnded({V86, Exercise::Level1, 600, 250, 240, 10});
    clock.advance(24h);
    store.runEnded({V86, Exercise::Level1, 300, 120, 114, 6});
    for (int i = 0; i < 10; ++i)
        store.keyJudged({V86, Exercise::Letters, U'J', i < 2 ? U'K' : U'J'});
    for (int i = 0; i < 5; ++i)
        store.keyJudged({V86, Exercise::Letters, U'F', U'F'});
    store.runEnded({V86, Exercise::Letters, 120, 15, 13, 2});
    store.runEnded({WubiVersion::V98, Exercise::Level1, 60, 30, 30, 0});
    clock.advance(20min);
    store.flush();
}

} // namespace wubi::testing
