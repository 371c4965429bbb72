#pragma once

#include "base/RandomSource.h"
#include "base/WubiVersion.h"
#include "practice/LessonKind.h"
#include "practice/PracticeBoard.h"
#include "scoring/Stopwatch.h"
#include "practice/drills/CodeDrill.h"
#include "practice/drills/LetterDrill.h"
#include "practice/drills/MnemonicDrill.h"
#include "practice/drills/RadicalDrill.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace wubi {

// What the practice window asks of the desktop. The window carries these out
// (focus, input methods, pictures, the tutorial); tests record them.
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
    // Builds the window's input-method catalogue.
    virtual void buildCatalogue() = 0;
    virtual void switchToEnglish(const std::string &notInstalledMessage) = 0;
    virtual void switchToWubi(WubiVersion edition) = 0;
    // Opens the tutorial document; the desktop's opener says when it cannot.
    virtual void openTutorial() = 0;
    // A message box with the program's title.
    virtual void showMessage(const std::string &text) = 0;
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

// Everything the practice window shows beyond the drills' board: visibility,
// captions and colours of its controls. Colours are 0x00BBGGRR or 0x800000nn.
struct PracticeView {
    std::array<std::uint32_t, 8> lessonColour{}; // Label2 ... Label24, by LessonKind
    std::uint32_t label26Colour = 0;             // panel behind the lesson list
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

    std::uint32_t targetFore = 0x80000008, targetBack = 0x80000005; // Text5
    std::uint32_t verseFore = 0x80000012, verseBack = 0x00FFFFFF;   // Text1
};

// The practice window as data: its board, its view, the drills and the
// stopwatch, with one operation per window event. An operation runs to
// completion; a change it makes to an input box runs that box's change
// handling at once, as the drills expect.
class PracticeSession {
public:
    PracticeSession(RandomSource &random, TextFileSource &files, PracticeEffects &effects);

    // The load step, with the edition read from the settings file.
    void load(WubiVersion edition);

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
    // One tick of the stopwatch Timer4.
    void stopwatchTick();

    // Gives the focus back to the active lesson's input box, if any.
    void focusActiveLesson();
    // The lesson whose label shows the active colour; -1 with none.
    int activeLesson() const;

    const PracticeBoard &board() const { return board_; }
    const PracticeView &view() const { return view_; }
    int stopwatchInterval() const { return stopwatchInterval_; }
    // Counts the stopwatch's (re)starts, so the window restarts its timer at
    // each one even when the interval stays 1000 ms.
    int stopwatchStarts() const { return stopwatchStarts_; }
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
    void resetPanel();
    // A picture the learner was to see cannot be read: said once a window.
    enum class Picture { RadicalChart, KeyPictures, KeyboardChart, Count };
    void reportUnreadable(Picture picture);

    RandomSource &random_;
    TextFileSource &files_;
    PracticeEffects &effects_;
    PracticeBoard board_;
    PracticeView view_;
    DrillContext ctx_;

    LetterDrill letter_;
    MnemonicDrill mnemonic_;
    RadicalDrill radical_;
    std::array<CodeDrill, 5> code_;

    int stopwatchInterval_ = 0; // Timer4: 0 stopped, else 1000 ms
    int stopwatchStarts_ = 0;
    Stopwatch stopwatch_;
    int keyboardPictureToggle_ = 0; // KeyboardPictureShown
    std::array<bool, static_cast<int>(Picture::Count)> reported_{};
};

} // namespace wubi
