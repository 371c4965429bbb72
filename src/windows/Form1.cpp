#include "windows/Form1.h"

#include "settings/SettingsFile.h"
#include "text/TextFile.h"
#include "input/InputMethodCatalogue.h"
#include "practice/ColourOptions.h"
#include "practice/PracticeTexts.h"
#include "ui/controls/Fonts.h"
#include "ui/controls/InputBox.h"
#include "ui/controls/Twips.h"
#include "ui/controls/VbColor.h"

#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

#include <functional>

namespace wubi {

namespace text = practice_text;

namespace {

QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Mouse press and click (release over the widget) of controls that have no
// signal for them: labels, picture boxes, text boxes.
class ClickWatcher : public QObject {
public:
    ClickWatcher(QWidget *widget, std::function<void()> onClick, std::function<void()> onPress = {})
        : QObject(widget), onClick_(std::move(onClick)), onPress_(std::move(onPress)) {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        auto *widget = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::MouseButtonPress) {
            if (onPress_)
                onPress_();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // A click is the left button released over the control.
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton &&
                widget->rect().contains(mouse->position().toPoint()) && onClick_)
                onClick_();
        }
        return false;
    }

private:
    std::function<void()> onClick_;
    std::function<void()> onPress_;
};

void setBackground(QWidget *w, std::uint32_t colour) {
    QPalette pal = w->palette();
    const QColor c = vbColor(colour);
    if (pal.color(QPalette::Window) == c && pal.color(QPalette::Base) == c &&
        w->autoFillBackground())
        return;
    pal.setColor(QPalette::Window, c);
    pal.setColor(QPalette::Base, c);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

void setForeground(QWidget *w, std::uint32_t colour) {
    QPalette pal = w->palette();
    const QColor c = vbColor(colour);
    if (pal.color(QPalette::WindowText) == c && pal.color(QPalette::Text) == c)
        return;
    pal.setColor(QPalette::WindowText, c);
    pal.setColor(QPalette::Text, c);
    pal.setColor(QPalette::ButtonText, c);
    w->setPalette(pal);
}

void setShown(QWidget *w, bool shown) {
    if (w->isVisibleTo(w->parentWidget()) != shown)
        w->setVisible(shown);
}

void setCaption(QLabel *label, const std::string &caption) {
    const QString t = QString::fromStdString(caption);
    if (label->text() != t)
        label->setText(t);
}

template <class W>
W *place(QWidget *parent, const char *name, int left, int top, int width, int height) {
    auto *w = new W(parent);
    w->setObjectName(QLatin1String(name));
    w->setGeometry(twips::rect(left, top, width, height));
    return w;
}

QLabel *label(QWidget *parent, const char *name, int left, int top, int width, int height,
              std::string_view caption = {}) {
    auto *l = place<QLabel>(parent, name, left, top, width, height);
    l->setText(qs(caption));
    return l;
}

// The lesson input boxes in LessonKind order.
constexpr std::array<const char *, 8> kInputNames = {"Text12", "Text13", "Text14", "Text4",
                                                     "Text6",  "Text7",  "Text8",  "Text9"};
constexpr std::array<const char *, 8> kLessonLabelNames = {
    "Label2", "Label9", "Label10", "Label13", "Label15", "Label16", "Label23", "Label24"};
constexpr std::uint32_t kWindowColour = 0x00C0E0FF;
constexpr std::array<int, 8> kLessonLabelTops = {1200, 1530, 1800, 2130, 2430, 2760, 3030, 3360};

} // namespace

// The code drills' files, read from the application folder at each lookup.
class Form1::AppFolderFiles final : public TextFileSource {
public:
    explicit AppFolderFiles(Services &services) : services_(services) {}
    std::string readText(std::string_view fileName) override {
        const QString path = services_.dataFile(qs(fileName));
        return readTextFile(path.toStdString()).value_or(std::string());
    }

private:
    Services &services_;
};

