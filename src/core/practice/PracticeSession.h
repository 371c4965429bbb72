// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/WubiVersion.h"
#include "input/InputMethodCatalogue.h"
#include "practice/LessonKind.h"
#include "practice/PracticeBoard.h"
#include "practice/PracticeRecorder.h"
#include "practice/drills/CodeDrill.h"
#include "practice/drills/LetterDrill.h"
#include "practice/drills/MnemonicDrill.h"
#include "practice/drills/RadicalDrill.h"
#include "scoring/Stopwatch.h"
#include "session/SessionContext.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wubi {

// What the practice window does for its session: what only the window can
// (focus, pictures, the tutorial document). Tests record it.
class PracticeEffects {
public:
    virtual ~PracticeEffects() = default;
    // Keyboard focus to the lesson's input box.
    virtual void focusInput(LessonKind lesson) = 0;
    // The radical strip and the key strip of the edition (load step). They
    // are read when first asked for.
    virtual void loadStrips(WubiVersion edition) = 0;
    // The key strip again (mnemonic lesson setup).
    virtual void loadKeyStrip(WubiVersion edition) = 0;
    // Whether the loaded strips have pictures to show; the first ask reads them.
    virtual bool radicalStripReadable() = 0;
    virtual bool keyStripReadable() = 0;
    // The keyboard picture of the edition into Picture1; false when it
    // cannot be read (the box is then empty).
    virtual bool loadKeyboardPicture(WubiVersion edition) = 0;
    // Opens the tutorial document; the desktop's opener says when it cannot.
    virtual void openTutorial() = 0;
};

// The edition's pictures in the application folder: the radical chart cut
// into the radical strip, the key pictures cut into the key strip, and the
// keyboard chart of Command1.
std::string_view radicalChartFile(WubiVersion edition);
std::string_view keyPicturesFile(WubiVersion edition);
std::string_view keyboardChartFile(WubiVersion edition);

// Colours of the lesson labels.
inline constexpr std::uint32_t kActiveLessonColour = 0x8000000E;
inline constexpr std::uint32_t kInactiveLessonColour = 0x0002B750;
inline constexpr std::uint32_t kPressedLessonColour = 0x000249F0;

// Everything the practice window shows beyond the drills' board, derived from
// the session's state by PracticeSession::view(). Colours are 0x00BBGGRR or
// 0x800000nn.
struct PracticeView {
    std::array<std::uint32_t, 8> lessonColour{}; // Label2 ... Label24, by LessonKind
    std::uint32_t label26Colour = 0;             // panel behind the lesson list
    std::array<std::string, 6> panel;            // Label39 ... Label44
    std::string banner;                          // Text10
    std::string editionText;                     // Text3

    bool bannerShown = true;           // Text10
    bool targetShown = false;          // Text5
    bool verseShown = false;           // Text1
    bool radicalPictureShown = false;  // Picture15 with Picture16
    bool zonesShown = false;           // Option1 ... Option6
    bool colourBoxesShown = true;      // Picture2 ... Picture13
    bool keyboardPictureShown = false; // Picture1
    bool command1Shown = false;
    bool command2Shown = false;
    std::array<bool, 8> inputShown{}; // the lesson input boxes, by LessonKind

    bool label33Shown = true, label34Shown = true, label35Shown = false, label1Shown = false;
    std::string label33, label34, label35, label1, label36;
    std::string command1Caption;
    std::string targetTooltip; // Text5's tooltip

    std::uint32_t targetFore = 0, targetBack = 0; // Text5
    std::uint32_t verseFore = 0, verseBack = 0;   // Text1
};

// The practice window as data: the drills and their board, the lesson the
// learner chose, the stopwatch and the input-method catalogue it switches
// through, with one operation per window event. An operation runs to
// completion; a change it makes to an input box runs that box's change
// handling at once, as the drills expect. Everything shown that is not the
// board is derived by view().
class PracticeSession {
public:
    PracticeSession(const SessionContext &context, PracticeEffects &effects);
    PracticeSession(const PracticeSession &) = delete;
    PracticeSession &operator=(const PracticeSession &) = delete;

