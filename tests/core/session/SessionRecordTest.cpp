// SPDX-License-Identifier: GPL-3.0-or-later
// What the work windows' sessions report to the learner's record: played
// through the sessions as the windows drive them, read back from a sink that
// notes every event.

#include "articletest/ArticleTest.h"
#include "base/VirtualKeys.h"
#include "fingering/FingeringPracticeSession.h"
#include "fingering/FingeringTestSession.h"
#include "practice/PracticeSession.h"
#include "support/core/ArticleTestHarness.h"
#include "support/core/FakeContext.h"
#include "support/core/LoggedRecord.h"
#include "support/core/PracticeHarness.h"
#include "text/Utf8.h"

#include <gtest/gtest.h>

#include <functional>

namespace wubi::testing {
namespace {

using Strings = std::vector<std::string>;
using namespace std::chrono_literals;

// The record's side of a session: the sink and the clock it times answers by.
struct Recorded {
    // Takes every event the session reports; take returns the lines noted since the last take, so
    // each check sees only what the steps before it caused.
    LoggedRecord record;
    ManualClock clock;
    FakeContext fakes;
    // Sessions built from this context report into record and time answers by clock, so advancing
    // clock sets the ms= and s= figures the tests expect.
    SessionContext context() { return fakes.context(record, clock); }
};

struct Practice : Recorded {
    // The edition is stored before load is called, so the loaded session runs in that edition, and
    // its run lines read 86 or 98.
    explicit Practice(WubiVersion edition) {
        fakes.settings.store(edition);
        session.load();
    }
    // Declared before session, so it already exists when session is built with it.
    RecordingEffects effects;
    PracticeSession session{context(), effects};

