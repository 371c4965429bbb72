// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/Form2.h"

#include "ui/controls/Controls.h"
#include "ui/controls/InputArea.h"
#include "ui/controls/PanelStyle.h"
#include "ui/controls/VirtualKey.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>

#include <cmath>
#include <string>

namespace wubi {

namespace {

constexpr std::uint32_t kWindowColour = 0x00C0E0FF;
constexpr std::uint32_t kWhite = 0x00FFFFFF;

constexpr std::string_view kTypingTooltip =
    "请先单击此框，然后转换成全角，打满一页后按空格可自动翻到下一页。";
constexpr std::string_view kOwnFileFilter =
    "textfiles(*.txt)|*.txt|batch files(*.bat)|*.bat|all files(*.*)|*.*";
constexpr std::string_view kOpenFileTitle = "打开";

constexpr FontSpec kLabelFont{"宋体", 10.5, true};
constexpr FontSpec kCaptionFont{"宋体", 10.5};
constexpr FontSpec kFigureFont{"宋体", 12, true};
constexpr FontSpec kCellFont{"宋体", 13.5};
// 18 points wide enough for a row of 20 characters, as the grid above holds.
constexpr FontSpec kTypingFont{"MS Sans Serif", 17.25};
constexpr unsigned kArticleLabel = Centred | PointingHand;

// The stored layout, in stacking order: later rows lie above earlier ones.
// The 100 cells are made from kCellLeft/kCellTop after it, above the backdrop.
// clang-format off
constexpr ControlSpec kLayout[] = {
    {"Text2", ControlKind::Label, 1080, 600, 7455, 2055, {}, kNoColour, kDesktopColour},
    {"Picture2", ControlKind::Label, 1080, 2640, 7455, 2415, {}, kNoColour, 0x8000000F, {}, {}, Boxed},
    {"Text3", ControlKind::InputArea, 1200, 2760, 7215, 2175, kTypingFont, 0x00404040, kWhite, {}, kTypingTooltip},
    {"Label16", ControlKind::Label, 3578, 5280, 2415, 375, {"宋体", 18, true}, 0x000000FF, 0x00C0FFC0, "五笔编码框", {}, Centred | Hidden},

    {"Label22", ControlKind::Label, 240, 720, 735, 375, kLabelFont, kWhite, kStoredArticleColour, "红楼梦", {}, kArticleLabel},
    {"Label23", ControlKind::Label, 240, 1080, 735, 375, kLabelFont, kWhite, kStoredArticleColour, "飞狐传", {}, kArticleLabel},
    {"Label24", ControlKind::Label, 240, 1800, 735, 375, kLabelFont, kWhite, kStoredArticleColour, "随　机", {}, kArticleLabel},
    {"Label25", ControlKind::Label, 240, 1440, 735, 375, kLabelFont, kWhite, kStoredArticleColour, "女朋友", {}, kArticleLabel},
    {"Label26", ControlKind::Label, 240, 2160, 735, 375, kLabelFont, kWhite, kStoredArticleColour, "自　选", {}, kArticleLabel},
    // The right column (this label, Frame1 and what lies in it, the hint
    // options, the page) stands 30 twips left of its stored place, and the
    // frame is 30 twips narrower on its wide right side: stored, it ran a few
    // pixels past the right edge of the placed window, whose borders take
    // part of its width.
    {"Label29", ControlKind::Label, 8650, 1920, 735, 375, kLabelFont, kWhite, kStoredArticleColour, "测　试", "重新开始测试", kArticleLabel},

    {"Frame1", ControlKind::Frame, 8570, 480, 825, 615},
    {"Option3", ControlKind::Option, 60, 60, 735, 255, kCaptionFont, kNoColour, kNoColour, "86版", {}, Hidden | NoFocus, "Frame1"},
    {"Option4", ControlKind::Option, 60, 330, 735, 255, kCaptionFont, kNoColour, kNoColour, "98版", {}, Hidden | NoFocus, "Frame1"},
    // Within the frame's area, above it.
    {"Text4", ControlKind::LineEdit, 8610, 720, 735, 255, {"宋体", 9}, kNoColour, kNoColour, "五笔98版", {}, ReadOnly | NoFocus},
    // The focus belongs in the typing box: a click on a button must not end a
    // composition there.
    {"Option1", ControlKind::Option, 8650, 1320, 735, 255, kCaptionFont, kNoColour, kNoColour, "自动", "自动提示五笔编码", NoFocus},
    {"Option2", ControlKind::Option, 8650, 1560, 735, 255, kCaptionFont, kNoColour, kNoColour, "按F1", "按下F1时提示五笔编码", NoFocus},
    {"Label20", ControlKind::Label, 8610, 2400, 735, 255, {"宋体", 9}, kNoColour, kNoColour, "第　　页"},
    {"Label21", ControlKind::Label, 8790, 2400, 375, 255, {"宋体", 9, true}, 0x00FF0000, kNoColour, "1", {}, Centred},

    // The statistics row: captions, then the figures over and beside them.
    // The figures are opaque, so a new figure repaints its label alone rather
    // than the captions and the backdrop they touch.
    {"Label3", ControlKind::Label, 1080, 360, 495, 255, kCaptionFont, kNoColour, kNoColour, "总数"},
    {"Label4", ControlKind::Label, 2160, 360, 495, 255, kCaptionFont, kNoColour, kNoColour, "正确"},
    {"Label5", ControlKind::Label, 3360, 360, 495, 255, kCaptionFont, kNoColour, kNoColour, "错误"},
    {"Label6", ControlKind::Label, 4380, 360, 660, 255, kCaptionFont, kNoColour, kNoColour, "正确率"},
    {"Label15", ControlKind::Label, 5550, 360, 255, 255, kCaptionFont, kNoColour, kNoColour, "%"},
    {"Label2", ControlKind::Label, 5760, 345, 1335, 285, {"宋体", 12}, kNoColour, kNoColour, "每分钟   字"},
    {"Label7", ControlKind::Label, 7590, 360, 255, 255, kCaptionFont, kNoColour, kNoColour, "分"},
    {"Label8", ControlKind::Label, 8310, 360, 255, 255, kCaptionFont, kNoColour, kNoColour, "秒"},
    {"Label9", ControlKind::Label, 1560, 330, 615, 285, kFigureFont, 0x00000000, kWindowColour, "0", {}, Centred},
    {"Label10", ControlKind::Label, 2640, 330, 615, 285, kFigureFont, 0x0000C000, kWindowColour, "0", {}, Centred},
    {"Label11", ControlKind::Label, 3840, 330, 495, 285, kFigureFont, 0x000000FF, kWindowColour, "0", {}, Centred},
    {"Label12", ControlKind::Label, 5040, 330, 495, 285, kFigureFont, 0x00FF0000, kWindowColour, "0", {}, RightAligned},
    {"Label19", ControlKind::Label, 6600, 330, 435, 285, {"宋体", 11.25, true}, 0x0000C000, kWindowColour, "0", {}, Centred},
    {"Label13", ControlKind::Label, 7200, 330, 375, 285, kFigureFont, 0x0000C000, kWindowColour, "0", {}, RightAligned},
    {"Label14", ControlKind::Label, 7920, 330, 375, 285, kFigureFont, 0x0000C000, kWindowColour, "0", {}, RightAligned},

    {"Combo1", ControlKind::Combo, 0, 0, 1215, 315, {}, kNoColour, kNoColour, {}, {}, Hidden},
};
// clang-format on

constexpr const char *kArticleLabelNames[kArticleSourceCount] = {"Label22", "Label23", "Label24",
                                                                 "Label25", "Label26"};

// The speed figure stands in the gap of "每分钟   字". The proportional
// Chinese faces draw a space a few pixels wide; the monospaced face of the
// same font file gives it half a character, and its digits are as wide, so
// the gap holds three of them. The caption's characters are set apart just
// enough for three digits to stay two pixels clear of "钟" and of "字".
void fitSpeedIntoCaption(QLabel *caption, QLabel *figure) {
    constexpr qreal kClearance = 2; // pixels
    const QStringList monospaced{QStringLiteral("WenQuanYi Zen Hei Mono"),
                                 QStringLiteral("Noto Sans Mono CJK SC")};
    QFont digits = figure->font();
    digits.setFamilies(monospaced);
    figure->setFont(digits);
    QFont font = caption->font();
    font.setFamilies(monospaced);
    const QString text = caption->text();
    const qsizetype gapStart = text.indexOf(QLatin1Char(' '));
    const qsizetype gapEnd = text.lastIndexOf(QLatin1Char(' ')) + 1;
    const qreal gap = QFontMetricsF(font).horizontalAdvance(text.mid(gapStart, gapEnd - gapStart));
    const qreal needed =
        QFontMetricsF(digits).tightBoundingRect(QStringLiteral("888")).width() + 2 * kClearance;
    if (needed > gap)
        font.setLetterSpacing(QFont::AbsoluteSpacing,
                              std::ceil((needed - gap) / double(gapEnd - gapStart)));
    caption->setFont(font);
    const QFontMetrics metrics(font);
    const int left = metrics.horizontalAdvance(text.left(gapStart));
    const int right = metrics.horizontalAdvance(text.left(gapEnd));
    caption->resize(metrics.horizontalAdvance(text) + 2, caption->height());
    figure->setGeometry(caption->x() + caption->contentsRect().left() + left, figure->y(),
                        right - left, figure->height());
}

QString cellName(int k) {
    return QStringLiteral("Text1_%1").arg(k);
}

} // namespace

Form2::Form2(Services &services, QWidget *parent)
    : SessionWindow(services, parent),
      test_(makeSession<ArticleTest>(static_cast<ArticleTestEffects &>(*this))) {
    createControls();
    wireHandlers();
    test_.load();
    refresh();
    // Hints are asked for only once the learner types or points: the table
    // is indexed after the window is on the screen, not on the way there.
    afterFirstPaint(this, [this] { test_.hintTable().index(); });
}

void Form2::prepareFonts() {
    constexpr FontSpec kCells[] = {kCellFont};
    wubi::prepareFonts(kLayout, kCells);
}

void Form2::createControls() {
    setupForm(this, QStringLiteral("Form2"), 9570, 6690, kWindowColour);
    const Controls c = buildControls(this, kLayout);
    for (int k = 0; k < kCellCount; ++k) {
        const std::string name = cellName(k).toStdString();
        Text1[k] = static_cast<QLineEdit *>(buildControl(this, {name.c_str(),
                                                                ControlKind::LineEdit,
                                                                1200 + 360 * (k % 20),
                                                                720 + 360 * (k / 20),
                                                                375,
                                                                375,
                                                                kCellFont,
                                                                kWhite,
                                                                kDesktopColour,
                                                                {},
                                                                {},
                                                                Centred | ReadOnly | NoFocus}));
        // The box's inner margins would push a 13.5-point character out of a 25-pixel cell.
        Text1[k]->setTextMargins(0, 0, 0, 0);
        // A right character repaints its cell.
        Text1[k]->setStyle(panelCachingStyle());
        Text1[k]->setAccessibleName(cellName(k));
        Text1[k]->installEventFilter(this);
    }
    shownCellColour_.fill(kDesktopColour);
    shownArticleColour_.fill(kStoredArticleColour);
    shownRestartColour_ = kStoredArticleColour;

    Text3 = c.get<InputArea>("Text3");
    // The box holds a page of Chinese, laid out again on every change: no
    // OpenType shaping, which Han text does not need (as in vbFont).
    QFont typing = Text3->font();
    typing.setStyleStrategy(QFont::PreferNoShaping);
    Text3->setFont(typing);
    Label16 = c.get<QLabel>("Label16");
    for (int i = 0; i < kArticleSourceCount; ++i)
        articleLabels_[i] = c.get<QLabel>(kArticleLabelNames[i]);
    Label29 = c.get<QLabel>("Label29");
    Option1 = c.get<QRadioButton>("Option1");
    Option2 = c.get<QRadioButton>("Option2");
    Option3 = c.get<QRadioButton>("Option3");
    Option4 = c.get<QRadioButton>("Option4");
    Option1->setChecked(true);
    Option3->setChecked(true);
    Text4 = c.get<QLineEdit>("Text4");
    Label20 = c.get<QLabel>("Label20");
    Label21 = c.get<QLabel>("Label21");
    Label9 = c.get<QLabel>("Label9");
    Label10 = c.get<QLabel>("Label10");
    Label11 = c.get<QLabel>("Label11");
    Label12 = c.get<QLabel>("Label12");
    Label19 = c.get<QLabel>("Label19");
    fitSpeedIntoCaption(c.get<QLabel>("Label2"), Label19);
    Label13 = c.get<QLabel>("Label13");
    Label14 = c.get<QLabel>("Label14");
    bindInputMethodList(c.get<QComboBox>("Combo1"), test_.inputMethods());
}

void Form2::wireHandlers() {
    for (int i = 0; i < kArticleSourceCount; ++i) {
        const auto source = static_cast<ArticleSource>(i);
        onPress(articleLabels_[i], [this, source] { act([&] { test_.articlePressed(source); }); });
        onClick(articleLabels_[i], [this, source] { act([&] { test_.articleClicked(source); }); });
    }
    for (int k = 0; k < kCellCount; ++k)
        onClick(Text1[k], [this, k] { act([&] { test_.cellClicked(k); }); });

    onPress(Label29, [this] { act([&] { test_.restartPressed(); }); });
    // Installed after the click watcher, so it sees the release first.
    Label29->installEventFilter(this);
    onClick(Label29, [this] { act([&] { test_.restartClicked(); }); });

    connect(Text3, &InputArea::contentChanged, this,
            [this](const QString &t) { act([&] { test_.typingChanged(t.toStdString()); }); });
    connect(Text3, &InputArea::keyDown, this,
            [this](int keyCode) { act([&] { test_.typingKeyDown(keyCode); }); });
    Text3->setKeyPressFilter([this](int charCode) { return test_.typingKeyPressed(charCode); });
    connect(Text3, &InputArea::keyUp, this, [this] { act([&] { test_.typingKeyUp(); }); });
    onClick(Text3, [this] { act([&] { test_.typingClicked(); }); });
    onClick(Text4, [this] { act([&] { test_.editionBoxClicked(); }); });

    connect(Option1, &QRadioButton::clicked, this,
            [this] { act([&] { test_.hintModeChosen(HintMode::Automatic); }); });
    connect(Option2, &QRadioButton::clicked, this,
            [this] { act([&] { test_.hintModeChosen(HintMode::OnF1); }); });

    new KeyPreview(this, [this](QKeyEvent &key) {
        act([&] { test_.windowKeyDown(virtualKey(key)); });
        return false;
    });
}

bool Form2::eventFilter(QObject *watched, QEvent *event) {
    if (watched == Label29) {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            act([&] { test_.restartReleased(); });
        return false;
    }
    // A tooltip is asked for after the mouse rests; it then shows the code of
    // the cell under it.
    if (event->type() == QEvent::ToolTip || event->type() == QEvent::Enter) {
        for (int k = 0; k < kCellCount; ++k)
            if (watched == Text1[k]) {
                act([&] { test_.cellHovered(k); });
                break;
            }
    }
    return false;
}

void Form2::render() {
    const ArticleBoard &b = test_.board();
    renderCells(b);
    const QString typing = qs(b.typing);
    if (Text3->text() != typing)
        Text3->replaceText(typing);
    renderLabels(b, test_.view());
}

// Compared with what was last set, not read back from the cells: a key
// changes one cell or two of the hundred.
void Form2::renderCells(const ArticleBoard &b) {
    for (int k = 0; k < kCellCount; ++k) {
        if (shownCells_[k] != b.cells[k]) {
            shownCells_[k] = b.cells[k];
            setBoxText(Text1[k], qs(b.cells[k]));
        }
        if (shownCellColour_[k] != b.cellColour[k]) {
            shownCellColour_[k] = b.cellColour[k];
            setBackColor(Text1[k], b.cellColour[k]);
        }
        if (shownCellTooltips_[k] != b.cellTooltip[k]) {
            shownCellTooltips_[k] = b.cellTooltip[k];
            setToolTipText(Text1[k], qs(b.cellTooltip[k]));
        }
    }
}

void Form2::renderLabels(const ArticleBoard &b, const ArticleView &v) {
    for (int i = 0; i < kArticleSourceCount; ++i)
        if (shownArticleColour_[i] != b.articleColour[i]) {
            shownArticleColour_[i] = b.articleColour[i];
            setBackColor(articleLabels_[i], b.articleColour[i]);
        }
    if (shownRestartColour_ != b.restartColour) {
        shownRestartColour_ = b.restartColour;
        setBackColor(Label29, b.restartColour);
    }

    setCaption(Label16, qs(b.hint));
    setShown(Label16, b.hintShown);
    QRadioButton *mode = b.hintMode == HintMode::Automatic ? Option1 : Option2;
    if (!mode->isChecked())
        mode->setChecked(true);
    QRadioButton *edition = b.edition == WubiVersion::V98 ? Option4 : Option3;
    if (!edition->isChecked())
        edition->setChecked(true);
    setBoxText(Text4, qs(v.editionText));
    setCaption(Label21, qs(v.page));
    setShown(Label20, v.pageShown);
    setShown(Label21, v.pageShown);

    setCaption(Label9, qs(v.total));
    setCaption(Label10, qs(v.correct));
    setCaption(Label11, qs(v.errors));
    setCaption(Label12, qs(v.accuracy));
    setCaption(Label19, qs(v.speed));
    setCaption(Label13, qs(v.minutes));
    setCaption(Label14, qs(v.seconds));
}

void Form2::focusTypingBox() {
    Text3->setFocus(Qt::OtherFocusReason);
}

std::optional<std::string> Form2::chooseOwnFile() {
    // The dialog may run an event loop; the pressed label is already drawn.
    refresh();
    const QString path =
        services().fileDialog.getOpenFileName(qs(kOpenFileTitle), qs(kOwnFileFilter));
    if (path.isEmpty())
        return std::nullopt;
    return path.toStdString();
}

} // namespace wubi
