// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The events waiting for the next write, held by value in vectors that keep
// their capacity, so noting an event on the key path copies a few bytes and
// allocates nothing.

#include "base/WubiVersion.h"
#include "record/RecordEvents.h"
#include "record/WallClock.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wubi {

// A short UTF-8 text kept in place. A longer one is cut at a character boundary:
// a target is a character or a phrase, and what was committed instead needs no
// more than its start to be recognised.
template <std::size_t Capacity> class InlineText {
    static_assert(Capacity < 256);

public:
    void assign(std::string_view text) {
        std::size_t size = text.size();
        if (size > Capacity) {
            size = Capacity;
            while (size > 0 && (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80)
                --size;
        }
        text.copy(bytes_, size);
        size_ = static_cast<std::uint8_t>(size);
    }
    std::string_view view() const { return {bytes_, size_}; }

private:
    std::uint8_t size_ = 0;
    char bytes_[Capacity];
};

struct QueuedRun {
    WallClock::time_point at; // its end
    WubiVersion edition;
    Exercise exercise;
    int seconds, strokes, correct, errors;
    int speed = -1; // the article test's, else -1
    int page = 0;   // the article test's, else 0
    std::string article;
};

struct QueuedTarget {
    WallClock::time_point at;
    int msToRight;
    WubiVersion edition;
    Exercise exercise;
    bool firstRight, usedF1;
    InlineText<61> target, instead;
};

struct QueuedKey {
    WallClock::time_point at;
    char32_t expected, pressed;
    WubiVersion edition;
    Exercise exercise;
};

struct QueuedChar {
    WallClock::time_point at;
    char32_t expected, committed;
    WubiVersion edition;
    bool hinted;
};

struct RecordQueue {
    std::vector<QueuedRun> runs;
    std::vector<QueuedTarget> targets;
    std::vector<QueuedKey> keys;
    std::vector<QueuedChar> chars;

    void reserve(std::size_t perKind) {
        runs.reserve(16);
        targets.reserve(perKind);
        keys.reserve(perKind);
        chars.reserve(perKind);
    }
    std::size_t size() const { return runs.size() + targets.size() + keys.size() + chars.size(); }
    bool empty() const { return size() == 0; }
    // Keeps the capacity.
    void clear() {
        runs.clear();
        targets.clear();
        keys.clear();
        chars.clear();
    }
};

} // namespace wubi
