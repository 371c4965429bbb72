// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/Form6.h"

#include "ui/controls/Controls.h"
#include "ui/controls/InputBox.h"
#include "ui/controls/VirtualKey.h"
#include "ui/pictures/ScaledPicture.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <string>
#include <vector>

namespace wubi {

namespace {

constexpr std::uint32_t kWindowColour = 0x00C0E0FF;

// The stored layout, in stacking order: the tiles, built from letterTiles(),
// go between the keyboard picture and the focus box.
// clang-format off
constexpr ControlSpec kBackLayout[] = {
    {"Image1", ControlKind::Label, 480, 0, 8490, 3135, {}, kNoColour, kNoColour, {}, {}, Scaled},
};
constexpr ControlSpec kFrontLayout[] = {
    {"Text1", ControlKind::InputBox, 4200, 2560, 1095, 405, {"宋体", 14.25}, kNoColour, 0x00C0FFC0, {}, {}, Centred},
    // Never takes the focus, so every key goes on to the focus box.
    {"Command1", ControlKind::Button, 8070, 120, 720, 495, {}, kNoColour, kNoColour, kHideAnimationCaption, {}, NoFocus},
    {"ShockwaveFlash1", ControlKind::Label, 480, 3240, 8535, 6015, {}, kNoColour, kNoColour, {}, {}, Centred},
    {"Combo1", ControlKind::Combo, 0, 0, 1215, 315, {}, kNoColour, kNoColour, {}, {}, Hidden},
};
// clang-format on

} // namespace

Form6::Form6(Services &services, QWidget *parent)
    : SessionWindow(services, parent), session_(makeSession<FingeringPracticeSession>(
                                           static_cast<FingeringPracticeEffects &>(*this))) {
    createControls();
    wireHandlers();
    session_.load();
    refresh();
}

void Form6::prepareFonts() {
    std::vector<FontSpec> tiles;
    for (const LetterTile &t : letterTiles())
        if (std::none_of(tiles.begin(), tiles.end(),
                         [&t](const FontSpec &f) { return f.points == t.pointSize; }))
            tiles.push_back({"宋体", t.pointSize, true});
    wubi::prepareFonts(kFrontLayout, tiles);
}

Form6::~Form6() = default; // where QMovie is known

void Form6::createControls() {
    setupForm(this, QStringLiteral("Form6"), 10455, 9000, kWindowColour);
    const Controls back = buildControls(this, kBackLayout);
    Image1 = back.get<QLabel>("Image1");
    Image1->setPixmap(
        QPixmap::fromImage(readPicture(QStringLiteral(":/art/keyboard.png"), devicePixelRatioF())));

    for (const LetterTile &t : letterTiles()) {
        const std::string name = "Label1(" + std::to_string(t.letter - 'A') + ")";
        const char caption[] = {t.letter, '\0'};
        Label1[t.letter - 'A'] =
            static_cast<QLabel *>(buildControl(this, {name.c_str(),
                                                      ControlKind::Label,
                                                      t.left,
                                                      t.top,
                                                      t.width,
                                                      t.height,
                                                      {"宋体", t.pointSize, true},
                                                      kTileTextColour,
                                                      kTileBackColour,
                                                      caption,
                                                      {},
                                                      Centred}));
    }

    const Controls front = buildControls(this, kFrontLayout);
    Text1 = front.get<InputBox>("Text1");
    // The practice is of letter keys: they arrive as keys even if the
    // learner left a Wubi engine on, and no composition is left over.
    Text1->setPlainKeys(true);
    Command1 = front.get<QPushButton>("Command1");
    ShockwaveFlash1 = front.get<QLabel>("ShockwaveFlash1");
    bindInputMethodList(front.get<QComboBox>("Combo1"), session_.inputMethods());
}

void Form6::wireHandlers() {
    // The window sees each key first (auto-repeats too); a key aimed at the
    // focus box also empties it, so the character it inserts stands alone.
    new KeyPreview(this, [this](QKeyEvent &key) {
        const bool inFocusBox = QApplication::focusWidget() == Text1;
        act([&] {
            session_.keyDown(virtualKey(key));
            if (inFocusBox)
                session_.focusBoxKeyDown();
        });
        return false;
    });
    connect(Text1, &QLineEdit::textChanged, this,
            [this](const QString &t) { act([&] { session_.focusBoxChanged(t.toStdString()); }); });
    onPress(ShockwaveFlash1, [this] { act([&] { session_.animationFocused(); }); });
    connect(Command1, &QPushButton::clicked, this,
            [this] { act([&] { session_.hideButtonClicked(); }); });
}

void Form6::render() {
    const FingeringPracticeView &v = session_.view();
    for (int i = 0; i < 26; ++i)
        setShown(Label1[i], v.tileShown[i]);
    setBoxText(Text1, QString::fromStdString(v.focusBox));
    setCaption(Command1, QString::fromStdString(v.hideButtonCaption));
    setShown(ShockwaveFlash1, v.animationShown);
    // A hidden animation is not drawn; it catches up when it shows again.
    if (isVisible() && v.animationShown)
        showAnimationFrame(v.animationFrame);
}

void Form6::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    refresh();
}

void Form6::showAnimationFrame(int frame) {
    if (frame == shownFrame_)
        return;
    shownFrame_ = frame;
    if (!movieOpened_) {
        movieOpened_ = true;
        const QString plain = services().dataFile(qs(kFingerAnimationFile));
        const QString file = pictureFileFor(plain, devicePixelRatioF());
        movieRatio_ = file == plain ? 1.0 : 2.0;
        movie_ = std::make_unique<QMovie>();
        // Read as the other data files are, never from the path: a FIFO there would hang.
        auto *source = new QBuffer(movie_.get());
        source->setData(readPictureBytes(file));
        movie_->setDevice(source);
        // The file is not a looping movie but a set of pictures: every frame
        // it has shown is kept, since the toggle keeps coming back to them.
        movie_->setCacheMode(QMovie::CacheAll);
        if (!movie_->isValid())
            movie_.reset();
    }
    // A missing or broken file, or one with too few frames, leaves the area
    // empty; the letter practice does not need it. The learner is told after
    // this drawing is done.
    if (movie_ && movie_->jumpToFrame(frame) && movie_->currentFrameNumber() == frame) {
        QPixmap picture = movie_->currentPixmap();
        picture.setDevicePixelRatio(movieRatio_);
        ShockwaveFlash1->setPixmap(picture);
    } else {
        ShockwaveFlash1->clear();
        QTimer::singleShot(0, this, [this] { act([&] { session_.animationUnreadable(); }); });
    }
}

void Form6::beep() {
    services().beeper.beep();
}

void Form6::focusFocusBox() {
    Text1->setFocus(Qt::OtherFocusReason);
}

} // namespace wubi
