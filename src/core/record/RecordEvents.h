// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/WubiVersion.h"
#include "practice/LessonKind.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace wubi {

// Every exercise the record knows. The numbers are stored in the record file:
// never renumber, only add.
enum class Exercise : std::uint8_t {
    Letters = 0, // the eight lessons of the practice window, in LessonKind order
    Mnemonic = 1,
    Radicals = 2,
    Level1 = 3,
    Level2 = 4,
    Level3 = 5,
    Level4 = 6,
    Phrases = 7,
    ArticleTest = 8,
    FingeringPractice = 9,
    FingeringTest = 10,
    Review = 11, // the review drill of the missed characters
};
inline constexpr int kExerciseCount = 12;

constexpr Exercise exerciseOf(LessonKind lesson) {
    return static_cast<Exercise>(lessonIndex(lesson));
}

// The exercise's name as the program shows it ("一级", "五笔测试" …).
std::string_view exerciseName(Exercise exercise);

// Whether the exercise asks Chinese characters (its speed is 字/分) rather
// than keys (键/分).
constexpr bool asksCharacters(Exercise e) {
    return e >= Exercise::Level1 && e != Exercise::FingeringPractice &&
           e != Exercise::FingeringTest;
}

// Whether what the exercise asks depends on the edition. The others (letters
// and the fingering windows) are shown under either edition.
constexpr bool dependsOnEdition(Exercise e) {
    return e != Exercise::Letters && e != Exercise::FingeringPractice &&
           e != Exercise::FingeringTest;
}

// The events a session reports. Texts are UTF-8 and need to live only for the
// call; the recorder copies what it keeps. Keys are named by the character
// their key types unshifted, letters in capitals ('A', ';', ' '), so a
// letter's virtual-key code is its key as it stands (keyOfCharacter maps a
// typed character).

// A stretch of one exercise ended (lesson switch, window closed): one run of a
// practice lesson, or of the fingering practice or the review drill.
struct RunEnded {
    WubiVersion edition;
    Exercise exercise;
    int seconds; // from the start of the run to its end
    int keystrokes;
    int correct;
    int errors;
};

// A code-lesson or review target was answered: reported when the right text
// was committed, or when the learner left it unanswered.
struct TargetAnswered {
    static constexpr int kUnanswered = -1;

    WubiVersion edition;
    Exercise exercise;                 // Level1 … Phrases or Review
    std::string_view target;           // the character or phrase asked
    bool firstCommitRight;             // the first commit for it was the target
    std::string_view firstWrongCommit; // what was committed first instead, when it was not right
    bool usedF1;                       // the code was asked for with F1
    int msToRight;                     // from the target shown to the right commit, or kUnanswered
};

// A key was asked and a key was pressed (keyboard lessons, fingering windows).
struct KeyJudged {
    WubiVersion edition;
    Exercise exercise; // Letters, Mnemonic, Radicals, FingeringPractice, FingeringTest
    char32_t expected;
    char32_t pressed; // == expected for a right press
};

// A page of the fingering test ended with its result.
struct FingeringPageEnded {
    WubiVersion edition;
    int seconds;
    int keys;    // characters typed on the page
    int correct; // of those, the ones that matched
};

// A page of the article test ended (turned, restarted, window closed).
struct ArticlePageEnded {
    WubiVersion edition;
    std::string_view article; // the article's caption, or the learner's file by name
    int page;                 // as shown, from 1
    int seconds;
    int total;
    int correct;
    int errors;
    int speed; // characters per minute, as shown
};

// One cell of an article page was compared with what was committed.
struct ArticleCharTyped {
    WubiVersion edition;
    char32_t expected;
    char32_t committed; // 0 when nothing was committed for it
    bool hinted;        // its code was shown (F1 or a click) before it was typed
};

// Where sessions report what the learner did. Each call only notes the event;
// it never blocks and never fails, whether or not anything is recorded.
class RecordSink {
public:
    virtual ~RecordSink() = default;
    virtual void runEnded(const RunEnded &event) = 0;
    virtual void targetAnswered(const TargetAnswered &event) = 0;
    virtual void keyJudged(const KeyJudged &event) = 0;
    virtual void fingeringPageEnded(const FingeringPageEnded &event) = 0;
    virtual void articlePageEnded(const ArticlePageEnded &event) = 0;
    virtual void articleCharTyped(const ArticleCharTyped &event) = 0;
};

// The sink while recording is switched off.
class NullRecordSink final : public RecordSink {
public:
    void runEnded(const RunEnded &) override {}
    void targetAnswered(const TargetAnswered &) override {}
    void keyJudged(const KeyJudged &) override {}
    void fingeringPageEnded(const FingeringPageEnded &) override {}
    void articlePageEnded(const ArticlePageEnded &) override {}
    void articleCharTyped(const ArticleCharTyped &) override {}
};

// The key that types `c` on a US keyboard, named as KeyJudged names keys
// ('a' and 'A' -> 'A', ':' -> ';', '!' -> '1'); other characters stand for
// themselves.
char32_t keyOfCharacter(char32_t c);
// The key of a virtual-key code as KeyJudged names it: letters, digits, the
// space bar and the US punctuation keys; 0 for any other key (F1, Shift …),
// which asks for help or types nothing and is not recorded.
char32_t keyOfVirtualKey(int keyCode);
// A key as the learner reads it: its character, "空格" for the space bar.
std::string keyName(char32_t key);

} // namespace wubi
