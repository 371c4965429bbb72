// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/Form1.h"

#include "practice/ColourOptions.h"
#include "practice/PracticeTexts.h"
#include "practice/drills/LetterDrill.h"
#include "ui/controls/Controls.h"
#include "ui/controls/DisplayLine.h"
#include "ui/controls/InputBox.h"
#include "ui/controls/Twips.h"
#include "ui/controls/VbColor.h"
#include "ui/pictures/ScaledPicture.h"

#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

#include <functional>

namespace wubi {

namespace text = practice_text;

namespace {

constexpr std::uint32_t kWindowColour = 0x00C0E0FF;

// The lesson labels and input boxes in LessonKind order.
constexpr std::array<const char *, 8> kLessonLabelNames = {
    "Label2", "Label9", "Label10", "Label13", "Label15", "Label16", "Label23", "Label24"};
constexpr std::array<const char *, 8> kInputNames = {"Text12", "Text13", "Text14", "Text4",
                                                     "Text6",  "Text7",  "Text8",  "Text9"};
constexpr std::array<const char *, 6> kPanelValueNames = {"Label39", "Label40", "Label41",
                                                          "Label42", "Label43", "Label44"};
constexpr std::array<const char *, 6> kZoneNames = {"Option1", "Option2", "Option3",
                                                    "Option4", "Option5", "Option6"};

constexpr FontSpec kSong9{"宋体", 9};
constexpr FontSpec kSong105{"宋体", 10.5};
constexpr FontSpec kLessonFont{"宋体", 10.5, true};
constexpr FontSpec kPanelFont{"宋体", 10.5};
constexpr FontSpec kUnitFont{"宋体", 11.25};
constexpr FontSpec kFigureFont{"宋体", 12, true};
constexpr FontSpec kInputFont{"宋体", 21.75, true};
constexpr unsigned kLesson = Centred | PointingHand;
constexpr std::uint32_t kLessonText = 0x00FFFF00;
constexpr std::uint32_t kCodeLine = 0x00008000;

// The stored layout, in stacking order: later rows lie above earlier ones.
// Colour boxes come from kColourOptions; the rest is here.
// clang-format off
constexpr ControlSpec kLayout[] = {
    {"Image1", ControlKind::Label, 1215, 0, 7050, 720, {}, kNoColour, kNoColour, {}, {}, Scaled},
    {"Label25", ControlKind::Label, 135, 1020, 840, 2775, {}, kNoColour, 0x00C0FFFF},
    {"Label26", ControlKind::Label, 195, 1080, 735, 2655},
    {"Label2", ControlKind::Label, 240, 1200, 615, 240, kLessonFont, kLessonText, kNoColour, "字母", {}, kLesson},
    {"Label9", ControlKind::Label, 240, 1530, 615, 240, kLessonFont, kLessonText, kNoColour, "口诀", {}, kLesson},
    {"Label10", ControlKind::Label, 240, 1800, 615, 240, kLessonFont, kLessonText, kNoColour, "字根", {}, kLesson},
    {"Label13", ControlKind::Label, 240, 2130, 615, 240, kLessonFont, kLessonText, kNoColour, "一级", {}, kLesson},
    {"Label15", ControlKind::Label, 240, 2430, 615, 240, kLessonFont, kLessonText, kNoColour, "二级", {}, kLesson},
    {"Label16", ControlKind::Label, 240, 2760, 615, 240, kLessonFont, kLessonText, kNoColour, "三级", {}, kLesson},
    {"Label23", ControlKind::Label, 240, 3030, 615, 240, kLessonFont, kLessonText, kNoColour, "四级", {}, kLesson},
    {"Label24", ControlKind::Label, 240, 3360, 615, 240, kLessonFont, kLessonText, kNoColour, "词组", {}, kLesson},

    // The statistics panel: captions, figures (opaque, so a new figure repaints
    // its label alone) and units. The accuracy caption sits lower than the row.
    {"Label11", ControlKind::Label, 1200, 1080, 495, 375, kPanelFont, kNoColour, kNoColour, "击键"},
    {"Label12", ControlKind::Label, 2400, 1080, 495, 375, kPanelFont, kNoColour, kNoColour, "正确"},
    {"Label14", ControlKind::Label, 3600, 1080, 495, 375, kPanelFont, kNoColour, kNoColour, "错误"},
    {"Label18", ControlKind::Label, 4800, 1080, 735, 255, kPanelFont, kNoColour, kNoColour, "正确率"},
    {"Label19", ControlKind::Label, 6120, 1080, 375, 375, {"宋体", 15, true}, kNoColour, kNoColour, "%"},
    {"Label21", ControlKind::Label, 7200, 1080, 255, 375, kUnitFont, kNoColour, kNoColour, "分"},
    {"Label22", ControlKind::Label, 7920, 1080, 255, 375, kUnitFont, kNoColour, kNoColour, "秒"},
    {"Label39", ControlKind::Label, 1680, 1080, 735, 375, kFigureFont, 0x00000000, kWindowColour},
    {"Label40", ControlKind::Label, 2880, 1080, 615, 375, kFigureFont, 0x0000C000, kWindowColour},
    {"Label41", ControlKind::Label, 4080, 1080, 735, 375, kFigureFont, 0x000000FF, kWindowColour},
    {"Label42", ControlKind::Label, 5520, 1080, 495, 375, kFigureFont, 0x00FF0000, kWindowColour, {}, {}, RightAligned},
    {"Label43", ControlKind::Label, 6480, 1080, 735, 375, kFigureFont, 0x0000C000, kWindowColour, {}, {}, RightAligned},
    {"Label44", ControlKind::Label, 7440, 1080, 495, 375, kFigureFont, 0x0000C000, kWindowColour, {}, {}, RightAligned},

    // The banner, the target box, the verse box, the radical picture and the
    // help line share the display area.
    // The banner holds the focus until the first lesson; keys typed then change nothing.
    {"Text10", ControlKind::LineEdit, 1200, 1440, 7095, 2055, {"隶书", 72}, 0x00C00000, 0x00FFFFFF, {}, {}, Centred | ReadOnly},
    {"Text5", ControlKind::DisplayLine, 1200, 1440, 7095, 2055, {"黑体", 80.25, true}, kNoColour, kNoColour, {}, {}, Centred | ReadOnly | NoFocus | Hidden},
    {"Text1", ControlKind::PlainText, 1200, 1440, 7095, 2055, {"黑体", 48, true}, kNoColour, kNoColour, {}, practice_text::kF1Tooltip, ReadOnly | NoFocus | NoScrollBars | Hidden},
    {"Picture15", ControlKind::Label, 1800, 1440, 5895, 1935, {}, kNoColour, 0x00FFFFFF, {}, practice_text::kF1Tooltip, Hidden},
    // At its panel's top edge: 120 twips above it, the card's top was cut off.
    {"Picture16", ControlKind::Label, 2160, 0, 1455, 1935, {}, kNoColour, 0x00FFFFFF, {}, practice_text::kF1Tooltip, Centred | Hidden, "Picture15"},
    {"Text2", ControlKind::LineEdit, 1800, 3360, 5895, 705, {"黑体", 30, true}, 0x0000FFFF, 0x00008000, {}, {}, NoFocus | Hidden},

    {"Text12", ControlKind::InputBox, 3960, 4200, 1695, 615, kInputFont, 0x000000FF, 0x00C0FFC0, {}, {}, Hidden},
    {"Text13", ControlKind::InputBox, 3960, 4200, 1695, 615, kInputFont, 0x000000FF, 0x00C0FFC0, {}, practice_text::kF1Tooltip, Hidden},
    {"Text14", ControlKind::InputBox, 3960, 4200, 1695, 615, kInputFont, 0x000000FF, 0x00C0FFC0, {}, practice_text::kF1Tooltip, Hidden},
    {"Text4", ControlKind::InputBox, 3720, 4200, 2175, 615, kInputFont, 0x000000FF, 0x00C0FFC0, {}, practice_text::kF1Tooltip, Hidden},
    {"Text6", ControlKind::InputBox, 3720, 4200, 2175, 615, kInputFont, 0x000000FF, 0x00C0FFC0, {}, practice_text::kF1Tooltip, Hidden},
    {"Text7", ControlKind::InputBox, 3720, 4200, 2175, 615, kInputFont, 0x000000FF, 0x00C0FFC0, {}, practice_text::kF1Tooltip, Hidden},
    {"Text8", ControlKind::InputBox, 3720, 4200, 2175, 615, kInputFont, 0x000000FF, 0x00C0FFC0, {}, practice_text::kF1Tooltip, Hidden},
    {"Text9", ControlKind::InputBox, 3720, 4200, 2175, 615, kInputFont, 0x000000FF, 0x00C0FFC0, {}, practice_text::kF1Tooltip, Hidden},
    // The key picture overlaps the input box: the help F1 asked for stays
    // whole, and the next key hides it again.
    {"Picture17", ControlKind::Label, 3900, 4200, 1830, 1815, {}, kNoColour, kNoColour, {}, {}, Centred | Hidden},

    {"Label33", ControlKind::Label, 480, 5160, 6255, 255, kSong9, kCodeLine},
    {"Label34", ControlKind::Label, 480, 5400, 6255, 255, kSong9, kCodeLine},
    {"Label35", ControlKind::Label, 480, 5640, 6255, 255, kSong9, kCodeLine},
    {"Label1", ControlKind::Label, 480, 5880, 6255, 255, kSong9, kCodeLine},
    // Small enough for the course-day line to stay clear of Command2 below it.
    {"Label36", ControlKind::Label, 6840, 5160, 2175, 1455, kSong9, 0x00FF0000, kNoColour, {}, {}, WordWrap},
    {"Command2", ControlKind::Button, 7320, 5640, 1455, 375, kSong105, kNoColour, kNoColour, practice_text::kTutorial, {}, NoFocus | Hidden},

    {"Frame1", ControlKind::Frame, 8415, 600, 930, 840},
    {"Option7", ControlKind::Option, 60, 120, 855, 255, {}, 0x000000FF, kNoColour, practice_text::kOption86, {}, Hidden, "Frame1"},
    {"Option8", ControlKind::Option, 60, 420, 855, 255, {}, 0x000000FF, kNoColour, practice_text::kOption98, {}, Hidden, "Frame1"},
    // Within the frame's area, above it.
    {"Text3", ControlKind::LineEdit, 8460, 1050, 855, 255, kSong9, kNoColour, kNoColour, {}, {}, ReadOnly | NoFocus},

    {"Label4", ControlKind::Label, 8520, 2325, 855, 195, kSong9, kNoColour, kNoColour, practice_text::kTextColours},
    {"Label7", ControlKind::Label, 8520, 3525, 855, 195, kSong9, kNoColour, kNoColour, practice_text::kBackColours},
    {"Line1", ControlKind::Line, 8520, 2520, 735, 15, {}, kNoColour, 0x000000FF},
    {"Line2", ControlKind::Line, 8520, 3720, 735, 15, {}, kNoColour, 0x00008000},
    // The zone buttons take the colour boxes' place and cover their captions.
    // Their tops are not stored; they stand in a column.
    {"Option1", ControlKind::Option, 8460, 1800, 855, 375, kSong105, kNoColour, kNoColour, "横区", {}, NoFocus | Hidden},
    {"Option2", ControlKind::Option, 8460, 2220, 855, 375, kSong105, kNoColour, kNoColour, "竖区", {}, NoFocus | Hidden},
    {"Option3", ControlKind::Option, 8460, 2640, 855, 375, kSong105, kNoColour, kNoColour, "撇区", {}, NoFocus | Hidden},
    {"Option4", ControlKind::Option, 8460, 3060, 855, 375, kSong105, kNoColour, kNoColour, "点区", {}, NoFocus | Hidden},
    {"Option5", ControlKind::Option, 8460, 3480, 855, 375, kSong105, kNoColour, kNoColour, "折区", {}, NoFocus | Hidden},
    {"Option6", ControlKind::Option, 8460, 3900, 855, 375, kSong105, kNoColour, kNoColour, "全部", {}, NoFocus | Hidden},

    {"Combo1", ControlKind::Combo, 0, 0, 1215, 315, {}, kNoColour, kNoColour, {}, {}, Hidden},
    {"RichTextBox1", ControlKind::RichText, 5040, 6000, 1215, 495, {}, kNoColour, kNoColour, {}, {}, Hidden},
    // The keyboard picture covers every other control but its own button.
    {"Picture1", ControlKind::Label, 30, 0, 9480, 6015, {}, kNoColour, 0x00FFFFFF, {}, {}, Centred | Hidden},
    {"Command1", ControlKind::Button, 480, 5640, 855, 375, kSong105, kNoColour, kNoColour, {}, {}, NoFocus | Hidden},
};
// clang-format on

} // namespace

Form1::Form1(Services &services, QWidget *parent)
    : SessionWindow(services, parent),
      session_(makeSession<PracticeSession>(static_cast<PracticeEffects &>(*this))) {
    setObjectName(QStringLiteral("Form1"));
    createControls();
    wireHandlers();
    session_.load();
    refresh();
}

void Form1::createControls() {
    setBackColor(this, kWindowColour);
    resize(twips::size(9510, 6465));
    // The colour boxes lie under the zone buttons: built first, raised below.
    for (const ColourOption &o : kColourOptions) {
        const std::string name = "Picture" + std::to_string(o.picture);
        colourBoxes_[&o - kColourOptions.data()] =
            static_cast<QLabel *>(buildControl(this, {name.c_str(),
                                                      ControlKind::Label,
                                                      o.left,
                                                      o.top,
                                                      255,
                                                      255,
                                                      {},
                                                      kNoColour,
                                                      o.shown,
                                                      {},
                                                      {},
                                                      Boxed}));
    }
    const Controls c = buildControls(this, kLayout);
    for (QLabel *box : colourBoxes_)
        box->stackUnder(c.get<QLabel>("Label4"));

    Image1 = c.get<QLabel>("Image1");
    Image1->setPixmap(
        QPixmap::fromImage(readPicture(QStringLiteral(":/art/title.png"), devicePixelRatioF())));
    Label25 = c.get<QLabel>("Label25");
    Label26 = c.get<QLabel>("Label26");
    for (int i = 0; i < 8; ++i) {
        lessonLabels_[i] = c.get<QLabel>(kLessonLabelNames[i]);
        inputs_[i] = c.get<InputBox>(kInputNames[i]);
    }
    for (int i = 0; i < 6; ++i) {
        panel_[i] = c.get<QLabel>(kPanelValueNames[i]);
        zones_[i] = c.get<QRadioButton>(kZoneNames[i]);
        // The style paints option buttons from its own roles; a style sheet
        // gives them the white-on-green of the layout, once they are shown
        // (the style sheet engine is not loaded for buttons most lessons hide).
        onFirstShow(zones_[i], [zone = zones_[i]] {
            zone->setStyleSheet(
                QStringLiteral("QRadioButton { color: white; background-color: #008000; }"));
        });
    }
    zones_[0]->setChecked(true);
    Text10 = c.get<QLineEdit>("Text10");
    Text5 = c.get<DisplayLine>("Text5");
    Text1 = c.get<QPlainTextEdit>("Text1");
    Picture15 = c.get<QLabel>("Picture15");
    Picture16 = c.get<QLabel>("Picture16");
    Text2 = c.get<QLineEdit>("Text2");
    Picture17 = c.get<QLabel>("Picture17");
    Label33 = c.get<QLabel>("Label33");
    Label34 = c.get<QLabel>("Label34");
    Label35 = c.get<QLabel>("Label35");
    Label1 = c.get<QLabel>("Label1");
    Label36 = c.get<QLabel>("Label36");
    Command1 = c.get<QPushButton>("Command1");
    Command2 = c.get<QPushButton>("Command2");
    Frame1 = c.get<QFrame>("Frame1");
    Option7 = c.get<QRadioButton>("Option7");
    Option8 = c.get<QRadioButton>("Option8");
    Text3 = c.get<QLineEdit>("Text3");
    Label4 = c.get<QLabel>("Label4");
    Label7 = c.get<QLabel>("Label7");
    bindInputMethodList(c.get<QComboBox>("Combo1"), session_.inputMethods());
    RichTextBox1 = c.get<QTextEdit>("RichTextBox1");
    Picture1 = c.get<QLabel>("Picture1");
}

void Form1::wireHandlers() {
    for (LessonKind lesson : kAllLessons) {
        QLabel *l = lessonLabels_[lessonIndex(lesson)];
        onClick(l, [this, lesson] { act([&] { session_.lessonClicked(lesson); }); });
        onPress(l, [this, lesson] { act([&] { session_.lessonPressed(lesson); }); });

        InputBox *box = inputBox(lesson);
        onClick(box, [this, lesson] { act([&] { session_.inputClicked(lesson); }); });
        connect(box, &InputBox::keyDown, this,
                [this, lesson](int keyCode) { act([&] { session_.keyDown(lesson, keyCode); }); });
        connect(box, &QLineEdit::textChanged, this, [this, lesson](const QString &t) {
            act([&] { session_.inputChanged(lesson, t.toStdString()); });
        });
    }
    for (QWidget *w : std::initializer_list<QWidget *>{Text1, Text5, Picture15, Picture16})
        onClick(w, [this] { act([&] { session_.displayClicked(); }); });
    for (int i = 0; i < 12; ++i)
        onClick(colourBoxes_[i], [this, picture = kColourOptions[i].picture] {
            act([&] { session_.colourClicked(picture); });
        });
    connect(Command1, &QPushButton::clicked, this,
            [this] { act([&] { session_.keyboardButtonClicked(); }); });
    connect(Command2, &QPushButton::clicked, this,
            [this] { act([&] { session_.tutorialClicked(); }); });
    for (int i = 0; i < 6; ++i)
        connect(zones_[i], &QRadioButton::clicked, this,
                [this, i] { act([&] { session_.zoneClicked(static_cast<RadicalZone>(i)); }); });
}

void Form1::render() {
    const PracticeBoard &b = session_.board();
    const PracticeView v = session_.view();
    renderLessonList(v);
    renderPanel(v);
    renderDisplay(b, v);
    renderInputs(b, v);
    renderCaptionsAndButtons(v);
    renderOptions(b, v);
}

bool Form1::colourChanged(ColourSlot slot, std::uint32_t colour) {
    std::uint32_t &shown = shownColours_[static_cast<int>(slot)];
    if (shown == colour)
        return false;
    shown = colour;
    return true;
}

void Form1::renderLessonList(const PracticeView &v) {
    for (int i = 0; i < 8; ++i)
        if (colourChanged(static_cast<ColourSlot>(i), v.lessonColour[i]))
            setBackColor(lessonLabels_[i], v.lessonColour[i]);
    if (colourChanged(ColourSlot::Label26, v.label26Colour))
        setBackColor(Label26, v.label26Colour);
}

void Form1::renderPanel(const PracticeView &v) {
    for (int i = 0; i < 6; ++i)
        setCaption(panel_[i], QString::fromStdString(v.panel[i]));
}

// The banner, the target box, the verse box, the radical picture, the help
// line and the key picture: the display area.
void Form1::renderDisplay(const PracticeBoard &b, const PracticeView &v) {
    setBoxText(Text10, QString::fromStdString(v.banner));
    setShown(Text10, v.bannerShown);

    setBoxText(Text5, QString::fromStdString(b.target));
    setToolTipText(Text5, QString::fromStdString(v.targetTooltip));
    if (colourChanged(ColourSlot::TargetFore, v.targetFore))
        setForeColor(Text5, v.targetFore);
    if (colourChanged(ColourSlot::TargetBack, v.targetBack))
        setBackColor(Text5, v.targetBack);
    setShown(Text5, v.targetShown);

    // Compared with what was set, not with toPlainText(): the box gives its
    // line break back in another form.
    if (shownVerse_ != b.verse) {
        shownVerse_ = b.verse;
        Text1->setPlainText(QString::fromStdString(b.verse));
    }
    if (colourChanged(ColourSlot::VerseFore, v.verseFore))
        setForeColor(Text1, v.verseFore);
    if (colourChanged(ColourSlot::VerseBack, v.verseBack))
        setBackColor(Text1, v.verseBack);
    setShown(Text1, v.verseShown);

    // Cut only while shown: the first cut decodes the chart.
    if (v.radicalPictureShown && shownRadicalCell_ != b.radicalCell) {
        Picture16->setPixmap(PictureClip2.cell(b.radicalCell));
        shownRadicalCell_ = b.radicalCell;
    }
    setShown(Picture15, v.radicalPictureShown);
    setShown(Picture16, v.radicalPictureShown);

    setBoxText(Text2, QString::fromStdString(b.helpLine));
    setShown(Text2, b.helpLineShown);
    if (b.keyPictureShown && shownKeyCell_ != b.keyCell) {
        Picture17->setPixmap(PictureClip3.cell(b.keyCell));
        shownKeyCell_ = b.keyCell;
    }
    setShown(Picture17, b.keyPictureShown);
}

void Form1::renderInputs(const PracticeBoard &b, const PracticeView &v) {
    for (int i = 0; i < 8; ++i) {
        const QString t = QString::fromStdString(b.input[i]);
        if (inputs_[i]->text() != t)
            inputs_[i]->replaceText(t);
        setShown(inputs_[i], v.inputShown[i]);
    }
}

void Form1::renderCaptionsAndButtons(const PracticeView &v) {
    setCaption(Label33, QString::fromStdString(v.label33));
    setCaption(Label34, QString::fromStdString(v.label34));
    setCaption(Label35, QString::fromStdString(v.label35));
    setCaption(Label1, QString::fromStdString(v.label1));
    setCaption(Label36, QString::fromStdString(v.label36));
    setShown(Label33, v.label33Shown);
    setShown(Label34, v.label34Shown);
    setShown(Label35, v.label35Shown);
    setShown(Label1, v.label1Shown);

    setCaption(Command1, QString::fromStdString(v.command1Caption));
    setShown(Command1, v.command1Shown);
    setShown(Command2, v.command2Shown);
    setShown(Picture1, v.keyboardPictureShown);
}

// The hidden edition options with their display, the zones and the colour boxes.
void Form1::renderOptions(const PracticeBoard &b, const PracticeView &v) {
    const bool v98 = b.edition == WubiVersion::V98;
    if (Option8->isChecked() != v98) {
        Option7->setChecked(!v98);
        Option8->setChecked(v98);
    }
    setBoxText(Text3, QString::fromStdString(v.editionText));

    const int zone = static_cast<int>(b.zone);
    if (!zones_[zone]->isChecked())
        zones_[zone]->setChecked(true);
    for (QRadioButton *o : zones_)
        setShown(o, v.zonesShown);
    for (QLabel *box : colourBoxes_)
        setShown(box, v.colourBoxesShown);
}

void Form1::focusInput(LessonKind lesson) {
    // Shown first: Qt does not record a hidden box as the window's focus
    // widget, so when the window is activated (often by this very click) the
    // focus would go back to the control it remembered, or to the child
    // window itself.
    refresh();
    inputBox(lesson)->setFocus(Qt::OtherFocusReason);
    // The letters' big pictures, drawn while the learner reads the first one.
    if (lesson == LessonKind::Letters) {
        QStringList letters;
        for (char letter : LetterDrill::kAlphabet)
            letters << QString(QLatin1Char(letter));
        Text5->prepare(letters);
    }
}

void Form1::loadStrips(WubiVersion edition) {
    // Decoded when first shown, not here: the window's opening stays quick and
    // light, and most lessons show neither chart.
    PictureClip2.loadOnFirstUse(services().dataFile(qs(radicalChartFile(edition))),
                                devicePixelRatioF());
    loadKeyStrip(edition);
    shownRadicalCell_ = -1;
}

void Form1::loadKeyStrip(WubiVersion edition) {
    PictureClip3.loadOnFirstUse(services().dataFile(qs(keyPicturesFile(edition))),
                                devicePixelRatioF());
    shownKeyCell_ = -1;
}

bool Form1::radicalStripReadable() {
    return PictureClip2.hasCells();
}

bool Form1::keyStripReadable() {
    return PictureClip3.hasCells();
}

bool Form1::loadKeyboardPicture(WubiVersion edition) {
    // A missing picture leaves the box empty. Read as an image: a pixmap loaded
    // by file name stays in the global pixmap cache after an edition switch.
    keyboardPicture_ =
        readPicture(services().dataFile(qs(keyboardChartFile(edition))), devicePixelRatioF());
    fitKeyboardPicture();
    return !keyboardPicture_.isNull();
}

void Form1::fitKeyboardPicture() {
    // A child window's borders take a few pixels of the form's width, so the
    // picture's box is kept to what the form shows and the picture shrunk to
    // it when it would not fit whole.
    const QRect shown = twips::rect(30, 0, 9480, 6015) & rect();
    Picture1->setGeometry(shown);
    if (keyboardPicture_.isNull()) {
        Picture1->clear();
        return;
    }
    QSize size = keyboardPicture_.deviceIndependentSize().toSize();
    if (size.width() > shown.width() || size.height() > shown.height())
        size.scale(shown.size(), Qt::KeepAspectRatio);
    // Drawn at the screen's scale from the picture of that resolution, so it
    // stays sharp at scale 2; resampled only when it must shrink to fit.
    const qreal ratio = devicePixelRatioF();
    QImage image = keyboardPicture_;
    if (image.size() != size * ratio)
        image = image.scaled(size * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    image.setDevicePixelRatio(ratio);
    Picture1->setPixmap(QPixmap::fromImage(image));
}

void Form1::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    if (Picture1) // not yet while the controls are created
        fitKeyboardPicture();
}

void Form1::openTutorial() {
    // The tutorial ships as HTML: a CHM file needs a viewer few desktops have.
    services().documents.openDocument(services().dataFile(QStringLiteral("wb.html")));
}

} // namespace wubi