Form1::Form1(Services &services, QWidget *parent)
    : QWidget(parent), services_(services), files_(std::make_unique<AppFolderFiles>(services)),
      catalogue_(std::make_unique<InputMethodCatalogue>(services.ime, services.messages)),
      session_(std::make_unique<PracticeSession>(services.random, *files_,
                                                 static_cast<PracticeEffects &>(*this))),
      Timer4(services.timers.createTimer()) {
    setObjectName(QStringLiteral("Form1"));
    createControls();
    wireHandlers();
    session_->load(SettingsFile(services_.settingsPath.toStdString()).read());
    render();
}

Form1::~Form1() {
    // The controls go first, while the session their handlers call still exists.
    Timer4->onTimeout = nullptr;
    qDeleteAll(findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
}

void Form1::createControls() {
    setBackground(this, kWindowColour);
    resize(twips::size(9510, 6465));

    Image1 = label(this, "Image1", 1215, 0, 7050, 720);
    Image1->setPixmap(QPixmap(QStringLiteral(":/art/title.jpg")));
    Image1->setScaledContents(true);

    Label25 = label(this, "Label25", 135, 1020, 840, 2775);
    setBackground(Label25, 0x00C0FFFF);
    Label26 = label(this, "Label26", 195, 1080, 735, 2655);
    for (int i = 0; i < 8; ++i) {
        QLabel *l = label(this, kLessonLabelNames[i], 240, kLessonLabelTops[i], 615, 240,
                          text::kLessonCaptions[i]);
        l->setAlignment(Qt::AlignCenter);
        l->setFont(vbFont(QStringLiteral("宋体"), 10.5, true));
        setForeground(l, 0x00FFFF00);
        l->setCursor(Qt::PointingHandCursor);
        lessonLabels_[i] = l;
    }

    // The statistics panel: caption labels, value labels and units.
    struct PanelCaption {
        const char *name;
        int left, width;
        int caption; // index into kPanelCaptions
        double points;
        bool bold;
    };
    const PanelCaption captions[] = {
        {"Label11", 1200, 495, 0, 10.5, false}, {"Label12", 2400, 495, 1, 10.5, false},
        {"Label14", 3600, 495, 2, 10.5, false}, {"Label18", 4800, 735, 3, 10.5, false},
        {"Label19", 6120, 375, 4, 15, true},    {"Label21", 7200, 255, 5, 11.25, false},
        {"Label22", 7920, 255, 6, 11.25, false}};
    for (const PanelCaption &c : captions) {
        // The accuracy caption is lower than the rest of the row.
        const int height = c.caption == 3 ? 255 : 375;
        QLabel *l =
            label(this, c.name, c.left, 1080, c.width, height, text::kPanelCaptions[c.caption]);
        l->setFont(vbFont(QStringLiteral("宋体"), c.points, c.bold));
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    struct PanelValue {
        const char *name;
        int left, width;
        std::uint32_t colour;
        bool right;
    };
    const PanelValue values[] = {
        {"Label39", 1680, 735, 0x00000000, false}, {"Label40", 2880, 615, 0x0000C000, false},
        {"Label41", 4080, 735, 0x000000FF, false}, {"Label42", 5520, 495, 0x00FF0000, true},
        {"Label43", 6480, 735, 0x0000C000, true},  {"Label44", 7440, 495, 0x0000C000, true}};
    for (int i = 0; i < 6; ++i) {
        QLabel *l = label(this, values[i].name, values[i].left, 1080, values[i].width, 375);
        l->setFont(vbFont(QStringLiteral("宋体"), 12, true));
        // Opaque, so a new figure repaints the label alone, not the window under it.
        setBackground(l, kWindowColour);
        setForeground(l, values[i].colour);
        l->setAlignment((values[i].right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        panel_[i] = l;
    }

    Text10 = place<QLineEdit>(this, "Text10", 1200, 1440, 7095, 2055);
    Text10->setFont(vbFont(QStringLiteral("隶书"), 72));
    setForeground(Text10, 0x00C00000);
    setBackground(Text10, 0x00FFFFFF);
    Text10->setAlignment(Qt::AlignCenter);
    // It holds the focus until the first lesson; keys typed then change nothing.
    Text10->setReadOnly(true);

    Text5 = place<QLineEdit>(this, "Text5", 1200, 1440, 7095, 2055);
    Text5->setFont(vbFont(QStringLiteral("黑体"), 80.25, true));
    Text5->setAlignment(Qt::AlignCenter);
    Text5->setReadOnly(true); // only the program writes the target
    Text5->setFocusPolicy(Qt::NoFocus);

    Text1 = place<QPlainTextEdit>(this, "Text1", 1200, 1440, 7095, 2055);
    Text1->setFont(vbFont(QStringLiteral("黑体"), 48, true));
    Text1->setReadOnly(true);
    Text1->setFocusPolicy(Qt::NoFocus);
    Text1->setToolTip(qs(text::kF1Tooltip));
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    Picture15 = place<QLabel>(this, "Picture15", 1800, 1440, 5895, 1935);
    setBackground(Picture15, 0x00FFFFFF);
    Picture15->setToolTip(qs(text::kF1Tooltip));
    Picture16 = place<QLabel>(Picture15, "Picture16", 2160, -120, 1455, 1935);
    setBackground(Picture16, 0x00FFFFFF);
    Picture16->setToolTip(qs(text::kF1Tooltip));
    Picture16->setAlignment(Qt::AlignCenter);

    Text2 = place<QLineEdit>(this, "Text2", 1800, 3360, 5895, 705);
    Text2->setFont(vbFont(QStringLiteral("黑体"), 30, true));
    setForeground(Text2, 0x0000FFFF);
    setBackground(Text2, 0x00008000);
    Text2->setFocusPolicy(Qt::NoFocus);

    Picture17 = place<QLabel>(this, "Picture17", 3900, 4200, 1830, 1815);
    Picture17->setAlignment(Qt::AlignCenter);

    for (int i = 0; i < 8; ++i) {
        const bool keyboardBox = i < 3;
        auto *box = place<InputBox>(this, kInputNames[i], keyboardBox ? 3960 : 3720, 4200,
                                    keyboardBox ? 1695 : 2175, 615);
        box->setFont(vbFont(QStringLiteral("宋体"), 21.75, true));
        setForeground(box, 0x000000FF);
        setBackground(box, 0x00C0FFC0);
        if (i != lessonIndex(LessonKind::Letters))
            box->setToolTip(qs(text::kF1Tooltip));
        inputs_[i] = box;
    }

    const int lineTops[] = {5160, 5400, 5640, 5880};
    QLabel **lines[] = {&Label33, &Label34, &Label35, &Label1};
    const char *lineNames[] = {"Label33", "Label34", "Label35", "Label1"};
    for (int i = 0; i < 4; ++i) {
        *lines[i] = label(this, lineNames[i], 480, lineTops[i], 6255, 255);
        (*lines[i])->setFont(vbFont(QStringLiteral("宋体"), 9));
        setForeground(*lines[i], 0x00008000);
    }
    Label36 = label(this, "Label36", 6840, 5160, 2175, 1455);
    Label36->setWordWrap(true);
    Label36->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Small enough for the course-day line to stay clear of Command2 below it.
    Label36->setFont(vbFont(QStringLiteral("宋体"), 9));
    setForeground(Label36, 0x00FF0000);

    Command1 = place<QPushButton>(this, "Command1", 480, 5640, 855, 375);
    Command2 = place<QPushButton>(this, "Command2", 7320, 5640, 1455, 375);
    Command2->setText(qs(text::kTutorial));
    for (QPushButton *b : {Command1, Command2}) {
        b->setFont(vbFont(QStringLiteral("宋体"), 10.5));
        b->setFocusPolicy(Qt::NoFocus);
    }

    Frame1 = place<QFrame>(this, "Frame1", 8415, 600, 930, 840);
    Frame1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Option7 = new QRadioButton(qs(text::kOption86), Frame1);
    Option7->setObjectName(QStringLiteral("Option7"));
    Option8 = new QRadioButton(qs(text::kOption98), Frame1);
    Option8->setObjectName(QStringLiteral("Option8"));
    for (QRadioButton *o : {Option7, Option8}) {
        setForeground(o, 0x000000FF);
        o->hide();
    }
    Text3 = place<QLineEdit>(this, "Text3", 8460, 1050, 855, 255);
    Text3->setFont(vbFont(QStringLiteral("宋体"), 9));
    Text3->setReadOnly(true);
    Text3->setFocusPolicy(Qt::NoFocus);
    Text3->raise(); // it sits within the frame's area

    for (int i = 0; i < 6; ++i) {
        const std::string name = "Option" + std::to_string(i + 1);
        auto *o = place<QRadioButton>(this, name.c_str(), 8460, 1800 + 420 * i, 855, 375);
        o->setText(qs(text::kZoneCaptions[i]));
        o->setFont(vbFont(QStringLiteral("宋体"), 10.5));
        // The style paints option buttons from its own roles; a style sheet
        // gives them the white-on-green of the layout.
        o->setStyleSheet(
            QStringLiteral("QRadioButton { color: white; background-color: #008000; }"));
        o->setFocusPolicy(Qt::NoFocus);
        zones_[i] = o;
    }
    zones_[0]->setChecked(true);

    for (int i = 0; i < 12; ++i) {
        const ColourOption &o = kColourOptions[i];
        const std::string name = "Picture" + std::to_string(o.picture);
        QLabel *box = label(this, name.c_str(), o.left, o.top, 255, 255);
        box->setFrameShape(QFrame::Box);
        setBackground(box, o.shown);
        colourBoxes_[i] = box;
    }
    Label4 = label(this, "Label4", 8520, 2325, 855, 195, text::kTextColours);
    Label7 = label(this, "Label7", 8520, 3525, 855, 195, text::kBackColours);
    for (QLabel *l : {Label4, Label7})
        l->setFont(vbFont(QStringLiteral("宋体"), 9));
    textColourLine_ = place<QFrame>(this, "Line1", 8520, 2520, 735, 15);
    setBackground(textColourLine_, 0x000000FF);
    backColourLine_ = place<QFrame>(this, "Line2", 8520, 3720, 735, 15);
    setBackground(backColourLine_, 0x00008000);

    // The key picture overlaps the lesson's input box; the help F1 asked for
    // stays whole, and the next key hides it again.
    Picture17->raise();
    // The zone buttons take the colour boxes' place and cover their captions.
    for (QRadioButton *o : zones_)
        o->raise();

    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->hide();
    RichTextBox1 = place<QTextEdit>(this, "RichTextBox1", 5040, 6000, 1215, 495);
    RichTextBox1->hide();

    // Covers every other control but its own button.
    Picture1 = place<QLabel>(this, "Picture1", 30, 0, 9480, 6015);
    Picture1->setAlignment(Qt::AlignCenter);
    setBackground(Picture1, 0x00FFFFFF);
    Picture1->raise();
    Command1->raise();

    for (QWidget *w : std::initializer_list<QWidget *>{Text5, Text1, Picture15, Picture16, Text2,
                                                       Picture17, Command1, Command2, Picture1})
        w->hide();
    for (InputBox *box : inputs_)
        box->hide();
    for (QRadioButton *o : zones_)
        o->hide();
}

void Form1::wireHandlers() {
    for (LessonKind lesson : kAllLessons) {
        QLabel *l = lessonLabels_[lessonIndex(lesson)];
        new ClickWatcher(
            l,
            [this, lesson] {
                session_->lessonClicked(lesson);
                render();
            },
            [this, lesson] {
                session_->lessonPressed(lesson);
                render();
            });

        InputBox *box = inputBox(lesson);
        new ClickWatcher(box, [this, lesson] {
            session_->inputClicked(lesson);
            render();
        });
        connect(box, &InputBox::keyDown, this, [this, lesson](int keyCode) {
            session_->keyDown(lesson, keyCode);
            render();
        });
        connect(box, &QLineEdit::textChanged, this, [this, lesson](const QString &t) {
            if (rendering_)
                return;
            session_->inputChanged(lesson, t.toStdString());
            render();
        });
    }

    for (QWidget *w : std::initializer_list<QWidget *>{Text1, Text5, Picture15, Picture16})
        new ClickWatcher(w, [this] {
            session_->displayClicked();
            render();
        });

    for (int i = 0; i < 12; ++i) {
        const int picture = kColourOptions[i].picture;
        new ClickWatcher(colourBoxes_[i], [this, picture] {
            session_->colourClicked(picture);
            render();
        });
    }

    connect(Command1, &QPushButton::clicked, this, [this] {
        session_->keyboardButtonClicked();
        render();
    });
    connect(Command2, &QPushButton::clicked, this, [this] {
        session_->tutorialClicked();
        render();
    });
    for (int i = 0; i < 6; ++i)
        connect(zones_[i], &QRadioButton::clicked, this, [this, i] {
            session_->zoneClicked(static_cast<RadicalZone>(i));
            render();
        });

    Timer4->onTimeout = [this] {
        session_->stopwatchTick();
        render();
    };
}

void Form1::render() {
    const PracticeSession &s = *session_;
    const PracticeBoard &b = s.board();
    const PracticeView &v = s.view();
    rendering_ = true;

    // Palettes are costly to compare; remember the colours last applied.
    const auto colourChanged = [this](ColourSlot slot, std::uint32_t colour) {
        std::uint32_t &shown = shownColours_[static_cast<int>(slot)];
        if (shown == colour)
            return false;
        shown = colour;
        return true;
    };
    for (int i = 0; i < 8; ++i)
        if (colourChanged(static_cast<ColourSlot>(i), v.lessonColour[i]))
            setBackground(lessonLabels_[i], v.lessonColour[i]);
    if (colourChanged(ColourSlot::Label26, v.label26Colour))
        setBackground(Label26, v.label26Colour);
    for (int i = 0; i < 6; ++i)
        setCaption(panel_[i], b.panel[i]);

    const QString banner = QString::fromStdString(v.banner);
    if (Text10->text() != banner)
        Text10->setText(banner);
    setShown(Text10, v.bannerShown);

    const QString target = QString::fromStdString(b.target);
    if (Text5->text() != target)
        Text5->setText(target);
    const QString tip = QString::fromStdString(v.targetTooltip);
    if (Text5->toolTip() != tip)
        Text5->setToolTip(tip);
    if (colourChanged(ColourSlot::TargetFore, v.targetFore))
        setForeground(Text5, v.targetFore);
    if (colourChanged(ColourSlot::TargetBack, v.targetBack))
        setBackground(Text5, v.targetBack);
    setShown(Text5, v.targetShown);

    // Compared with what was set, not with toPlainText(): the box gives its
    // line break back in another form.
    if (shownVerse_ != b.verse) {
        shownVerse_ = b.verse;
        Text1->setPlainText(QString::fromStdString(b.verse));
    }
    if (colourChanged(ColourSlot::VerseFore, v.verseFore))
        setForeground(Text1, v.verseFore);
    if (colourChanged(ColourSlot::VerseBack, v.verseBack))
        setBackground(Text1, v.verseBack);
    setShown(Text1, v.verseShown);

    if (shownRadicalCell_ != b.radicalCell) {
        Picture16->setPixmap(PictureClip2.cell(b.radicalCell));
        shownRadicalCell_ = b.radicalCell;
    }
    setShown(Picture15, v.radicalPictureShown);
    setShown(Picture16, v.radicalPictureShown);

    const QString help = QString::fromStdString(b.helpLine);
    if (Text2->text() != help)
        Text2->setText(help);
    setShown(Text2, b.helpLineShown);
    if (shownKeyCell_ != b.keyCell) {
        Picture17->setPixmap(PictureClip3.cell(b.keyCell));
        shownKeyCell_ = b.keyCell;
    }
    setShown(Picture17, b.keyPictureShown);

    for (int i = 0; i < 8; ++i) {
        const QString t = QString::fromStdString(b.input[i]);
        if (inputs_[i]->text() != t)
            inputs_[i]->replaceText(t);
        setShown(inputs_[i], v.inputShown[i]);
    }

    setCaption(Label33, v.label33);
    setCaption(Label34, v.label34);
    setCaption(Label35, v.label35);
    setCaption(Label1, v.label1);
    setCaption(Label36, v.label36);
    setShown(Label33, v.label33Shown);
    setShown(Label34, v.label34Shown);
    setShown(Label35, v.label35Shown);
    setShown(Label1, v.label1Shown);

    const QString command1 = QString::fromStdString(v.command1Caption);
    if (Command1->text() != command1)
        Command1->setText(command1);
    setShown(Command1, v.command1Shown);
    setShown(Command2, v.command2Shown);
    setShown(Picture1, v.keyboardPictureShown);

    const bool v98 = b.edition == WubiVersion::V98;
    if (Option8->isChecked() != v98) {
        Option7->setChecked(!v98);
        Option8->setChecked(v98);
    }
    const QString edition = QString::fromStdString(v.editionText);
    if (Text3->text() != edition)
        Text3->setText(edition);

    const int zone = static_cast<int>(b.zone);
    if (!zones_[zone]->isChecked())
        zones_[zone]->setChecked(true);
    for (QRadioButton *o : zones_)
        setShown(o, v.zonesShown);
    for (QLabel *box : colourBoxes_)
        setShown(box, v.colourBoxesShown);

    if (Timer4->interval() != s.stopwatchInterval() ||
        shownStopwatchStarts_ != s.stopwatchStarts()) {
        Timer4->setInterval(s.stopwatchInterval());
        shownStopwatchStarts_ = s.stopwatchStarts();
    }
    rendering_ = false;
}

void Form1::focusInput(LessonKind lesson) {
    // Shown first: Qt does not record a hidden box as the window's focus
    // widget, so when the window is activated (often by this very click) the
    // focus would go back to the control it remembered, or to the child
    // window itself.
    render();
    inputBox(lesson)->setFocus(Qt::OtherFocusReason);
}

void Form1::loadStrips(WubiVersion edition) {
    const bool v98 = edition == WubiVersion::V98;
    PictureClip2.load(
        services_.dataFile(v98 ? QStringLiteral("zg98.jpg") : QStringLiteral("zg86.jpg")));
    PictureClip3.load(
        services_.dataFile(v98 ? QStringLiteral("zggo98.gif") : QStringLiteral("zggo86.gif")));
    shownRadicalCell_ = shownKeyCell_ = -1;
}

void Form1::loadKeyStrip(WubiVersion edition) {
    PictureClip3.load(services_.dataFile(
        edition == WubiVersion::V98 ? QStringLiteral("zggo98.gif") : QStringLiteral("zggo86.gif")));
    shownKeyCell_ = -1;
}

void Form1::loadKeyboardPicture(WubiVersion edition) {
    // A missing picture leaves the box empty. Read as an image: a pixmap loaded
    // by file name stays in the global pixmap cache after an edition switch.
    keyboardPicture_ = QImage(services_.dataFile(
        edition == WubiVersion::V98 ? QStringLiteral("zgzo98.gif") : QStringLiteral("zgzo86.gif")));
    fitKeyboardPicture();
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
    QSize size = keyboardPicture_.size();
    if (size.width() > shown.width() || size.height() > shown.height())
        size.scale(shown.size(), Qt::KeepAspectRatio);
    // Drawn at the screen's scale, so it stays sharp at scale 2.
    const qreal ratio = devicePixelRatioF();
    QImage image = keyboardPicture_;
    if (size != image.size() || ratio != 1.0)
        image = image.scaled(size * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    image.setDevicePixelRatio(ratio);
    Picture1->setPixmap(QPixmap::fromImage(image));
}

void Form1::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    if (Picture1) // not yet while the controls are created
        fitKeyboardPicture();
}

void Form1::buildCatalogue() {
    catalogue_->Build();
    Combo1->clear();
    for (const std::string &entry : catalogue_->entries())
        Combo1->addItem(QString::fromStdString(entry));
}

void Form1::switchToEnglish(const std::string &notInstalledMessage) {
    // The message box may run an event loop; the window is already drawn.
    render();
    catalogue_->SwitchToEnglish(notInstalledMessage);
}

void Form1::switchToWubi(WubiVersion edition) {
    render();
    catalogue_->SwitchToWubi(edition);
}

void Form1::openTutorial() {
    // No CHM viewer is commonly installed here; an HTML copy of the tutorial
    // serves when the CHM file is absent.
    for (const QString &name : {QStringLiteral("wb.chm"), QStringLiteral("wb.html")}) {
        const QString path = services_.dataFile(name);
        if (QFile::exists(path)) {
            services_.documents.openDocument(path);
            return;
        }
    }
}

} // namespace wubi
