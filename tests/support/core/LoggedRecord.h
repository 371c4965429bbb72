// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A record sink that notes every event as a short line, for tests that check
// what a session reports.

#include "record/RecordEvents.h"
#include "text/Utf8.h"

#include <string>
#include <utility>
#include <vector>

namespace wubi::testing {

class LoggedRecord final : public RecordSink {
public:
    // "run 一级 86 s=5 k=3 c=2 e=1"
    void runEnded(const RunEnded &e) override {
        log("run " + name(e.exercise) + edition(e.edition) + " s=" + n(e.seconds) +
            " k=" + n(e.keystrokes) + " c=" + n(e.correct) + " e=" + n(e.errors));
    }
    // "target 一级 了 wrong:子 f1 ms=1500" (or "right", "ms=-" unanswered)
    void targetAnswered(const TargetAnswered &e) override {
        log("target " + name(e.exercise) + std::string(e.target) +
            (e.firstCommitRight ? " right" : " wrong:" + std::string(e.firstWrongCommit)) +
            (e.usedF1 ? " f1" : "") +
            (e.msToRight == TargetAnswered::kUnanswered ? " ms=-" : " ms=" + n(e.msToRight)));
    }
    // "key 字母 A S"
    void keyJudged(const KeyJudged &e) override {
        log("key " + name(e.exercise) + keyName(e.expected) + " " + keyName(e.pressed));
    }
    void fingeringPageEnded(const FingeringPageEnded &e) override {
        log("fpage s=" + n(e.seconds) + " keys=" + n(e.keys) + " c=" + n(e.correct));
    }
    // "page 红楼梦 1 98 s=2 t=3 c=2 e=1 v=40"
    void articlePageEnded(const ArticlePageEnded &e) override {
        log("page " + std::string(e.article) + " " + n(e.page) + " " + edition(e.edition) +
            " s=" + n(e.seconds) + " t=" + n(e.total) + " c=" + n(e.correct) + " e=" + n(e.errors) +
            " v=" + n(e.speed));
    }
    // "char 一 一", "char 一 丁 hinted"
    void articleCharTyped(const ArticleCharTyped &e) override {
        log("char " + utf8::encode(e.expected) + " " +
            (e.committed ? utf8::encode(e.committed) : std::string("-")) +
            (e.hinted ? " hinted" : ""));
    }

    std::vector<std::string> take() { return std::exchange(lines, {}); }
    std::vector<std::string> lines;

private:
    static std::string n(long v) { return std::to_string(v); }
    static std::string name(Exercise e) { return std::string(exerciseName(e)) + " "; }
    static std::string edition(WubiVersion e) { return e == WubiVersion::V98 ? "98" : "86"; }
    void log(std::string line) { lines.push_back(std::move(line)); }
};

} // namespace wubi::testing
