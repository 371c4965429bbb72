// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/Form5.h"

#include "ui/controls/Controls.h"
#include "ui/controls/InputBox.h"
#include "ui/controls/VbColor.h"
#include "ui/services/ChildPlacement.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <cmath>
#include <string>

namespace wubi {

namespace {

constexpr std::uint32_t kWindowColour = 0x00C0E0FF;
// The backdrop's colour, which the display rows share so that the white
// typing rows stand out between them.
constexpr std::uint32_t kPanelColour = 0x8000000F;
constexpr int kRowLeft = 600;
constexpr int kRowWidth = 8295;
constexpr FontSpec kDisplayFont{"宋体", 14.5, true};
constexpr FontSpec kTypingFont{"宋体", 14.25, true};
constexpr FontSpec kClockFont{"宋体", 12};

// The stored layout, in stacking order; the rows come from their tables.
// clang-format off
constexpr ControlSpec kBackLayout[] = {
    {"Picture1", ControlKind::Frame, 480, 240, 8535, 5175, {}, kNoColour, kPanelColour},
};
constexpr ControlSpec kFrontLayout[] = {
    // The seconds lie over the gap between 分 and 秒.
    {"Label1(0)", ControlKind::Label, 7080, 5520, 1695, 375, kClockFont, kNoColour, kNoColour, "分　　　秒"},
    {"Label1(1)", ControlKind::Label, 6360, 5520, 660, 375, kClockFont, kNoColour, kNoColour, "０", {}, RightAligned},
    {"Label1(2)", ControlKind::Label, 7440, 5520, 480, 375, kClockFont, kNoColour, kNoColour, "０", {}, Centred},
    // Never takes the focus: the session puts it back in the first row.
    {"Command1", ControlKind::Button, 960, 5520, 975, 375, {}, kNoColour, kNoColour, "下一页", {}, NoFocus},
    {"Combo1", ControlKind::Combo, 0, 0, 1215, 315, {}, kNoColour, kNoColour, {}, {}, Hidden},
};
// clang-format on

// `lift` raises the text, in percent of the font's height.
QTextCharFormat charFormat(const CharStyle &style, double lift) {
    QTextCharFormat f;
    f.setForeground(vbColor(style.colour));
    f.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
    f.setFontUnderline(style.underline);
    f.setBaselineOffset(lift);
    return f;
}

// The typing row below a display row lies over the display row's bottom edge,
// where the underline of a matched character and the descenders are drawn.
// The text is raised, in percent of the font's height, until they clear it;
// the rows keep their places.
double liftAboveTypingRow(const QTextEdit *view, const QWidget *typingRow) {
    const QFontMetricsF m(view->font());
    const qreal shown = typingRow->y() - view->y();
    // The underline is drawn from the baseline plus its position, rounded up.
    const qreal underlineBottom = view->document()->documentMargin() + m.ascent() +
                                  std::ceil(m.underlinePos()) + m.lineWidth();
    return std::max<qreal>(0, underlineBottom - shown) * 100 / (m.ascent() + m.descent());
}

} // namespace

Form5::Form5(Services &services, QWidget *parent)
    : SessionWindow(services, parent),
      session_(makeSession<FingeringTestSession>(static_cast<FingeringTestEffects &>(*this))) {
    createControls();
    wireHandlers();
    session_.load();
    refresh();
}

void Form5::prepareFonts() {
    constexpr FontSpec kRows[] = {kDisplayFont, kTypingFont};
    wubi::prepareFonts(kFrontLayout, kRows);
}

void Form5::createControls() {
    setupForm(this, QStringLiteral("Form5"), 9555, 7125, kWindowColour, qs(kFingeringTestCaption));
    Picture1 = buildControls(this, kBackLayout).get<QFrame>("Picture1");
    for (int i = 0; i < kFingeringRows; ++i) {
        const std::string display = "RichTextBox1(" + std::to_string(i) + ")";
        // clang-format off
        const ControlSpec row = {display.c_str(), ControlKind::RichText, kRowLeft, kDisplayRowTops[i],
                                 kRowWidth, 360, kDisplayFont, kNoColour, kPanelColour, {}, {},
                                 ReadOnly | NoFocus | NoScrollBars};
        // clang-format on
        auto *view = static_cast<QTextEdit *>(buildControl(this, row));
        view->setFrameShape(QFrame::NoFrame);
        view->setLineWrapMode(QTextEdit::NoWrap);
        view->setTextInteractionFlags(Qt::NoTextInteraction);
        view->document()->setDocumentMargin(1);
        RichTextBox1[i] = view;

        const std::string typing = "Text1(" + std::to_string(i) + ")";
        auto *box = static_cast<InputBox *>(
            buildControl(this, {typing.c_str(), ControlKind::InputBox, kRowLeft, kTypingRowTops[i],
                                kRowWidth, 300, kTypingFont, 0x00008000, 0x00FFFFFF}));
        // English copy text: letters arrive as keys even if a Wubi engine is on.
        box->setPlainKeys(true);
        box->setFrame(false);
        Text1[i] = box;
        rowLift_[i] = liftAboveTypingRow(view, box);
    }
    const Controls c = buildControls(this, kFrontLayout);
    for (int i = 0; i < 3; ++i)
        Label1[i] = c.get<QLabel>(("Label1(" + std::to_string(i) + ")").c_str());
    Command1 = c.get<QPushButton>("Command1");
    bindInputMethodList(c.get<QComboBox>("Combo1"), session_.inputMethods());
}

void Form5::wireHandlers() {
    for (int i = 0; i < kFingeringRows; ++i) {
        connect(Text1[i], &InputBox::keyDown, this,
                [this](int) { act([&] { session_.typingKeyDown(); }); });
        connect(Text1[i], &QLineEdit::textChanged, this, [this, i](const QString &t) {
            act([&] { session_.typingChanged(i, t.toStdString()); });
        });
    }
    connect(Command1, &QPushButton::clicked, this,
            [this] { act([&] { session_.nextPageClicked(); }); });
}

void Form5::render() {
    const FingeringTestView &v = session_.view();
    for (int i = 0; i < kFingeringRows; ++i) {
        renderDisplayRow(i);
        setBoxText(Text1[i], QString::fromStdString(v.typing[i]));
    }
    setCaption(Label1[1], QString::fromStdString(v.minutes));
    setCaption(Label1[2], QString::fromStdString(v.seconds));
}

void Form5::renderDisplayRow(int row) {
    const DisplayRow &want = session_.view().display[row];
    DisplayRow &shown = shownRows_[row];
    QTextEdit *view = RichTextBox1[row];
    if (shown.text != want.text || shown.styles.size() != want.styles.size()) {
        // A new row: written run by run of equal looks.
        const QString text = QString::fromStdString(want.text);
        std::vector<int> &offsets = rowOffsets_[row];
        offsets.clear();
        for (int k = 0; k < text.size(); ++k)
            if (!text[k].isLowSurrogate())
                offsets.push_back(k);
        offsets.push_back(static_cast<int>(text.size()));
        view->clear();
        QTextCursor cursor(view->document());
        const std::size_t n = std::min(want.styles.size(), offsets.size() - 1);
        for (std::size_t start = 0; start < n;) {
            std::size_t end = start + 1;
            while (end < n && want.styles[end] == want.styles[start])
                ++end;
            cursor.insertText(text.mid(offsets[start], offsets[end] - offsets[start]),
                              charFormat(want.styles[start], rowLift_[row]));
            start = end;
        }
        shown = want;
        return;
    }
    // The same row: only the characters whose look changed.
    const std::vector<int> &offsets = rowOffsets_[row];
    for (std::size_t k = 0; k < want.styles.size() && k + 1 < offsets.size(); ++k) {
        if (shown.styles[k] == want.styles[k])
            continue;
        QTextCursor cursor(view->document());
        cursor.setPosition(offsets[k]);
        cursor.setPosition(offsets[k + 1], QTextCursor::KeepAnchor);
        cursor.setCharFormat(charFormat(want.styles[k], rowLift_[row]));
        shown.styles[k] = want.styles[k];
    }
}

bool Form5::event(QEvent *e) {
    switch (e->type()) {
    case QEvent::ParentChange:
    case QEvent::Show:
        watchSubWindowActivation();
        break;
    case QEvent::WindowDeactivate:
        if (isWindow())
            deactivatedByModal_ = QApplication::activeModalWidget() != nullptr;
        break;
    case QEvent::WindowActivate:
        // Inside the main frame the sub-window's activation counts instead.
        if (isWindow()) {
            if (!deactivatedByModal_)
                act([&] { session_.activated(); });
            deactivatedByModal_ = false;
        }
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

void Form5::watchSubWindowActivation() {
    QMdiSubWindow *sub = childWindowOf(this);
    if (!sub || watchingSubWindow_)
        return;
    watchingSubWindow_ = true;
    // The frame keeps its active child while message boxes come and go, so
    // this fires when the learner comes to the window, not when a box closes.
    connect(sub, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates before, Qt::WindowStates now) {
                if (!(before & Qt::WindowActive) && (now & Qt::WindowActive))
                    act([&] { session_.activated(); });
            });
}

void Form5::focusTypingRow(int row) {
    Text1[row]->setFocus(Qt::OtherFocusReason);
}

} // namespace wubi