    const std::string &target() const { return session.board().target; }
    // The input method commits `text` after a key it consumed.
    void commit(LessonKind lesson, const std::string &text) {
        // kProcessKey stands for a key the input method consumed; the session judges the text
        // given by the following inputChanged.
        session.keyDown(lesson, vk::kProcessKey);
        session.inputChanged(lesson, text);
    }
    // Each fire of the fake timer is one second of the run, so ticks(3) shows as s=3.
    void ticks(int n) {
        for (int k = 0; k < n; ++k)
            fakes.timer.fire();
    }
};

TEST(SessionRecord, CodeLessonsReportEachTargetAndTheRun) {
    struct Case {
        const char *name;
        WubiVersion edition;
        // Plays the lesson; returns the events expected.
        std::function<Strings(Practice &)> play;
    };
    const Case cases[] = {
        {"two right after one wrong, then a lesson switch", WubiVersion::V86,
         [](Practice &p) {
             p.session.lessonClicked(LessonKind::Level1);
             const std::string first = p.target();
             // The first target is timed from when it was shown until it was answered right: 1200
             // + 800 = 2000 ms, reported with the first wrong commit. Switching lessons then ends
             // the run: s=3 for three ticks, and k=3, c=2, e=1 for the three commits.
             p.clock.advance(1200ms);
             p.commit(LessonKind::Level1, "错");
             p.clock.advance(800ms);
             p.commit(LessonKind::Level1, first);
             const std::string second = p.target();
             p.clock.advance(500ms);
             p.commit(LessonKind::Level1, second);
             p.ticks(3);
             p.session.lessonClicked(LessonKind::Letters);
             return Strings{"target 一级 " + first + " wrong:错 ms=2000",
                            "target 一级 " + second + " right ms=500",
                            "run 一级 86 s=3 k=3 c=2 e=1"};
         }},
        {"F1 asked and left unanswered at the close", WubiVersion::V98,
         [](Practice &p) {
             p.session.lessonClicked(LessonKind::Level3);
             const std::string asked = p.target();
             // F1 is pressed before any commit. At the close the target is reported as missed,
             // marked f1, with no time, and no run line follows it.
             p.session.keyDown(LessonKind::Level3, vk::kF1);
             p.session.closed();
             return Strings{"target 三级 " + asked + " wrong: f1 ms=-"};
         }},
        {"a phrase committed a character at a time is right", WubiVersion::V86,
         [](Practice &p) {
             p.session.lessonClicked(LessonKind::Phrases);
             const std::string phrase = p.target();
             const std::u32string chars = utf8::decode(phrase);
             // Only the first character comes through commit, with a key down; the whole phrase
             // arrives 3 s later by inputChanged alone. The answer is right at 3000 ms, and the
             // run counts a single keystroke.
             p.commit(LessonKind::Phrases, utf8::encode(chars.substr(0, 1)));
             p.clock.advance(3s);
             p.session.inputChanged(LessonKind::Phrases, phrase);
             p.session.closed();
             return Strings{"target 词组 " + phrase + " right ms=3000",
                            "run 词组 86 s=0 k=1 c=1 e=0"};
         }},
        {"a lesson left without an answer leaves nothing", WubiVersion::V86,
         [](Practice &p) {
             // Switching lessons twice and closing without an answer must report nothing, not even
             // an empty run.
             p.session.lessonClicked(LessonKind::Level2);
             p.session.lessonClicked(LessonKind::Level4);
             p.session.closed();
             return Strings{};
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Practice p(c.edition);
        const Strings expected = c.play(p);
        EXPECT_EQ(p.record.take(), expected);
    }
}

// Each key a keyboard lesson judges is reported with the key it asked, and
// the drill's verdict and the record's agree on every key of the keyboard.
TEST(SessionRecord, KeyboardLessonsReportTheKeyAskedAndTheKeyPressed) {
    for (const LessonKind lesson :
         {LessonKind::Letters, LessonKind::Mnemonic, LessonKind::Radicals}) {
        SCOPED_TRACE(lessonIndex(lesson));
        Practice p(WubiVersion::V86);
        p.session.lessonClicked(lesson);
        long correct = 0;
        int right = 0;
        // Cycling through the letters until five were right; F1 and Shift
        // are not keys the record keeps.
        for (int i = 0; right < 5 && i < 400; ++i) {
            // F1 on every seventh key from the fourth, Shift (16) on every seventh from the sixth,
            // otherwise letters 'A' + 5i mod 26. Since 5 and 26 share no factor, every letter
            // comes up within 26 steps. The bound of 400 keeps the loop finite if five right
            // answers never come.
            const int key = i % 7 == 3 ? vk::kF1 : i % 7 == 5 ? 16 : 'A' + (i * 5) % 26;
            p.session.keyDown(lesson, key);
            const Strings lines = p.record.take();
            // A right verdict shows only as the board's correct count growing past the value read
            // after the key before.
            const bool drillRight = p.session.board().stats.correct > correct;
            correct = p.session.board().stats.correct;
            right += drillRight;
            if (key == vk::kF1 || key == 16) {
                EXPECT_TRUE(lines.empty());
                continue;
            }
            ASSERT_EQ(lines.size(), 1u);
            const std::string pressed(1, static_cast<char>(key));
            const std::string name(exerciseName(exerciseOf(lesson)));
            if (drillRight)
                EXPECT_EQ(lines[0], "key " + name + " " + pressed + " " + pressed);
            else
                EXPECT_NE(lines[0].substr(lines[0].size() - 3), pressed + " " + pressed);
        }
        EXPECT_EQ(right, 5);
        // The run line must carry the very figures the board showed before the close, with s=2
        // from the two ticks.
        const PracticeStats shown = p.session.board().stats;
        p.ticks(2);
        p.session.closed();
        EXPECT_EQ(p.record.take(), Strings{"run " + std::string(exerciseName(exerciseOf(lesson))) +
                                           " 86 s=2 k=" + std::to_string(shown.keystrokes) +
                                           " c=" + std::to_string(shown.correct) +
                                           " e=" + std::to_string(shown.errors)});
    }
}

class RecordingFingeringEffects final : public FingeringPracticeEffects {
public:
    void beep() override {}
    void focusFocusBox() override {}
};

TEST(SessionRecord, FingeringPracticeReportsKeysAndOneRunAtTheClose) {
    Recorded r;
    RecordingFingeringEffects effects;
    FingeringPracticeSession session(r.context(), effects);
    session.load();
    // The 2 s and 1 s between keys make s=3. The 60 s the window stands open before the close is
    // not counted, and Shift adds no keystroke, which leaves k=3 with ';' as the one error.
    session.keyDown('A'); // the first tile; the draw of A moves on to B
    r.clock.advance(2s);
    session.keyDown(186); // ';'
    session.keyDown(16);  // Shift types nothing
    r.clock.advance(1s);
    session.keyDown('B');
    r.clock.advance(60s); // the window stands open
    session.closed();
    EXPECT_EQ(r.record.take(), (Strings{"key 指法练习 A A", "key 指法练习 B ;", "key 指法练习 B B",
                                        "run 指法练习 86 s=3 k=3 c=2 e=1"}));
}

class NoRowFocus final : public FingeringTestEffects {
public:
    void focusTypingRow(int) override {}
};

TEST(SessionRecord, FingeringTestReportsEachCharacterTypedOnceAndThePageResult) {
    Recorded r;
    std::string text;
    // 6000 letters, with a space in every seventh place; the queued 0.0 is the random draw that
    // load consumes.
    for (int k = 0; k < 6000; ++k)
        text += static_cast<char>(k % 7 == 6 ? ' ' : 'a' + (k * 3) % 26);
    r.fakes.files.files["fingering.txt"] = text;
    r.fakes.random.queue.push_back(0.0);
    NoRowFocus effects;
    FingeringTestSession session(r.context(), effects);
    session.load();
    const std::string row0 = session.view().display[0].text;
    const auto type = [&](int row, const std::string &now) {
        session.typingKeyDown();
        session.typingChanged(row, now);
    };
    // Key lines name letters in upper case, and the wrong "!" is reported as the key 1.
    const std::string upper(1, static_cast<char>(row0[0] - 'a' + 'A'));
    type(0, row0.substr(0, 1));
    type(0, row0.substr(0, 1) + "!"); // wrong: Shift-1
    type(0, row0.substr(0, 1));       // Backspace: no key
    type(0, row0.substr(0, 2));
    EXPECT_EQ(r.record.take(),
              (Strings{"key 指法测试 " + upper + " " + upper,
                       "key 指法测试 " + std::string(1, row0[1] - 'a' + 'A') + " 1",
                       "key 指法测试 " + std::string(1, row0[1] - 'a' + 'A') + " " +
                           std::string(1, row0[1] - 'a' + 'A')}));

    // Seventy-five timer fires give the page line its s=75.
    for (int k = 0; k < 75; ++k)
        r.fakes.timer.fire();
    for (int row = 0; row < kFingeringRows; ++row) {
        const std::string line = session.view().display[row].text;
        // Each longer prefix types one more character. Row 0 starts at three because its first two
        // were typed above. The 398 key lines and one fpage line come to 399 lines, and the page
        // line counts 400 keys with 400 correct.
        for (std::size_t n = row == 0 ? 3 : 1; n <= line.size(); ++n)
            type(row, line.substr(0, n));
    }
    const Strings lines = r.record.take();
    ASSERT_EQ(lines.size(), 400u - 2 + 1);
    EXPECT_EQ(lines.back(), "fpage s=75 keys=400 c=400");
}

struct Article : Recorded {
    // Article text is 250 characters counting up from U+4E00, so page contents are known in
    // advance; iden86.txt gives codes for 一 and 丁.
    Article() {
        std::u32string article;
        for (int i = 0; i < 250; ++i)
            article.push_back(static_cast<char32_t>(0x4E00 + i));
        fakes.files.files = {{"hl.txt", utf8::encode(article)},
                             {"fox.txt", "狐"},
                             {"star.txt", "星"},
                             {"nb.txt", "友"},
                             {"iden86.txt", "一ggll\n丁sgh \n"}};
        // Page 2 of 红楼梦, then up to the first page.
        fakes.random.queue = {drawing(1, 120), 0.1};
        test.load();
        test.windowKeyDown(vk::kUp);
    }
    RecordingArticleEffects effects;
    // Built after effects and the fakes, which it is given at construction.
    ArticleTest test{context(), effects};
};

TEST(SessionRecord, ArticlePagesAndTheirCharacters) {
    struct Case {
        const char *name;
        std::function<void(Article &)> play;
        Strings events;
    };
    const Case cases[] = {
        {"a wrong character after a hint, corrected, then the page turned",
         [](Article &a) {
             // After F1 is asked for, the wrong 错 is deleted and 丁 typed. 丁 is reported with 错 as
             // what was typed first, marked hinted, and the page line, sent when the page is
             // turned, counts t=4 with one error.
             a.test.typingClicked();
             a.test.typingChanged("一");
             a.test.hintModeChosen(HintMode::OnF1);
             a.test.typingKeyDown(vk::kF1);
             a.test.typingChanged("一错");
             a.test.typingChanged("一");
             a.test.typingChanged("一丁");
             for (int k = 0; k < 3; ++k)
                 a.test.clockTick();
             a.test.typingKeyDown(vk::kProcessKey);
             a.test.windowKeyDown(vk::kDown);
             // Only turned past: no page.
             a.test.windowKeyDown(vk::kDown);
         },
         {"char 一 一", "char 丁 错 hinted", "page 红楼梦 1 86 s=3 t=4 c=3 e=1 v=45"}},
        {"the learner's own file, named by its file name, ended by the close",
         [](Article &a) {
             // Full-width ａｂ is the learner's file. Clicking cell 1 marks ｂ as hinted before ｃ is
             // typed for it, and the page is named by the path's file name.
             a.fakes.files.files["/home/learner/mine.txt"] = "ab";
             a.effects.chosenPath = "/home/learner/mine.txt";
             a.test.articleClicked(ArticleSource::OwnFile);
             a.test.typingClicked();
             a.test.typingChanged("ａ");
             a.test.cellClicked(1);
             a.test.typingChanged("ａｃ");
             a.test.closed();
         },
         {"char ａ ａ", "char ｂ ｃ hinted", "page mine.txt 1 86 s=0 t=2 c=1 e=1 v=0"}},
        {"a restart ends the page; the next counts from zero",
         [](Article &a) {
             a.test.typingClicked();
             a.test.typingChanged("一");
             a.test.restartClicked();
             a.test.typingChanged("一");
             a.test.closed();
         },
         // The restart empties the box, which the test counts as a keystroke.
         {"char 一 一", "page 红楼梦 1 86 s=0 t=1 c=1 e=0 v=0", "char 一 一",
          "page 红楼梦 1 86 s=0 t=2 c=1 e=1 v=0"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Article a;
        c.play(a);
        // Events must match the case's list exactly, in order, with nothing more.
        EXPECT_EQ(a.record.take(), c.events);
    }
}

} // namespace
} // namespace wubi::testing