    // The load step: the edition from the settings file, the catalogue, the strips.
    void load();

    // A lesson label was clicked (press and release on it).
    void lessonClicked(LessonKind lesson);
    // A mouse button went down on a lesson label.
    void lessonPressed(LessonKind lesson);
    // A click into a lesson's input box empties it.
    void inputClicked(LessonKind lesson);
    // The learner or the input method changed an input box's text.
    void inputChanged(LessonKind lesson, const std::string &text);
    // A key went down in a lesson's input box (virtual-key code).
    void keyDown(LessonKind lesson, int keyCode);
    // A click on Text1, Text5, Picture15 or Picture16.
    void displayClicked();
    // A click on colour box Picture<n> (2 to 13).
    void colourClicked(int picture);
    void keyboardButtonClicked(); // Command1
    void tutorialClicked();       // Command2
    void zoneClicked(RadicalZone zone);
    // One tick of the stopwatch Timer4 (the context's timer).
    void stopwatchTick();
    // The window is closing: the lesson under way ends.
    void closed();

    // Gives the focus back to the active lesson's input box, if any.
    void focusActiveLesson();
    // The active lesson: the one set up last, unless a press on its label
    // has taken the active colour away since; -1 with none.
    int activeLesson() const;

    const PracticeBoard &board() const { return board_; }
    PracticeView view() const;
    const InputMethodCatalogue &inputMethods() const { return inputMethods_; }
    std::int16_t minutes() const { return stopwatch_.minutes(); }
    std::int16_t seconds() const { return stopwatch_.seconds(); }
    int keyboardPictureToggle() const { return keyboardPictureToggle_; }

    const LetterDrill &letterDrill() const { return letter_; }
    const MnemonicDrill &mnemonicDrill() const { return mnemonic_; }
    const RadicalDrill &radicalDrill() const { return radical_; }
    const CodeDrill &codeDrill(LessonKind lesson) const;

private:
    CodeDrill &codeDrillFor(LessonKind lesson);
    // A change of an input box made by the program: runs the box's change
    // handling only when the text really changes.
    void setInputText(LessonKind lesson, std::string text);
    // A picture the learner was to see cannot be read: said once a window.
    enum class Picture { RadicalChart, KeyPictures, KeyboardChart, Count };
    void reportUnreadable(Picture picture);
    // The stopwatch as the panel shows it, in seconds.
    int shownSeconds() const;

    SessionContext context_;
    PracticeEffects &effects_;
    InputMethodCatalogue inputMethods_;
    PracticeBoard board_;
    DrillContext drills_;

    LetterDrill letter_;
    MnemonicDrill mnemonic_;
    RadicalDrill radical_;
    std::array<CodeDrill, 5> code_;

    std::optional<LessonKind> lesson_; // the lesson set up last
    std::array<bool, 8> pressed_{};    // labels pressed since, by LessonKind
    // Captions of Label33, Label34, Label35 and Label1: a lesson without its
    // own leaves the one before.
    std::array<std::string_view, 4> captions_;
    bool f1Tooltip_ = false; // the target box says F1 helps, from the first code lesson on
    std::uint32_t targetFore_ = 0x80000008, targetBack_ = 0x80000005; // Text5
    std::uint32_t verseFore_ = 0x80000012, verseBack_ = 0x00FFFFFF;   // Text1
    int keyboardPictureToggle_ = 0;                                   // KeyboardPictureShown
    bool keyboardPictureShown_ = false;
    Stopwatch stopwatch_;
    // A lesson started and the stopwatch has not ticked since: the minutes
    // figure is empty and the next tick starts from zero.
    bool stopwatchRestarting_ = false;
    std::array<bool, static_cast<int>(Picture::Count)> reported_{};
    PracticeRecorder recorder_;
};

} // namespace wubi
