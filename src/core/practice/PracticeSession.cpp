// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/PracticeSession.h"

#include "base/Notices.h"
#include "practice/ColourOptions.h"
#include "practice/LessonSetup.h"
#include "practice/PracticeTexts.h"

namespace wubi {

namespace text = practice_text;

// Any edition other than V98 gets the 86 file names; the same holds for the two functions below.
std::string_view radicalChartFile(WubiVersion edition) {
    return edition == WubiVersion::V98 ? "zg98.jpg" : "zg86.jpg";
}

std::string_view keyPicturesFile(WubiVersion edition) {
    return edition == WubiVersion::V98 ? "zggo98.gif" : "zggo86.gif";
}

std::string_view keyboardChartFile(WubiVersion edition) {
    return edition == WubiVersion::V98 ? "zgzo98.gif" : "zgzo86.gif";
}

// code_ holds the drills for Level1 to Phrases in lesson order, so codeDrillFor can index it by
// the lesson's distance from Level1. The four captions start as the start hint and the first-use
// hint, with the last two empty. The timer callback captures this.
PracticeSession::PracticeSession(const SessionContext &context, PracticeEffects &effects)
    : context_(context), effects_(effects),
      inputMethods_(context.ime, context.messages), drills_{board_, context.random, context.files},
      code_{CodeDrill(LessonKind::Level1), CodeDrill(LessonKind::Level2),
            CodeDrill(LessonKind::Level3), CodeDrill(LessonKind::Level4),
            CodeDrill(LessonKind::Phrases)},
      captions_{text::kStartHint, text::kFirstUseHint, {}, {}},
      recorder_(context.record, context.clock) {
    board_.target = text::kInitialTarget;
    context_.timer.onTimeout = [this] { stopwatchTick(); };
}

// The edition is read from the settings before the strips are loaded, because loadStrips takes the
// edition. The keyboard picture toggle starts in its hidden state.
void PracticeSession::load() {
    board_.edition = context_.settings.read();
    inputMethods_.Build();
    effects_.loadStrips(board_.edition);
    keyboardPictureToggle_ = 0;
}

PracticeView PracticeSession::view() const {
    PracticeView v;
    // For each label, the pressed colour wins over the active colour, and the active colour wins
    // over the inactive one.
    for (int i = 0; i < 8; ++i)
        v.lessonColour[i] = pressed_[i]                             ? kPressedLessonColour
                            : lesson_ && lessonIndex(*lesson_) == i ? kActiveLessonColour
                                                                    : kInactiveLessonColour;
    v.label26Colour = kInactiveLessonColour;

    const PracticeStats &st = board_.stats;
    // While a restart is pending, the minutes figure shows blank and the seconds figure shows 0,
    // until the next tick resets the stopwatch.
    v.panel = {std::to_string(st.keystrokes),
               std::to_string(st.correct),
               std::to_string(st.errors),
               std::to_string(st.accuracy),
               stopwatchRestarting_ ? std::string() : std::to_string(stopwatch_.minutes()),
               std::to_string(stopwatchRestarting_ ? 0 : stopwatch_.seconds())};

    v.banner = text::kBanner;
    // The banner shows only before any lesson has been chosen.
    v.bannerShown = !lesson_;
    v.editionText = board_.edition == WubiVersion::V98 ? text::kEdition98 : text::kEdition86;
    if (lesson_) {
        const LessonSetup &setup = lessonSetup(*lesson_);
        v.targetShown = setup.targetBox;
        v.verseShown = setup.verseBox;
        v.radicalPictureShown = setup.radicalPicture;
        v.zonesShown = setup.zones;
        v.colourBoxesShown = setup.colourBoxes;
        v.command1Shown = setup.command1;
        v.command2Shown = true;
        // Only the input box of the lesson under way is shown.
        v.inputShown[lessonIndex(*lesson_)] = true;
        v.label33Shown = setup.showLabel33;
        v.label34Shown = setup.showLabel34;
        v.label35Shown = setup.showLabel35;
        v.label1Shown = setup.showLabel1;
        v.label36 = setup.courseDay;
    } else {
        v.label36 = text::kIntroduction;
    }
    v.keyboardPictureShown = keyboardPictureShown_;
    v.label33 = captions_[0];
    v.label34 = captions_[1];
    v.label35 = captions_[2];
    v.label1 = captions_[3];
    v.command1Caption = keyboardPictureToggle_ == 1 ? text::kHideKeyboard : text::kShowKeyboard;
    if (f1Tooltip_)
        v.targetTooltip = text::kF1Tooltip;
    v.targetFore = targetFore_;
    v.targetBack = targetBack_;
    v.verseFore = verseFore_;
    v.verseBack = verseBack_;
    return v;
}

void PracticeSession::lessonClicked(LessonKind lesson) {
    const LessonSetup &setup = lessonSetup(lesson);
    // The old run is ended first, while the board still holds its figures and the stopwatch its
    // time; the restart below would zero both.
    recorder_.lessonEnded(board_, shownSeconds());

    if (lesson == LessonKind::Mnemonic)
        effects_.loadKeyStrip(board_.edition);
    if (isCodeLesson(lesson))
        f1Tooltip_ = true;

    lesson_ = lesson;
    pressed_.fill(false);
    keyboardPictureShown_ = false;
    board_.keyPictureShown = false; // Picture17
    board_.helpLineShown = false;   // Text2
    const std::optional<std::string_view> captions[] = {setup.label33, setup.label34, setup.label35,
                                                        setup.label1};
    // A caption is replaced only where the setup gives one. For example, Level1 sets only Label33,
    // so the other three keep the previous lesson's text.
    for (std::size_t i = 0; i < captions_.size(); ++i)
        if (captions[i])
            captions_[i] = *captions[i];
    if (lesson == LessonKind::Radicals) {
        board_.radicalCell = 1;
        board_.helpLine.clear();
    }

    // A code drill sees this emptying with the old figures; the restart below
    // overwrites whatever it writes.
    setInputText(lesson, {});
    board_.restartStats();
    // Until the next tick, the view and shownSeconds treat the stopwatch as reading 0.
    stopwatchRestarting_ = true;
    // The one-second count starts again from the click, even when the
    // stopwatch was already running.
    context_.timer.setInterval(Stopwatch::kIntervalMs);
    // Writing the text the target box already shows is no change of it, so
    // the F1 help stays as it is.
    if (setup.firstTarget && board_.target != *setup.firstTarget)
        board_.setTarget(std::string(*setup.firstTarget));

    // The recorder starts after the first target has been written, so it times the target the
    // learner actually sees.
    recorder_.lessonStarted(lesson, board_);
    effects_.focusInput(lesson);
    // The radical chart check runs on each click that shows the chart, but reportUnreadable shows
    // the message only once.
    if (setup.radicalPicture && !effects_.radicalStripReadable())
        reportUnreadable(Picture::RadicalChart);
    // Last, so a not-installed message finds the lesson already set up.
    if (setup.english)
        inputMethods_.SwitchToEnglish(std::string(text::kNoEnglish));
    else
        inputMethods_.SwitchToWubi(board_.edition);
}

// Each press marks its label until the next lesson click clears pressed_. While marked,
// activeLesson returns -1 for that lesson.
void PracticeSession::lessonPressed(LessonKind lesson) {
    // The first label has no pressed colour.
    if (lesson != LessonKind::Letters)
        pressed_[lessonIndex(lesson)] = true;
}

void PracticeSession::inputClicked(LessonKind lesson) {
    setInputText(lesson, {});
}

// Keyboard lessons only store the text. Code lessons go on to the recorder.
void PracticeSession::inputChanged(LessonKind lesson, const std::string &text) {
    if (!isCodeLesson(lesson)) {
        setInputText(lesson, text);
        return;
    }
    // The target before the drill draws the next one.
    const std::string asked = board_.target;
    // Only a longer text counts as a commit. A backspace that shortens the box is stored but not
    // reported.
    const bool grew = text.size() > board_.input[lessonIndex(lesson)].size();
    setInputText(lesson, text);
    if (grew)
        recorder_.committed(lesson, board_, asked, text);
}

void PracticeSession::keyDown(LessonKind lesson, int keyCode) {
    switch (lesson) {
    case LessonKind::Letters: {
        // The asked key is read before the drill handles the key, because onKeyDown may move on to
        // the next key.
        const char32_t asked = letter_.askedKey(board_);
        letter_.onKeyDown(drills_, keyCode);
        recorder_.keyPressed(lesson, board_, asked, keyCode);
        break;
    }
    case LessonKind::Mnemonic: {
        const char32_t asked = mnemonic_.askedKey();
        mnemonic_.onKeyDown(drills_, keyCode);
        recorder_.keyPressed(lesson, board_, asked, keyCode);
        break;
    }
    case LessonKind::Radicals: {
        const char32_t asked = radical_.askedKey(board_);
        radical_.onKeyDown(drills_, keyCode);
        recorder_.keyPressed(lesson, board_, asked, keyCode);
        break;
    }
    default:
        // F1 is recorded before the drill handles it. The early return skips the key-picture
        // check, which applies only to the keyboard drills.
        if (keyCode == vk::kF1)
            recorder_.helpAsked(lesson);
        codeDrillFor(lesson).onKeyDown(drills_, keyCode);
        return;
    }
    // The F1 help of the keyboard drills shows a key picture.
    if (board_.keyPictureShown && !reported_[static_cast<int>(Picture::KeyPictures)] &&
        !effects_.keyStripReadable())
        reportUnreadable(Picture::KeyPictures);
}

void PracticeSession::displayClicked() {
    focusActiveLesson();
}

void PracticeSession::colourClicked(int picture) {
    const ColourOption *option = colourOption(picture);
    if (option == nullptr)
        return;
    // Text-colour options set the foreground of both the verse box and the target box, and
    // background options set both backgrounds. A picture number that is no colour box is ignored.
    if (option->text) {
        verseFore_ = option->applied;
        targetFore_ = option->applied;
    } else {
        verseBack_ = option->applied;
        targetBack_ = option->applied;
    }
    focusActiveLesson();
}

void PracticeSession::keyboardButtonClicked() {
    // The picture is loaded on every click, but an unreadable picture is reported only when the
    // click shows it, and focus returns to the lesson only when the click hides it.
    const bool readable = effects_.loadKeyboardPicture(board_.edition);
    if (keyboardPictureToggle_ == 0) {
        keyboardPictureShown_ = true;
        keyboardPictureToggle_ = 1;
        if (!readable)
            reportUnreadable(Picture::KeyboardChart);
    } else {
        keyboardPictureShown_ = false;
        keyboardPictureToggle_ = 0;
        focusActiveLesson();
    }
}

void PracticeSession::tutorialClicked() {
    effects_.openTutorial();
    focusActiveLesson();
}

// Changing the zone clears the radical input box, which calls no drill because Radicals is no code
// lesson, and puts focus back in that box.
void PracticeSession::zoneClicked(RadicalZone zone) {
    board_.zone = zone;
    setInputText(LessonKind::Radicals, {});
    effects_.focusInput(LessonKind::Radicals);
}

void PracticeSession::stopwatchTick() {
    // The pending reset happens on the first tick after a lesson click. That tick comes one full
    // interval after the click, because the click restarted the timer, so the first tick counts
    // one second.
    if (stopwatchRestarting_) {
        stopwatch_.reset();
        stopwatchRestarting_ = false;
    }
    stopwatch_.tick();
}

// If a lesson click has already ended the run, the recorder's cleared lesson makes this a no-op.
void PracticeSession::closed() {
    recorder_.lessonEnded(board_, shownSeconds());
}

int PracticeSession::shownSeconds() const {
    // For example, 2 minutes and 5 seconds give 125; while a restart is pending, the result is 0.
    return stopwatchRestarting_ ? 0 : stopwatch_.minutes() * 60 + stopwatch_.seconds();
}

void PracticeSession::focusActiveLesson() {
    // Focus moves only when a lesson is under way and its label is not pressed.
    if (activeLesson() >= 0)
        effects_.focusInput(*lesson_);
}

int PracticeSession::activeLesson() const {
    // A press shows the pressed colour until the next lesson click, and only
    // the label in the active colour counts.
    if (!lesson_ || pressed_[lessonIndex(*lesson_)])
        return -1;
    return lessonIndex(*lesson_);
}

const CodeDrill &PracticeSession::codeDrill(LessonKind lesson) const {
    // Level1 maps to 0 and Phrases to 4; the lesson must be a code lesson, or the index falls
    // outside code_.
    return code_[lessonIndex(lesson) - lessonIndex(LessonKind::Level1)];
}

CodeDrill &PracticeSession::codeDrillFor(LessonKind lesson) {
    return code_[lessonIndex(lesson) - lessonIndex(LessonKind::Level1)];
}

void PracticeSession::setInputText(LessonKind lesson, std::string text) {
    std::string &box = board_.input[lessonIndex(lesson)];
    // An unchanged text is a no-op, so a code drill's onChange runs only on a real change. For
    // example, clicking an empty input box does nothing.
    if (box == text)
        return;
    box = std::move(text);
    if (isCodeLesson(lesson))
        codeDrillFor(lesson).onChange(drills_);
}

void PracticeSession::reportUnreadable(Picture picture) {
    // Each picture's message is shown at most once per session, and it names the file of the
    // edition current at that time.
    bool &reported = reported_[static_cast<int>(picture)];
    if (reported)
        return;
    reported = true;
    switch (picture) {
    case Picture::RadicalChart:
        context_.messages.showMessage(
            cannotShowMessage(text::kRadicalChart, radicalChartFile(board_.edition)));
        break;
    case Picture::KeyPictures:
        context_.messages.showMessage(
            cannotShowMessage(text::kKeyPictures, keyPicturesFile(board_.edition)));
        break;
    default:
        context_.messages.showMessage(
            cannotShowMessage(text::kKeyboardChart, keyboardChartFile(board_.edition)));
        break;
    }
}

} // namespace wubi
