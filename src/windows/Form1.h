// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "practice/PracticeSession.h"
#include "ui/controls/SessionWindow.h"
#include "ui/pictures/ImageStrip.h"

#include <QImage>

#include <array>
#include <memory>

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;

namespace wubi {

class DisplayLine;
class InputBox;

// The practice window: the eight lessons of the ten-day course. The lesson
// logic lives in PracticeSession; this class binds the controls to it, shows
// the pictures and moves the focus for it, and renders its state.
class Form1 : public SessionWindow, private PracticeEffects {
    Q_OBJECT
public:
    explicit Form1(Services &services, QWidget *parent = nullptr);

    const PracticeSession &session() const { return session_; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void createControls();
    void wireHandlers();
    void render() override;
    void renderLessonList(const PracticeView &v);
    void renderPanel(const PracticeView &v);
    void renderDisplay(const PracticeBoard &b, const PracticeView &v);
    void renderInputs(const PracticeBoard &b, const PracticeView &v);
    void renderCaptionsAndButtons(const PracticeView &v);
    void renderOptions(const PracticeBoard &b, const PracticeView &v);
    InputBox *inputBox(LessonKind lesson) const { return inputs_[lessonIndex(lesson)]; }
    // Sizes Picture1 and its picture to the part of the form that is shown.
    void fitKeyboardPicture();

    // PracticeEffects
    void focusInput(LessonKind lesson) override;
    void loadStrips(WubiVersion edition) override;
    void loadKeyStrip(WubiVersion edition) override;
    bool radicalStripReadable() override;
    bool keyStripReadable() override;
    bool loadKeyboardPicture(WubiVersion edition) override;
    void openTutorial() override;

    PracticeSession &session_; // its timer is the stopwatch Timer4

    QLabel *Image1;                               // title picture
    QLabel *Label25;                              // frame behind the lesson list
    QLabel *Label26;                              // panel behind the lesson list
    std::array<QLabel *, 8> lessonLabels_{};      // Label2 ... Label24, by LessonKind
    std::array<QLabel *, 6> panel_{};             // Label39 ... Label44
    QLineEdit *Text10;                            // banner
    DisplayLine *Text5;                           // target box
    QPlainTextEdit *Text1;                        // verse box of the mnemonic lesson
    QLabel *Picture15;                            // frame of the radical picture
    QLabel *Picture16;                            // radical picture
    QLineEdit *Text2;                             // help line of the radical lesson
    QLabel *Picture17;                            // key picture
    std::array<InputBox *, 8> inputs_{};          // Text12, Text13, Text14, Text4, Text6 ... Text9
    QLabel *Label33, *Label34, *Label35, *Label1; // hint and formula lines
    QLabel *Label36;                              // course-day line
    QPushButton *Command1;                        // keyboard picture toggle
    QPushButton *Command2;                        // tutorial
    QLabel *Picture1 = nullptr;                   // keyboard picture
    QImage keyboardPicture_;                      // as read, before fitting
    QFrame *Frame1;                               // edition frame
    QRadioButton *Option7, *Option8;              // edition, never shown
    QLineEdit *Text3;                             // edition display
    std::array<QRadioButton *, 6> zones_{};       // Option1 ... Option6
    std::array<QLabel *, 12> colourBoxes_{};      // in the order of kColourOptions
    QLabel *Label4, *Label7;                      // captions of the colour groups
    QTextEdit *RichTextBox1;                      // hidden file reader of the level lessons
    ImageStrip PictureClip2{9, 19};               // radical strip
    ImageStrip PictureClip3{5, 5};                // key strip

    // What render() last drew from the strips, so pictures are cut only on change.
    int shownRadicalCell_ = -1;
    int shownKeyCell_ = -1;
    std::string shownVerse_ = "\n"; // never a verse: the first render sets Text1
    // The colours render() last applied: the eight lesson labels first.
    enum class ColourSlot { Label26 = 8, TargetFore, TargetBack, VerseFore, VerseBack, Count };
    std::array<std::uint32_t, static_cast<int>(ColourSlot::Count)> shownColours_ = [] {
        std::array<std::uint32_t, static_cast<int>(ColourSlot::Count)> none{};
        none.fill(0xFFFFFFFFu); // no colour of the layouts
        return none;
    }();
    // Whether `colour` differs from the one last applied there, which it
    // becomes; palettes are costly to compare.
    bool colourChanged(ColourSlot slot, std::uint32_t colour);
};

} // namespace wubi
