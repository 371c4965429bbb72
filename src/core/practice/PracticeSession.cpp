#include "practice/PracticeSession.h"

#include "base/Notices.h"
#include "practice/ColourOptions.h"
#include "practice/LessonSetup.h"
#include "practice/PracticeTexts.h"

namespace wubi {

namespace text = practice_text;

std::string_view radicalChartFile(WubiVersion edition) {
    return edition == WubiVersion::V98 ? "zg98.jpg" : "zg86.jpg";
}

std::string_view keyPicturesFile(WubiVersion edition) {
    return edition == WubiVersion::V98 ? "zggo98.gif" : "zggo86.gif";
}

std::string_view keyboardChartFile(WubiVersion edition) {
    return edition == WubiVersion::V98 ? "zgzo98.gif" : "zgzo86.gif";
}

PracticeSession::PracticeSession(RandomSource &random, TextFileSource &files,
                                 PracticeEffects &effects)
    : random_(random), files_(files),
      effects_(effects), ctx_{board_, random_, files_}, code_{CodeDrill(LessonKind::Level1),
                                                              CodeDrill(LessonKind::Level2),
                                                              CodeDrill(LessonKind::Level3),
                                                              CodeDrill(LessonKind::Level4),
                                                              CodeDrill(LessonKind::Phrases)} {
    view_.label33 = text::kStartHint;
    view_.label34 = text::kFirstUseHint;
    view_.label36 = text::kIntroduction;
    view_.command1Caption = text::kShowKeyboard;
    board_.target = text::kInitialTarget;
}

void PracticeSession::load(WubiVersion edition) {
    view_.lessonColour.fill(kInactiveLessonColour);
    view_.label26Colour = kInactiveLessonColour;
    view_.banner = text::kBanner;
    board_.edition = edition;
    view_.editionText = edition == WubiVersion::V98 ? text::kEdition98 : text::kEdition86;
    effects_.buildCatalogue();
    effects_.loadStrips(edition);
    keyboardPictureToggle_ = 0;
}

void PracticeSession::lessonClicked(LessonKind lesson) {
    const LessonSetup &setup = lessonSetup(lesson);
    const int index = lessonIndex(lesson);

    if (lesson == LessonKind::Mnemonic)
        effects_.loadKeyStrip(board_.edition);
    if (isCodeLesson(lesson))
        view_.targetTooltip = text::kF1Tooltip;

    view_.command2Shown = true;
    view_.command1Shown = setup.command1;

    view_.lessonColour.fill(kInactiveLessonColour);
    view_.lessonColour[index] = kActiveLessonColour;

    view_.colourBoxesShown = setup.colourBoxes;
    view_.radicalPictureShown = setup.radicalPicture;
    view_.zonesShown = setup.zones;
    view_.verseShown = setup.verseBox;
    view_.targetShown = setup.targetBox;
    view_.label33Shown = setup.showLabel33;
    view_.label34Shown = setup.showLabel34;
    view_.label35Shown = setup.showLabel35;
    view_.label1Shown = setup.showLabel1;
    for (int i = 0; i < 8; ++i)
        view_.inputShown[i] = i == index;
    view_.bannerShown = false;
    view_.keyboardPictureShown = false;
    board_.keyPictureShown = false; // Picture17
    board_.helpLineShown = false;   // Text2
    if (setup.label33)
        view_.label33 = *setup.label33;
    if (setup.label34)
        view_.label34 = *setup.label34;
    if (setup.label35)
        view_.label35 = *setup.label35;
    if (setup.label1)
        view_.label1 = *setup.label1;
    view_.label36 = setup.courseDay;
    if (lesson == LessonKind::Radicals) {
        board_.radicalCell = 1;
        board_.helpLine.clear();
    }

    // A code drill sees this emptying with the old panel figures; the reset
    // below overwrites whatever it writes.
    setInputText(lesson, {});
    resetPanel();
    // Writing the text the target box already shows is no change of it, so
    // the F1 help stays as it is.
    if (setup.firstTarget && board_.target != *setup.firstTarget)
        board_.setTarget(std::string(*setup.firstTarget));

    effects_.focusInput(lesson);
    if (setup.radicalPicture && !effects_.radicalStripReadable())
        reportUnreadable(Picture::RadicalChart);
    // Last, so a not-installed message finds the lesson already set up.
    if (setup.english)
        effects_.switchToEnglish(std::string(text::kNoEnglish));
    else
        effects_.switchToWubi(board_.edition);
}

void PracticeSession::lessonPressed(LessonKind lesson) {
    // The first label has no pressed colour.
    if (lesson != LessonKind::Letters)
        view_.lessonColour[lessonIndex(lesson)] = kPressedLessonColour;
}

void PracticeSession::inputClicked(LessonKind lesson) {
    setInputText(lesson, {});
}

void PracticeSession::inputChanged(LessonKind lesson, const std::string &text) {
    std::string &box = board_.input[lessonIndex(lesson)];
    if (box == text)
        return;
    box = text;
    if (isCodeLesson(lesson))
        codeDrillFor(lesson).onChange(ctx_);
}

void PracticeSession::keyDown(LessonKind lesson, int keyCode) {
    switch (lesson) {
    case LessonKind::Letters:
        letter_.onKeyDown(ctx_, keyCode);
        break;
    case LessonKind::Mnemonic:
        mnemonic_.onKeyDown(ctx_, keyCode);
        break;
    case LessonKind::Radicals:
        radical_.onKeyDown(ctx_, keyCode);
        break;
    default:
        codeDrillFor(lesson).onKeyDown(ctx_, keyCode);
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
    if (option->text) {
        view_.verseFore = option->applied;
        view_.targetFore = option->applied;
    } else {
        view_.verseBack = option->applied;
        view_.targetBack = option->applied;
    }
    focusActiveLesson();
}

void PracticeSession::keyboardButtonClicked() {
    const bool readable = effects_.loadKeyboardPicture(board_.edition);
    if (keyboardPictureToggle_ == 0) {
        view_.keyboardPictureShown = true;
        view_.command1Caption = text::kHideKeyboard;
        keyboardPictureToggle_ = 1;
        if (!readable)
            reportUnreadable(Picture::KeyboardChart);
    } else {
        view_.keyboardPictureShown = false;
        view_.command1Caption = text::kShowKeyboard;
        keyboardPictureToggle_ = 0;
        focusActiveLesson();
    }
}

void PracticeSession::tutorialClicked() {
    effects_.openTutorial();
    focusActiveLesson();
}

void PracticeSession::zoneClicked(RadicalZone zone) {
    board_.zone = zone;
    setInputText(LessonKind::Radicals, {});
    effects_.focusInput(LessonKind::Radicals);
}

void PracticeSession::stopwatchTick() {
    // The empty minutes figure is the reset request of a lesson click.
    if (board_.field(PanelField::Minutes).empty()) {
        stopwatch_.reset();
        board_.setField(PanelField::Minutes, "0");
    }
    if (stopwatch_.tick())
        board_.setField(PanelField::Minutes, stopwatch_.minutes());
    board_.setField(PanelField::Seconds, stopwatch_.seconds());
}

void PracticeSession::focusActiveLesson() {
    for (LessonKind lesson : kAllLessons)
        if (view_.lessonColour[lessonIndex(lesson)] == kActiveLessonColour)
            effects_.focusInput(lesson);
}

int PracticeSession::activeLesson() const {
    for (int i = 0; i < 8; ++i)
        if (view_.lessonColour[i] == kActiveLessonColour)
            return i;
    return -1;
}

const CodeDrill &PracticeSession::codeDrill(LessonKind lesson) const {
    return code_[lessonIndex(lesson) - lessonIndex(LessonKind::Level1)];
}

CodeDrill &PracticeSession::codeDrillFor(LessonKind lesson) {
    return code_[lessonIndex(lesson) - lessonIndex(LessonKind::Level1)];
}

void PracticeSession::setInputText(LessonKind lesson, std::string text) {
    std::string &box = board_.input[lessonIndex(lesson)];
    if (box == text)
        return;
    box = std::move(text);
    if (isCodeLesson(lesson))
        codeDrillFor(lesson).onChange(ctx_);
}

void PracticeSession::reportUnreadable(Picture picture) {
    bool &reported = reported_[static_cast<int>(picture)];
    if (reported)
        return;
    reported = true;
    switch (picture) {
    case Picture::RadicalChart:
        effects_.showMessage(
            cannotShowMessage(text::kRadicalChart, radicalChartFile(board_.edition)));
        break;
    case Picture::KeyPictures:
        effects_.showMessage(
            cannotShowMessage(text::kKeyPictures, keyPicturesFile(board_.edition)));
        break;
    default:
        effects_.showMessage(
            cannotShowMessage(text::kKeyboardChart, keyboardChartFile(board_.edition)));
        break;
    }
}

void PracticeSession::resetPanel() {
    board_.restartPanel();
    stopwatchInterval_ = Stopwatch::kIntervalMs;
    // The one-second count starts again from the click, even when the
    // stopwatch was already running.
    ++stopwatchStarts_;
}

} // namespace wubi
