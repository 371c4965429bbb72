// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/Form4.h"

#include "about/AboutTexts.h"
#include "ui/controls/Controls.h"
#include "ui/controls/RichText.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

namespace wubi {

namespace {

constexpr std::uint32_t kWindowColour = 0x00C0E0FF;
constexpr std::uint32_t kLinkBlue = 0x00FF0000;
constexpr std::uint32_t kWindowBackground = 0x80000005; // system colour
constexpr FontSpec kSong9{"宋体", 9};
constexpr FontSpec kOptionFont{"宋体", 9, true};
constexpr std::string_view kOptionTooltip = "须重新运行程序设置才生效";
constexpr unsigned kLink = PointingHand | WordWrap;

// The stored layout, in stacking order: RichTextBox1 lies above RichTextBox2
// and covers it. It has the width of the box it covers: stored 120 twips
// wider, it ran past the right edge of the placed window.
// clang-format off
constexpr ControlSpec kLayout[] = {
    {"RichTextBox2", ControlKind::RichText, 240, 240, 9135, 4935, kSong9, kNoColour, kWindowBackground, {}, {}, ReadOnly},
    {"RichTextBox1", ControlKind::RichText, 240, 240, 9135, 4935, kSong9, kNoColour, kWindowBackground, {}, {}, ReadOnly},
    {"Command1", ControlKind::Button, 120, 5400, 855, 375, kSong9, kNoColour, kNoColour, "教  程"},
    {"Command2", ControlKind::Button, 1080, 5400, 855, 375, kSong9, kNoColour, kNoColour, kAboutCaption},
    {"Frame1", ControlKind::Group, 2280, 5280, 2055, 615, kSong9, kNoColour, kNoColour, "五笔版本设置"},
    {"Option1", ControlKind::Option, 120, 240, 855, 255, kOptionFont, 0x000000FF, kNoColour, "98版", kOptionTooltip, 0, "Frame1"},
    {"Option2", ControlKind::Option, 1080, 240, 855, 255, kOptionFont, 0x000000FF, kNoColour, "86版", kOptionTooltip, 0, "Frame1"},
    {"Label2", ControlKind::Label, 4680, 5220, 1095, 255, kSong9, kNoColour, kNoColour, "访问作者："},
    {"Label3", ControlKind::Label, 5640, 5160, 2775, 375, kSong9, kLinkBlue, kWindowBackground, {}, "访问作者主页，提供软件最新版本下载。", kLink},
    {"Label4", ControlKind::Label, 4680, 5580, 1095, 255, kSong9, kNoColour, kNoColour, "写给作者："},
    {"Label5", ControlKind::Label, 5640, 5520, 2775, 375, kSong9, kLinkBlue, kWindowBackground, {}, "给作者发送电子邮件。", kLink},
    {"Line2", ControlKind::Line, 120, 6000, 9240, 15, {}, kNoColour, 0x00808000},
};
// clang-format on

} // namespace

// The session is made with this window as its effects, so its openDocument and showAboutDocument
// calls come back here; the cast selects the private AboutEffects base.
Form4::Form4(Services &services, QWidget *parent, AboutLinks links)
    : SessionWindow(services, parent),
      session_(makeSession<AboutSession>(static_cast<AboutEffects &>(*this), links)) {
    // The form is sized in twips, 9705 by 6135, and coloured before any control is built on it.
    setupForm(this, QStringLiteral("Form4"), 9705, 6135, kWindowColour);
    createControls();
    wireHandlers();
    // Loaded before the first refresh, so the first render already shows the stored edition and
    // the captions.
    session_.load();
    refresh();
}

// Resolves only the fonts named in kLayout, which are the plain and bold 9-point 宋体.
void Form4::prepareFonts() {
    wubi::prepareFonts(kLayout);
}

// Controls are built in kLayout's order, so RichTextBox1 ends up stacked above RichTextBox2, and
// each name passed to get matches one in the table.
void Form4::createControls() {
    const Controls c = buildControls(this, kLayout);
    RichTextBox2 = c.get<QTextEdit>("RichTextBox2");
    RichTextBox1 = c.get<QTextEdit>("RichTextBox1");
    Command1 = c.get<QPushButton>("Command1");
    Command2 = c.get<QPushButton>("Command2");
    Frame1 = c.get<QGroupBox>("Frame1");
    Option1 = c.get<QRadioButton>("Option1");
    Option2 = c.get<QRadioButton>("Option2");
    Label2 = c.get<QLabel>("Label2");
    Label3 = c.get<QLabel>("Label3");
    Label4 = c.get<QLabel>("Label4");
    Label5 = c.get<QLabel>("Label5");
    // The built-in text is written once here; later renders only show or hide the box.
    showRtfDocument(RichTextBox1, builtInAboutDocument());
}

// Each handler only forwards to the session through act; the session decides what changes and the
// window redraws from its view.
void Form4::wireHandlers() {
    connect(Option1, &QRadioButton::clicked, this,
            [this] { act([&] { session_.option98Clicked(); }); });
    connect(Option2, &QRadioButton::clicked, this,
            [this] { act([&] { session_.option86Clicked(); }); });
    connect(Command1, &QPushButton::clicked, this,
            [this] { act([&] { session_.tutorialClicked(); }); });
    connect(Command2, &QPushButton::clicked, this,
            [this] { act([&] { session_.aboutClicked(); }); });
    // Labels have no clicked signal, so the two links get click handlers through onClick.
    onClick(Label3, [this] { act([&] { session_.homePageClicked(); }); });
    onClick(Label5, [this] { act([&] { session_.contactClicked(); }); });
}

void Form4::render() {
    const AboutView v = session_.view();
    // A click the session turned down (the edition could not be saved) has
    // already moved the check mark; put it back.
    // The buttons exclude each other: checking one clears the other.
    if (v.option98Selected && !Option1->isChecked())
        Option1->setChecked(true);
    // Neither button is ever unchecked here; checking the other one clears it.
    if (v.option86Selected && !Option2->isChecked())
        Option2->setChecked(true);
    setShown(RichTextBox1, v.richText1Shown);
    setShown(RichTextBox2, v.richText2Shown);
    // The about button's caption comes from the view, so it can change when the about text is
    // toggled on or off.
    setCaption(Command2, QString::fromStdString(v.command2Caption));
    // A link without an address goes with its caption: no row points nowhere.
    setCaption(Label3, QString::fromStdString(v.homePage));
    // The captions are set even when empty; the loops below then hide the whole row.
    setCaption(Label5, QString::fromStdString(v.contact));
    // Label2 and Label3 form one row; both go when the home page address is empty. Label4 and
    // Label5 follow the contact address the same way.
    for (QLabel *label : {Label2, Label3})
        setShown(label, !v.homePage.empty());
    for (QLabel *label : {Label4, Label5})
        setShown(label, !v.contact.empty());
}

// Whether the session passes a file path or an address, the desktop services open it.
void Form4::openDocument(const std::string &pathOrAddress) {
    services().documents.openDocument(QString::fromStdString(pathOrAddress));
}

// Only fills the lower box; whether it is seen is decided by richText2Shown in render.
void Form4::showAboutDocument(const RtfDocument &document) {
    showRtfDocument(RichTextBox2, document);
}

} // namespace wubi
