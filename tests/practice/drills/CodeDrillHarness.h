#pragma once

// One code lesson on a practice board, driven the way the practice window drives
// it, with a scripted random source and code files held in memory.

#include "practice/drills/CodeDrill.h"

#include <array>
#include <cmath>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace wubi::testing {

// Hands out the queued values in order, then `fallback`.
class QueuedRandom final : public RandomSource {
public:
    double uniform() override {
        if (queue.empty())
            return fallback;
        const double r = queue.front();
        queue.pop_front();
        return r;
    }
    std::deque<double> queue;
    double fallback = 0.0;
};

// The r that draws position k of n with floor(r * n + 1).
inline double drawing(int k, int n) {
    return (k - 0.5) / n;
}
// The largest r below 1: the last drawable position.
inline const double kTopDraw = std::nextafter(1.0, 0.0);

class MemoryFiles final : public TextFileSource {
public:
    std::string readText(std::string_view fileName) override {
        reads.emplace_back(fileName);
        const auto it = files.find(std::string(fileName));
        return it == files.end() ? std::string() : it->second;
    }
    std::map<std::string, std::string> files;
    std::vector<std::string> reads;
};

using Figures = std::array<std::string, 4>; // keystrokes, correct, errors, accuracy

struct CodeLesson {
    explicit CodeLesson(LessonKind kind, WubiVersion edition = WubiVersion::V86) : drill(kind) {
        board.edition = edition;
    }

    // The lesson click: the box is emptied (its change runs with the old
    // figures), the panel reset, the first target shown.
    void setUp() {
        std::string &box = input();
        if (!box.empty()) {
            box.clear();
            drill.onChange(ctx);
        }
        board.panel = {"0", "0", "0", "0", "", "0"};
        board.setTarget(std::string(CodeDrill::firstTarget(drill.lesson())));
    }

    // The input method commits text at the end of the box.
    void commit(std::string_view text) {
        input() += text;
        drill.onChange(ctx);
    }
    void key(int vk) { drill.onKeyDown(ctx, vk); }
    // A code typed with a real input method: its keys go down, then the commit.
    void type(std::string_view text) {
        key('A');
        key(' ');
        commit(text);
    }

    std::string &input() {
        return board.input[static_cast<std::size_t>(lessonIndex(drill.lesson()))];
    }
    Figures figures() const {
        return {board.panel[0], board.panel[1], board.panel[2], board.panel[3]};
    }

    PracticeBoard board;
    QueuedRandom random;
    MemoryFiles files;
    DrillContext ctx{board, random, files};
    CodeDrill drill;
};

} // namespace wubi::testing
