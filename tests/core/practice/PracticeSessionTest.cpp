// SPDX-License-Identifier: GPL-3.0-or-later
// The practice window's logic without a desktop: load step, lesson setup,
// stopwatch, colour options and the small shared handlers.

#include "practice/LessonSetup.h"
#include "support/core/PracticeHarness.h"

#include <gtest/gtest.h>

namespace wubi::testing {
namespace {

using Strings = std::vector<std::string>;

// A PracticeWindow that takes whatever the load step recorded as soon as it is built, so each
// test's first take() holds only the requests its own calls made; LoadStep builds a bare
// PracticeWindow because it checks those load requests.
struct Window : PracticeWindow {
    explicit Window(WubiVersion edition = WubiVersion::V86) : PracticeWindow(edition) {
        effects.take();
    }
    // Joins panel cells 4 and 5 with a colon. After a lesson click, cell 4 stays empty until the
    // first tick, so a fresh lesson reads ":0".
    std::string minutesAndSeconds() const {
        const PracticeView v = view();
        return v.panel[4] + ":" + v.panel[5];
    }
};

// The window is built without the Window wrapper, so the effects still hold the load step's two
// requests: the US keyboard and the edition's strips.
TEST(PracticeSession, LoadStep) {
    PracticeWindow w(WubiVersion::V98);
    // Listing the layouts leaves the active one active.
    EXPECT_EQ(w.effects.take(), (Strings{"ime " + kUsKeyboard, "strips 98"}));
    EXPECT_EQ(w.session.inputMethods().entries(),
              (Strings{"english(american)", "五笔86", "五笔98版"}));
    EXPECT_EQ(w.view().editionText, "五笔98");
    EXPECT_EQ(w.view().banner, "五笔高手");
    EXPECT_TRUE(w.view().bannerShown);
    // At load no lesson is active (-1), and the first label shows the inactive colour like the
    // other labels.
    EXPECT_EQ(w.session.activeLesson(), -1);
    EXPECT_EQ(w.view().label26Colour, kInactiveLessonColour);
    EXPECT_EQ(w.view().lessonColour[0], kInactiveLessonColour);
    // At load the fourth panel cell shows 100 and cell 4 shows 0. A lesson click later turns these
    // into 0 and an empty cell (see LessonClickSetsUpEachLesson).
    EXPECT_EQ(w.view().panel, (std::array<std::string, 6>{"0", "0", "0", "100", "0", "0"}));
    // An interval of 0 means the stopwatch is idle until a lesson click sets it to 1000.
    EXPECT_EQ(w.fakes.timer.interval(), 0);
    // Before any lesson nothing can take the focus.
    w.session.colourClicked(9);
    // colourClicked and displayClicked end with a focus request once a lesson is active
    // (colourClicked(13) later records "focus 3"). With activeLesson -1 they record nothing.
    w.session.displayClicked();
    EXPECT_TRUE(w.effects.take().empty());
}

// One lesson kind, the target it must show after the click, and every request the click records,
// in order.
struct SetupCase {
    LessonKind lesson;
    std::string target;
    Strings requests;
};

// Each case clicks one lesson coming from another one and compares the whole view against that
// lesson's row of lessonSetup. Literal captions are used only where the text itself matters.
TEST(PracticeSession, LessonClickSetsUpEachLesson) {
    const SetupCase cases[] = {
        // The stopwatch counts its second from the click, even while running.
        {LessonKind::Letters, "A", {"timer 1000", "focus 0", "ime " + kUsKeyboard}},
        {LessonKind::Mnemonic,
         "翎川",
         {"key strip 86", "timer 1000", "focus 1", "ime " + kUsKeyboard}},
        {LessonKind::Radicals, "翎川", {"timer 1000", "focus 2", "ime " + kUsKeyboard}},
        {LessonKind::Level1, "有", {"timer 1000", "focus 3", "ime " + kWubi86}},
        {LessonKind::Level2, "好", {"timer 1000", "focus 4", "ime " + kWubi86}},
        {LessonKind::Level3, "起", {"timer 1000", "focus 5", "ime " + kWubi86}},
        {LessonKind::Level4, "命", {"timer 1000", "focus 6", "ime " + kWubi86}},
        {LessonKind::Phrases, "翎川", {"timer 1000", "focus 7", "ime " + kWubi86}},
    };
    for (const SetupCase &c : cases) {
        SCOPED_TRACE(lessonIndex(c.lesson));
        Window w;
        // Come from the phrase lesson (from Letters for it), whose captions
        // and boxes must not stay behind; a lesson without a first target
        // keeps the phrase.
        w.session.lessonClicked(c.lesson == LessonKind::Phrases ? LessonKind::Letters
                                                                : LessonKind::Phrases);
        // A tick after the first click makes the stopwatch nonzero, so the checks on the second
        // click prove that it resets the seconds and empties the minutes.
        w.session.stopwatchTick();
        w.effects.take();
        w.session.lessonClicked(c.lesson);

        // The order is fixed: only Mnemonic first asks for the edition's key strip. Every lesson
        // then restarts the timer, focuses its own box (focus n with n = lessonIndex), and picks
        // an input method. The first three lessons use the US keyboard and the rest use Wubi 86.
        EXPECT_EQ(w.effects.take(), c.requests);
        const LessonSetup &setup = lessonSetup(c.lesson);
        const PracticeView v = w.view();
        EXPECT_EQ(w.board().target, c.target);
        EXPECT_EQ(w.session.activeLesson(), lessonIndex(c.lesson));
        // Across the eight lesson indexes, exactly one input box is shown and exactly one label
        // has the active colour, both at the clicked lesson's index.
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(v.inputShown[i], i == lessonIndex(c.lesson));
            EXPECT_EQ(v.lessonColour[i],
                      i == lessonIndex(c.lesson) ? kActiveLessonColour : kInactiveLessonColour);
        }
        EXPECT_EQ(v.targetShown, setup.targetBox);
        EXPECT_EQ(v.verseShown, setup.verseBox);
        EXPECT_EQ(v.zonesShown, setup.zones);
        EXPECT_EQ(v.colourBoxesShown, setup.colourBoxes);
        EXPECT_EQ(v.command1Shown, setup.command1);
        EXPECT_TRUE(v.command2Shown);
        EXPECT_FALSE(v.bannerShown || v.keyboardPictureShown);
        EXPECT_FALSE(w.board().keyPictureShown || w.board().helpLineShown);
        // A caption is compared only when its flag shows it; a hidden caption counts as "-". The
        // optional texts in lessonSetup are dereferenced only when their show flag is set, so a
        // hidden caption may hold no text.
        EXPECT_EQ((Strings{v.label33Shown ? v.label33 : "-", v.label34Shown ? v.label34 : "-",
                           v.label35Shown ? v.label35 : "-", v.label1Shown ? v.label1 : "-"}),
                  (Strings{std::string(setup.showLabel33 ? *setup.label33 : "-"),
                           std::string(setup.showLabel34 ? *setup.label34 : "-"),
                           std::string(setup.showLabel35 ? *setup.label35 : "-"),
                           std::string(setup.showLabel1 ? *setup.label1 : "-")}));
        EXPECT_EQ(v.label36, setup.courseDay);
        // substr counts bytes, so the fifth byte is only the lead byte of the three-byte UTF-8
        // sequence of 您.
        EXPECT_EQ(v.label36.substr(0, 5), "    \xE6"); // four ASCII spaces, then 您
        // Even after the earlier tick, the panel is reset: counts at 0, minutes empty, seconds 0.
        EXPECT_EQ(v.panel, (std::array<std::string, 6>{"0", "0", "0", "0", "", "0"}));
        EXPECT_EQ(w.fakes.timer.interval(), 1000);
        EXPECT_EQ(w.board().input[lessonIndex(c.lesson)], "");
    }
}

// Captions come from lessonSetup, but the target tooltip is only set by the code lessons and is
// not cleared by later keyboard lessons.
TEST(PracticeSession, LessonCaptionsAndTooltipOfTheTable) {
    Window w;
    w.session.lessonClicked(LessonKind::Letters);
    EXPECT_EQ(w.view().label33, "提示：单击右边的颜色框可改变文字和方框颜色");
    EXPECT_EQ(w.view().label34, "注意：字母练习要取消中文输入法");
    EXPECT_EQ(w.view().label36, "    您选择的字母练习是第一、二天的课程。");
    EXPECT_EQ(w.view().targetTooltip, "");
    w.session.lessonClicked(LessonKind::Level2);
    EXPECT_EQ(w.view().label35, "二级键名汉字 = 键名键 + 键名键 + 空格");
    // The code lessons' tooltip stays for later keyboard lessons.
    w.session.lessonClicked(LessonKind::Letters);
    EXPECT_EQ(w.view().targetTooltip, "按F1可获帮助。");
    EXPECT_FALSE(w.view().label35Shown);
    w.session.lessonClicked(LessonKind::Phrases);
    EXPECT_EQ(w.view().label1, "多字词 = 第一、二、三汉字第一个字根 + 末字第一字根");
}

// With a 98 window, both the input method of the Wubi lessons and the key strip asked for by
// Mnemonic follow the window's edition.
TEST(PracticeSession, WubiLessonsSwitchToTheWindowsEdition) {
    Window w(WubiVersion::V98);
    w.session.lessonClicked(LessonKind::Level3);
    EXPECT_EQ(w.effects.take().back(), "ime " + kWubi98);
    w.session.lessonClicked(LessonKind::Mnemonic);
    EXPECT_EQ(w.effects.take().front(), "key strip 98");
}

// A radical lesson clicked again goes back to cell 1, clears and hides the F1 help, and keeps the
// zone chosen before the lesson started.
TEST(PracticeSession, RadicalLessonPutsCellOneBackAndKeepsTheZone) {
    Window w;
    w.session.zoneClicked(RadicalZone::Dot);
    w.session.lessonClicked(LessonKind::Radicals);
    // The random source's fallback is set to 0.0, so the draw made by the key press below is
    // fixed.
    w.fakes.random.fallback = 0.0;
    w.session.keyDown(LessonKind::Radicals, 'A'); // draws Y's first cell
    w.session.keyDown(LessonKind::Radicals, vk::kF1);
    ASSERT_TRUE(w.board().helpLineShown);
    w.session.lessonClicked(LessonKind::Radicals);
    EXPECT_EQ(w.board().radicalCell, 1);
    EXPECT_EQ(w.board().helpLine, "");
    EXPECT_FALSE(w.board().helpLineShown || w.board().keyPictureShown);
    EXPECT_EQ(w.board().zone, RadicalZone::Dot);
}

// A zone click empties only the Radicals box and records a single request, focus on that box
// (index 2).
TEST(PracticeSession, ZoneClickEmptiesTheRadicalBoxAndFocusesIt) {
    Window w;
    w.session.lessonClicked(LessonKind::Radicals);
    w.session.inputChanged(LessonKind::Radicals, "a");
    w.effects.take();
    w.session.zoneClicked(RadicalZone::All);
    EXPECT_EQ(w.board().input[lessonIndex(LessonKind::Radicals)], "");
    EXPECT_EQ(w.board().zone, RadicalZone::All);
    EXPECT_EQ(w.effects.take(), (Strings{"focus 2"}));
}

// One tick is one second, and seconds roll into minutes at 60: 1 + 58 ticks give 0:59, the 60th
// gives 1:0, and 145 more (2 × 60 + 25) give 3:25. Neither field is zero-padded.
TEST(PracticeSession, StopwatchCountsMinutesAndSeconds) {
    Window w;
    w.session.lessonClicked(LessonKind::Letters);
    EXPECT_EQ(w.minutesAndSeconds(), ":0");
    w.session.stopwatchTick();
    EXPECT_EQ(w.minutesAndSeconds(), "0:1");
    for (int i = 1; i < 59; ++i)
        w.session.stopwatchTick();
    EXPECT_EQ(w.minutesAndSeconds(), "0:59");
    w.session.stopwatchTick();
    EXPECT_EQ(w.minutesAndSeconds(), "1:0");
    for (int i = 0; i < 2 * 60 + 25; ++i)
        w.session.stopwatchTick();
    EXPECT_EQ(w.minutesAndSeconds(), "3:25");
    // A new lesson empties the minutes; the next tick starts from zero.
    w.session.lessonClicked(LessonKind::Level1);
    EXPECT_EQ(w.minutesAndSeconds(), ":0");
    w.session.stopwatchTick();
    EXPECT_EQ(w.minutesAndSeconds(), "0:1");
}

// 32768 × 60 ticks would reach 32768:0. The minutes stay at 32767 while the seconds still wrap to
// 0.
TEST(PracticeSession, StopwatchMinutesStopAtTheTop) {
    Window w;
    w.session.lessonClicked(LessonKind::Letters);
    for (long i = 0; i < 32768L * 60; ++i)
        w.session.stopwatchTick();
    EXPECT_EQ(w.minutesAndSeconds(), "32767:0");
}

// lessonPressed without a following click leaves the label in its pressed colour and clears the
// active lesson. Colour and keyboard clicks that follow therefore record no focus request.
TEST(PracticeSession, PressedLabelReleasedOutsideKeepsThePressedColour) {
    Window w;
    w.session.lessonClicked(LessonKind::Mnemonic);
    w.effects.take();
    w.session.lessonPressed(LessonKind::Mnemonic); // no click follows
    EXPECT_EQ(w.view().lessonColour[1], kPressedLessonColour);
    EXPECT_EQ(w.session.activeLesson(), -1);
    w.session.colourClicked(5);
    w.session.keyboardButtonClicked();
    w.session.keyboardButtonClicked();
    EXPECT_EQ(w.effects.take(), (Strings{"keyboard 86", "keyboard 86"})); // no focus
    // The first label has no pressed colour.
    w.session.lessonPressed(LessonKind::Letters);
    EXPECT_EQ(w.view().lessonColour[0], kInactiveLessonColour);
    // Clicking another lesson repaints the label left pressed with the inactive colour.
    w.session.lessonClicked(LessonKind::Level4);
    EXPECT_EQ(w.view().lessonColour[1], kInactiveLessonColour);
}

// Box 9 sets the background of the verse and target boxes, box 2 sets their text colour, and box
// 13 sets the target background. The two settings do not affect each other, and lesson clicks keep
// them.
TEST(PracticeSession, ColourBoxesColourTheVerseAndTargetBoxes) {
    Window w;
    EXPECT_EQ(w.view().verseBack, 0x00FFFFFFu);
    EXPECT_EQ(w.view().verseFore, 0x80000012u);
    w.session.colourClicked(9); // the black box gives the menu-text colour
    EXPECT_EQ(w.view().verseBack, 0x80000007u);
    EXPECT_EQ(w.view().targetBack, 0x80000007u);
    w.session.colourClicked(2);
    EXPECT_EQ(w.view().verseFore, 0x00002710u);
    EXPECT_EQ(w.view().targetFore, 0x00002710u);
    EXPECT_EQ(w.view().targetBack, 0x80000007u); // independent of the text colour
    w.session.lessonClicked(LessonKind::Level1);
    w.effects.take();
    w.session.colourClicked(13);
    EXPECT_EQ(w.view().targetBack, 0x80000005u);
    // Once a lesson is active, a colour click hands the focus back to that lesson's box (3 for
    // Level1).
    EXPECT_EQ(w.effects.take(), (Strings{"focus 3"}));
    EXPECT_EQ(w.view().targetFore, 0x00002710u); // lesson changes keep the colours
}

// Each click flips the picture and the button caption and records the window's edition. Only the
// click that hides the picture asks for the lesson box's focus again.
TEST(PracticeSession, KeyboardPictureToggle) {
    Window w(WubiVersion::V98);
    w.session.lessonClicked(LessonKind::Letters);
    w.effects.take();
    w.session.keyboardButtonClicked();
    EXPECT_TRUE(w.view().keyboardPictureShown);
    EXPECT_EQ(w.view().command1Caption, "隐　藏");
    EXPECT_EQ(w.effects.take(), (Strings{"keyboard 98"}));
    w.session.keyboardButtonClicked();
    EXPECT_FALSE(w.view().keyboardPictureShown);
    EXPECT_EQ(w.view().command1Caption, "键盘图");
    EXPECT_EQ(w.effects.take(), (Strings{"keyboard 98", "focus 0"}));
}

// A picture that cannot be read is said once a window, not at every lesson
// click, F1 or button click, and the lesson goes on without it.
TEST(PracticeSession, AnUnreadablePictureIsSaidOnceAndTheLessonGoesOn) {
    // answer points at the RecordingEffects flag that says whether a picture is readable. use runs
    // the failing action and is called twice, so a repeated message would show up as a second
    // entry.
    struct Case {
        const char *what;
        bool RecordingEffects::*answer;
        LessonKind lesson;
        void (*use)(PracticeSession &); // run twice
        std::string message;
    };
    const Case cases[] = {
        {"radical chart", &RecordingEffects::radicalStripReadableAnswer, LessonKind::Radicals,
         [](PracticeSession &s) { s.lessonClicked(LessonKind::Radicals); },
         "message 无法显示字根图：文件 zg98.jpg 缺失或已损坏。"},
        {"key pictures in the F1 help", &RecordingEffects::keyStripReadableAnswer,
         LessonKind::Radicals,
         [](PracticeSession &s) {
             s.lessonClicked(LessonKind::Radicals);
             s.keyDown(LessonKind::Radicals, vk::kF1); // shows the help
             s.keyDown(LessonKind::Radicals, vk::kF1); // hides it
         },
         "message 无法显示字根键位图：文件 zggo98.gif 缺失或已损坏。"},
        {"keyboard chart", &RecordingEffects::keyboardPictureReadable, LessonKind::Letters,
         [](PracticeSession &s) {
             s.lessonClicked(LessonKind::Letters);
             s.keyboardButtonClicked();
             s.keyboardButtonClicked();
         },
         "message 无法显示键盘图：文件 zgzo98.gif 缺失或已损坏。"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Window w(WubiVersion::V98);
        // The member pointer clears just this case's flag, so only one picture fails.
        w.effects.*c.answer = false;
        c.use(w.session);
        c.use(w.session);
        Strings messages;
        // rfind at position 0 tests for the "message " prefix, so only message requests are kept.
        for (const std::string &r : w.effects.take())
            if (r.rfind("message ", 0) == 0)
                messages.push_back(r);
        EXPECT_EQ(messages, Strings{c.message});
        // After the failure the lesson still counts 'A' as one correct keystroke, at 100 percent.
        w.session.keyDown(c.lesson, 'A'); // the first thing asked in both lessons
        EXPECT_EQ(figures(w.view()), (Strings{"1", "1", "0", "100"}));
    }
}

// The tutorial request comes first, then focus goes back to the active box (7 for Phrases).
TEST(PracticeSession, TutorialThenFocus) {
    Window w;
    w.session.lessonClicked(LessonKind::Phrases);
    w.effects.take();
    w.session.tutorialClicked();
    EXPECT_EQ(w.effects.take(), (Strings{"tutorial", "focus 7"}));
}

TEST(PracticeSession, ClickIntoAnInputBoxEmptiesIt) {
    Window w;
    w.session.lessonClicked(LessonKind::Letters);
    w.session.inputChanged(LessonKind::Letters, "q");
    w.session.inputClicked(LessonKind::Letters);
    EXPECT_EQ(w.board().input[0], "");
}

// Mnemonic's F1 sets the toggle to 1. The Radicals click keeps it, while the Letters click resets
// it to 0.
TEST(PracticeSession, LessonSetupResetsTheHelpToggleOnlyWhereItSetsTheTarget) {
    Window w;
    w.session.lessonClicked(LessonKind::Mnemonic);
    w.session.keyDown(LessonKind::Mnemonic, vk::kF1);
    ASSERT_EQ(w.board().helpToggle, 1);
    w.session.lessonClicked(LessonKind::Radicals); // shares the toggle
    EXPECT_EQ(w.board().helpToggle, 1);
    w.session.lessonClicked(LessonKind::Letters);
    EXPECT_EQ(w.board().helpToggle, 0);
}

// Each drill keeps its own counters: the panel shows Mnemonic's single keystroke, while the letter
// drill still holds its two B presses.
TEST(PracticeSession, DrillsKeepTheirCountersApart) {
    Window w;
    w.session.lessonClicked(LessonKind::Letters);
    w.session.keyDown(LessonKind::Letters, 'B');
    w.session.keyDown(LessonKind::Letters, 'B');
    w.session.lessonClicked(LessonKind::Mnemonic);
    w.session.keyDown(LessonKind::Mnemonic, 'A');
    EXPECT_EQ(figures(w.view()), (Strings{"1", "1", "0", "100"}));
    EXPECT_EQ(w.session.letterDrill().keystrokes(), 2);
}

} // namespace
} // namespace wubi::testing
