// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/Form7.h"

#include "fingering/KeyboardKeys.h"
#include "ui/controls/Controls.h"
#include "ui/controls/DayChart.h"
#include "ui/controls/DisplayLine.h"
#include "ui/controls/InputBox.h"
#include "ui/pictures/ScaledPicture.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>

namespace wubi {

namespace {

// The form's background colour; the review figures use it as their back colour too, so their
// labels sit flush with the window.
constexpr std::uint32_t kWindowColour = 0x00C0E0FF;
constexpr FontSpec kSong9{"宋体", 9};
// Used only by the key cells, which are built at run time from the session's view rather than from
// a layout table, so prepareFonts passes it as an extra font.
constexpr FontSpec kKeyFont{"宋体", 11, true};
constexpr FontSpec kSong12{"宋体", 12};
// The review drill looks as the level-1 lesson does: its panel, its target
// and its input box.
constexpr FontSpec kPanelFont{"宋体", 10.5};
// The fonts from here down serve the review drill's panel, target and input box.
constexpr FontSpec kUnitFont{"宋体", 11.25};
constexpr FontSpec kFigureFont{"宋体", 12, true};
constexpr FontSpec kTargetFont{"黑体", 80.25, true};
constexpr FontSpec kInputFont{"宋体", 21.75, true};
// Every caption and figure of the review panel shares this top, so the panel reads as one line.
constexpr int kPanelTop = 840;
// Every page frame has this same origin and size, so the pages overlap exactly and render shows
// just the current one.
constexpr int kPageLeft = 120;
constexpr int kPageTop = 600;

// The window's layout: the tabs, the range, an empty frame per page and the
// controls under the pages. The tabs' captions are the pages' names in
// RecordPage order.
// clang-format off
constexpr ControlSpec kLayout[] = {
    {"PageTabs", ControlKind::Tabs, 120, 150, 5520, 450, kSong9, kNoColour, kNoColour, "进步|键位|今日|错字本|复习|查码"},
    {"RangeWeek", ControlKind::Option, 5760, 225, 1035, 300, kSong9, kNoColour, kNoColour, "近7天"},
    {"RangeMonth", ControlKind::Option, 6840, 225, 1155, 300, kSong9, kNoColour, kNoColour, "近30天"},
    {"RangeAll", ControlKind::Option, 8040, 225, 915, 300, kSong9, kNoColour, kNoColour, "全部"},
    {"ProgressPage", ControlKind::Frame, kPageLeft, kPageTop, 9180, 6720, {}, kNoColour, kNoColour, {}, {}, Hidden},
    {"KeysPage", ControlKind::Frame, kPageLeft, kPageTop, 9180, 6720, {}, kNoColour, kNoColour, {}, {}, Hidden},
    {"TodayPage", ControlKind::Frame, kPageLeft, kPageTop, 9180, 6720, {}, kNoColour, kNoColour, {}, {}, Hidden},
    {"BookPage", ControlKind::Frame, kPageLeft, kPageTop, 9180, 6720, {}, kNoColour, kNoColour, {}, {}, Hidden},
    {"ReviewPage", ControlKind::Frame, kPageLeft, kPageTop, 9180, 6720, {}, kNoColour, kNoColour, {}, {}, Hidden},
    {"LookupPage", ControlKind::Frame, kPageLeft, kPageTop, 9180, 6720, {}, kNoColour, kNoColour, {}, {}, Hidden},
    {"RecordingSwitch", ControlKind::Check, 120, 7440, 2400, 360, kSong9, kNoColour, kNoColour, "记录我的练习", "关掉以后，练习不再记下；已有的记录保留"},
    {"ExportButton", ControlKind::Button, 6480, 7410, 1260, 420, kSong9, kNoColour, kNoColour, "导出", "把学习记录存成 CSV 文件，每张表一个文件"},
    {"ClearButton", ControlKind::Button, 7920, 7410, 1380, 420, kSong9, kNoColour, kNoColour, "清除记录", "删掉全部学习记录"},
    {"StatusLabel", ControlKind::Label, 120, 7920, 9180, 420, kSong9, kNoColour, kNoColour, {}, {}, WordWrap},
};

// Each page's controls, built when the page first shows: most openings show
// one page, and the others hold three quarters of the window's controls.
constexpr ControlSpec kProgressPage[] = {
    {"ExerciseLabel", ControlKind::Label, 120, 150, 720, 300, kSong9, kNoColour, kNoColour, "练习：", {}, 0, "ProgressPage"},
    {"ExerciseList", ControlKind::Combo, 840, 90, 1920, 360, kSong9, kNoColour, kNoColour, {}, "图上画的是哪一项练习", 0, "ProgressPage"},
    {"ProgressNote", ControlKind::Label, 120, 540, 8940, 480, kSong9, kNoColour, kNoColour, {}, {}, WordWrap, "ProgressPage"},
    {"SpeedChart", ControlKind::Chart, 120, 1080, 8940, 2700, kSong9, kNoColour, kNoColour, {}, {}, 0, "ProgressPage"},
    {"AccuracyChart", ControlKind::Chart, 120, 3900, 8940, 2700, kSong9, kNoColour, kNoColour, {}, {}, 0, "ProgressPage"},
};

// The keyboard picture is as large as the keyboard's own coordinates; the key cells built later
// take this label as their parent and use those coordinates unchanged.
constexpr ControlSpec kKeysPage[] = {
    {"Keyboard", ControlKind::Label, 345, 240, kKeyboardPictureWidth, kKeyboardPictureHeight, {}, kNoColour, kNoColour, {}, {}, Scaled, "KeysPage"},
    {"KeysNote", ControlKind::Label, 345, 3540, 8490, 720, kSong9, kNoColour, kNoColour, {}, {}, WordWrap, "KeysPage"},
    {"LegendLabel", ControlKind::Label, 345, 4380, 1350, 330, kSong9, kNoColour, kNoColour, "按错的比例：", {}, 0, "KeysPage"},
};

// Today's practice: a note and a table that render fills from the view's header and rows.
constexpr ControlSpec kTodayPage[] = {
    {"TodayNote", ControlKind::Label, 240, 240, 8700, 480, kSong9, kNoColour, kNoColour, {}, {}, WordWrap, "TodayPage"},
    {"TodayTable", ControlKind::Table, 240, 840, 8700, 5640, kSong9, kNoColour, kNoColour, {}, {}, 0, "TodayPage"},
};

// The error book: a due line, a remove button acting on the selected row, a note and the sortable
// table.
constexpr ControlSpec kBookPage[] = {
    {"BookDue", ControlKind::Label, 120, 180, 6000, 300, {"宋体", 10.5, true}, 0x000000C0, kNoColour, {}, {}, 0, "BookPage"},
    {"RemoveButton", ControlKind::Button, 7440, 90, 1620, 420, kSong9, kNoColour, kNoColour, "移出错字本", "把选中的字词从错字本里拿掉", 0, "BookPage"},
    {"BookNote", ControlKind::Label, 120, 600, 8940, 420, kSong9, kNoColour, kNoColour, {}, {}, WordWrap, "BookPage"},
    {"BookTable", ControlKind::Table, 120, 1080, 8940, 5520, kSong9, kNoColour, kNoColour, {}, {}, 0, "BookPage"},
};

// The review drill repeats the lesson's panel: fixed captions first, then six figures whose order
// must match reviewPanel_ and the view's reviewPanel.
constexpr ControlSpec kReviewPage[] = {
    {"ReviewNote", ControlKind::Label, 120, 150, 8940, 600, kSong9, kNoColour, kNoColour, {}, {}, WordWrap, "ReviewPage"},
    {"ReviewLabel11", ControlKind::Label, 1200, kPanelTop, 495, 375, kPanelFont, kNoColour, kNoColour, "击键", {}, 0, "ReviewPage"},
    {"ReviewLabel12", ControlKind::Label, 2400, kPanelTop, 495, 375, kPanelFont, kNoColour, kNoColour, "正确", {}, 0, "ReviewPage"},
    {"ReviewLabel14", ControlKind::Label, 3600, kPanelTop, 495, 375, kPanelFont, kNoColour, kNoColour, "错误", {}, 0, "ReviewPage"},
    {"ReviewLabel18", ControlKind::Label, 4800, kPanelTop, 735, 255, kPanelFont, kNoColour, kNoColour, "正确率", {}, 0, "ReviewPage"},
    {"ReviewLabel19", ControlKind::Label, 6120, kPanelTop, 375, 375, {"宋体", 15, true}, kNoColour, kNoColour, "%", {}, 0, "ReviewPage"},
    {"ReviewLabel21", ControlKind::Label, 7200, kPanelTop, 255, 375, kUnitFont, kNoColour, kNoColour, "分", {}, 0, "ReviewPage"},
    {"ReviewLabel22", ControlKind::Label, 7920, kPanelTop, 255, 375, kUnitFont, kNoColour, kNoColour, "秒", {}, 0, "ReviewPage"},
    {"ReviewKeystrokes", ControlKind::Label, 1680, kPanelTop, 735, 375, kFigureFont, 0x00000000, kWindowColour, {}, {}, 0, "ReviewPage"},
    {"ReviewCorrect", ControlKind::Label, 2880, kPanelTop, 615, 375, kFigureFont, 0x0000C000, kWindowColour, {}, {}, 0, "ReviewPage"},
    {"ReviewErrors", ControlKind::Label, 4080, kPanelTop, 735, 375, kFigureFont, 0x000000FF, kWindowColour, {}, {}, 0, "ReviewPage"},
    {"ReviewAccuracy", ControlKind::Label, 5520, kPanelTop, 495, 375, kFigureFont, 0x00FF0000, kWindowColour, {}, {}, RightAligned, "ReviewPage"},
    {"ReviewMinutes", ControlKind::Label, 6480, kPanelTop, 735, 375, kFigureFont, 0x0000C000, kWindowColour, {}, {}, RightAligned, "ReviewPage"},
    {"ReviewSeconds", ControlKind::Label, 7440, kPanelTop, 495, 375, kFigureFont, 0x0000C000, kWindowColour, {}, {}, RightAligned, "ReviewPage"},
    {"ReviewTarget", ControlKind::DisplayLine, 1200, 1320, 6780, 2055, kTargetFont, kNoColour, kNoColour, {}, "按 F1 看它的编码", Centred | ReadOnly | NoFocus, "ReviewPage"},
    {"ReviewInput", ControlKind::InputBox, 3502, 3600, 2175, 615, kInputFont, 0x000000FF, 0x00C0FFC0, {}, "按 F1 看它的编码", 0, "ReviewPage"},
};

// The lookup page: a line to type into, a note, and a table of codes with a tooltip per cell.
constexpr ControlSpec kLookupPage[] = {
    {"LookupLabel", ControlKind::Label, 120, 210, 720, 300, kSong9, kNoColour, kNoColour, "查码：", {}, 0, "LookupPage"},
    {"LookupBox", ControlKind::LineEdit, 840, 120, 8220, 450, kSong12, kNoColour, kNoColour, {}, "打字或者粘贴要查的字、词组或一句话", 0, "LookupPage"},
    {"LookupNote", ControlKind::Label, 120, 690, 8940, 420, kSong9, kNoColour, kNoColour, {}, {}, WordWrap, "LookupPage"},
    {"LookupTable", ControlKind::Table, 120, 1200, 8940, 5400, kSong12, kNoColour, kNoColour, {}, {}, 0, "LookupPage"},
};
// clang-format on

// In RecordPage order.
constexpr std::span<const ControlSpec> kPages[] = {kProgressPage, kKeysPage,   kTodayPage,
                                                   kBookPage,     kReviewPage, kLookupPage};
// buildPage indexes kPages by RecordPage, so this keeps one layout per tab.
static_assert(std::size(kPages) == kRecordPageCount);

// The legend's swatches, one per colour of the keys, after LegendLabel.
constexpr int kSwatchLeft = 1710;
// Each swatch starts 1200 units after the last, so swatch 2 starts at 1710 + 2 × 1200 = 4110.
constexpr int kSwatchStep = 1200;
// 60 units narrower than the step, which leaves a gap between neighbouring swatches.
constexpr int kSwatchWidth = 1140;

// Line colours of the two progress charts, set once when their page is built.
const QColor kSpeedLine(0x24, 0x6F, 0xC4);
const QColor kAccuracyLine(0x2E, 0x8B, 0x45);

// Codes read best centred; the first column names the row and figures stay
// on the right, as setTableRows lays them.
void centreColumns(QTableWidget *table, std::initializer_list<int> columns) {
    // Runs after every table render; empty cells are skipped, and alignment is set only where it
    // differs, so an unchanged item is not touched.
    for (int r = 0; r < table->rowCount(); ++r)
        for (int c : columns)
            if (QTableWidgetItem *item = table->item(r, c);
                item && item->textAlignment() != Qt::AlignCenter)
                item->setTextAlignment(Qt::AlignCenter);
}

// Columns as wide as their text, the last one taking what is left.
void fitColumns(QTableWidget *table) {
    // Every column is sized to its contents; the stretch below then lets the last one fill the
    // remaining width.
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);
}

} // namespace

// The session gets the record store and this window as its effects, through which it asks to
// focus, copy and choose a folder.
Form7::Form7(Services &services, QWidget *parent)
    : SessionWindow(services, parent),
      session_(makeSession<RecordSession>(services.record, static_cast<RecordEffects &>(*this))) {
    // The form is set up before its controls are built on it.
    setupForm(this, QStringLiteral("Form7"), 9420, 8400, kWindowColour, QStringLiteral("学习记录"));
    createControls();
    // Loads the session before the first render, since render reads its view.
    session_.load();
    refresh();
}

// Resolves fonts for every page, built or not, so a page that is built later finds its fonts
// ready.
void Form7::prepareFonts() {
    constexpr FontSpec kKeys[] = {kKeyFont};
    wubi::prepareFonts(kLayout, kKeys);
    for (std::span<const ControlSpec> page : kPages)
        wubi::prepareFonts(page, {});
}

// Only the permanent controls are built here; the six pages stay empty frames until buildPage
// fills them.
void Form7::createControls() {
    const Controls c = buildControls(this, kLayout);
    PageTabs = c.get<QTabBar>("PageTabs");
    // Kept in RecordPage order, the same order as kPages, the tabs and built_.
    pages_ = {c.get<QFrame>("ProgressPage"), c.get<QFrame>("KeysPage"),
              c.get<QFrame>("TodayPage"),    c.get<QFrame>("BookPage"),
              c.get<QFrame>("ReviewPage"),   c.get<QFrame>("LookupPage")};
    RangeWeek = c.get<QRadioButton>("RangeWeek");
    RangeMonth = c.get<QRadioButton>("RangeMonth");
    RangeAll = c.get<QRadioButton>("RangeAll");
    RecordingSwitch = c.get<QCheckBox>("RecordingSwitch");
    ExportButton = c.get<QPushButton>("ExportButton");
    ClearButton = c.get<QPushButton>("ClearButton");
    StatusLabel = c.get<QLabel>("StatusLabel");

    // The tab index is only handed to the session; the shown page changes when render follows the
    // view.
    connect(PageTabs, &QTabBar::currentChanged, this,
            [this](int index) { act([&] { session_.pageChosen(index); }); });
    connect(RangeWeek, &QRadioButton::clicked, this,
            [this] { act([&] { session_.rangeChosen(RecordRange::Week); }); });
    connect(RangeMonth, &QRadioButton::clicked, this,
            [this] { act([&] { session_.rangeChosen(RecordRange::Month); }); });
    connect(RangeAll, &QRadioButton::clicked, this,
            [this] { act([&] { session_.rangeChosen(RecordRange::Everything); }); });
    // clicked, unlike toggled, is emitted on the user's click and not when render sets the checked
    // state, so render does not feed back into the session.
    connect(RecordingSwitch, &QCheckBox::clicked, this,
            [this](bool on) { act([&] { session_.recordingSwitched(on); }); });
    connect(ExportButton, &QPushButton::clicked, this,
            [this] { act([&] { session_.exportClicked(); }); });
    connect(ClearButton, &QPushButton::clicked, this,
            [this] { act([&] { session_.clearClicked(); }); });
}

// Builds one page's controls at most once; render and focusReviewInput both call it before
// touching that page's pointers.
void Form7::buildPage(RecordPage page) {
    const auto i = static_cast<std::size_t>(page);
    if (built_[i])
        return;
    // Marked before building, so a call that comes back in while the page is being built returns
    // at once.
    built_[i] = true;
    // The page frame is passed in so the specs naming it as their parent resolve to it.
    Controls frame;
    frame.add(pages_[i]);
    // The controls of every page are children of this window, placed inside their frame.
    const Controls c = buildControls(this, kPages[i], frame);
    // Tab reads the tabs, the range, the page, then the switch and the
    // buttons below, as the layout does.
    tabThrough(RangeAll, pages_[i]);
    using Bind = void (Form7::*)(const Controls &);
    // In RecordPage order, matching kPages.
    static constexpr Bind kBinds[] = {&Form7::bindProgressPage, &Form7::bindKeysPage,
                                      &Form7::bindTodayPage,    &Form7::bindBookPage,
                                      &Form7::bindReviewPage,   &Form7::bindLookupPage};
    static_assert(std::size(kBinds) == kRecordPageCount);
    (this->*kBinds[i])(c);
}

// Binding the label to the list gives the list a name for assistive tools and the label's
// shortcut.
void Form7::bindProgressPage(const Controls &c) {
    ExerciseLabel = c.get<QLabel>("ExerciseLabel");
    ExerciseList = c.get<QComboBox>("ExerciseList");
    ExerciseLabel->setBuddy(ExerciseList);
    ProgressNote = c.get<QLabel>("ProgressNote");
    SpeedChart = c.get<DayChart>("SpeedChart");
    SpeedChart->setLineColour(kSpeedLine);
    AccuracyChart = c.get<DayChart>("AccuracyChart");
    AccuracyChart->setLineColour(kAccuracyLine);
    // activated is emitted only for the user's choice, not when render sets the current row.
    connect(ExerciseList, &QComboBox::activated, this,
            [this](int row) { act([&] { session_.exerciseChosen(row); }); });
}

void Form7::bindKeysPage(const Controls &c) {
    Keyboard = c.get<QLabel>("Keyboard");
    // The picture is read at the window's device pixel ratio, so it stays sharp on high-density
    // screens.
    Keyboard->setPixmap(
        QPixmap::fromImage(readPicture(QStringLiteral(":/art/keyboard.png"), devicePixelRatioF())));
    KeysNote = c.get<QLabel>("KeysNote");

    // A label over each key's face, in the keyboard's own coordinates.
    for (const KeyCellView &cell : session_.view().keys) {
        // Object names are Latin-1.
        const std::string name = "Key(" + (cell.key == U' ' ? "Space" : cell.caption) + ")";
        // Cells are pushed in the view's key order; renderKeys pairs keyCells_[i] with keys[i], so
        // that order must not change between the view and this loop.
        keyCells_.push_back(static_cast<QLabel *>(buildControl(this,
                                                               {name.c_str(),
                                                                ControlKind::Label,
                                                                cell.left,
                                                                cell.top,
                                                                cell.width,
                                                                cell.height,
                                                                kKeyFont,
                                                                cell.fore,
                                                                cell.back,
                                                                cell.caption,
                                                                {},
                                                                Centred,
                                                                "Keyboard"},
                                                               c)));
    }

    // Matches the top of LegendLabel; each swatch starts 15 above and is 360 high, so it spans
    // 4365 to 4725 against the label's 4380 to 4710.
    const int top = 4380;
    // One pass more than there are heat levels: with N levels, indices 0 to N − 1 show the levels
    // and index N shows keys never practised.
    for (std::size_t i = 0; i <= kHeatLevels.size(); ++i) {
        const bool unasked = i == kHeatLevels.size();
        const std::string name = "Legend(" + std::to_string(i) + ")";
        buildControl(this,
                     {name.c_str(),
                      ControlKind::Label,
                      kSwatchLeft + static_cast<int>(i) * kSwatchStep,
                      top - 15,
                      kSwatchWidth,
                      360,
                      kSong9,
                      unasked ? kUnaskedKeyFore : kHeatLevels[i].fore,
                      unasked ? kUnaskedKeyBack : kHeatLevels[i].back,
                      unasked ? std::string_view("没练过") : kHeatLevels[i].legend,
                      {},
                      Centred,
                      "KeysPage"},
                     c);
    }
}

// The table gets an accessible name because it has no visible caption.
void Form7::bindTodayPage(const Controls &c) {
    TodayNote = c.get<QLabel>("TodayNote");
    TodayTable = c.get<QTableWidget>("TodayTable");
    TodayTable->setAccessibleName(QStringLiteral("今天的练习"));
}

// The book's rows are sorted by the session; the header click only reports the column.
void Form7::bindBookPage(const Controls &c) {
    BookDue = c.get<QLabel>("BookDue");
    RemoveButton = c.get<QPushButton>("RemoveButton");
    BookNote = c.get<QLabel>("BookNote");
    BookTable = c.get<QTableWidget>("BookTable");
    BookTable->setAccessibleName(QStringLiteral("错字本"));
    // One entry at a time is chosen to take out; the session sorts, the
    // header shows by what.
    BookTable->setSelectionMode(QAbstractItemView::SingleSelection);
    BookTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The indicator shows the session's sort, which renderBook sets after every change of rows.
    BookTable->horizontalHeader()->setSortIndicatorShown(true);
    BookTable->horizontalHeader()->setSectionsClickable(true);
    fitColumns(BookTable);
    // Clicking a header sends the column index to the session, which re-sorts and, on the next
    // render, moves the indicator.
    connect(BookTable->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { act([&] { session_.bookColumnClicked(column); }); });
    // currentRow is −1 when no row is current; the session receives it as it is.
    connect(RemoveButton, &QPushButton::clicked, this,
            [this] { act([&] { session_.removeClicked(BookTable->currentRow()); }); });
}

// The panel order here fixes which figure each view entry lands in.
void Form7::bindReviewPage(const Controls &c) {
    ReviewNote = c.get<QLabel>("ReviewNote");
    reviewPanel_ = {c.get<QLabel>("ReviewKeystrokes"), c.get<QLabel>("ReviewCorrect"),
                    c.get<QLabel>("ReviewErrors"),     c.get<QLabel>("ReviewAccuracy"),
                    c.get<QLabel>("ReviewMinutes"),    c.get<QLabel>("ReviewSeconds")};
    // These captions are kept only so they can be shown and hidden with the drill.
    for (const char *name : {"ReviewLabel11", "ReviewLabel12", "ReviewLabel14", "ReviewLabel18",
                             "ReviewLabel19", "ReviewLabel21", "ReviewLabel22"})
        reviewCaptions_.push_back(c.get<QLabel>(name));
    ReviewTarget = c.get<DisplayLine>("ReviewTarget");
    ReviewTarget->setAccessibleName(QStringLiteral("要打的字词"));
    ReviewInput = c.get<InputBox>("ReviewInput");
    ReviewInput->setAccessibleName(QStringLiteral("在这里打字"));
    // Keys are reported as key codes, separately from the text changes below.
    connect(ReviewInput, &InputBox::keyDown, this,
            [this](int keyCode) { act([&] { session_.reviewKeyDown(keyCode); }); });
    // Every change of the text reaches the session, including one made by renderReview's
    // replaceText.
    connect(ReviewInput, &QLineEdit::textChanged, this, [this](const QString &t) {
        act([&] { session_.reviewInputChanged(t.toStdString()); });
    });
    onClick(ReviewInput, [this] { act([&] { session_.reviewInputClicked(); }); });
}

// The lookup line drives the table: each edit is sent to the session, which fills the rows.
void Form7::bindLookupPage(const Controls &c) {
    LookupLabel = c.get<QLabel>("LookupLabel");
    LookupBox = c.get<QLineEdit>("LookupBox");
    LookupLabel->setBuddy(LookupBox);
    LookupBox->setAccessibleName(QStringLiteral("要查编码的字词"));
    LookupBox->setPlaceholderText(QStringLiteral("打字或者粘贴，例如：中华人民共和国"));
    // QLineEdit cuts typed or pasted text at this length, so the session never receives a longer
    // line.
    LookupBox->setMaxLength(static_cast<int>(kLookupLineLimit));
    LookupNote = c.get<QLabel>("LookupNote");
    LookupTable = c.get<QTableWidget>("LookupTable");
    LookupTable->setAccessibleName(QStringLiteral("查到的编码"));
    // Tracking lets the table receive mouse moves with no button held.
    LookupTable->setMouseTracking(true);
    fitColumns(LookupTable);
    connect(LookupBox, &QLineEdit::textChanged, this,
            [this](const QString &t) { act([&] { session_.lookupChanged(t.toStdString()); }); });
    // A clicked cell is reported by row and column; what it does is up to the session.
    connect(LookupTable, &QTableWidget::cellClicked, this,
            [this](int row, int column) { act([&] { session_.lookupCellClicked(row, column); }); });
}

// Builds the current page if needed, shows only its frame, updates the shared controls, then
// renders each page built so far.
void Form7::render() {
    // The view is held by value for the whole render.
    const RecordView v = session_.view();
    // The page to show is built before the tabs move to it.
    buildPage(static_cast<RecordPage>(v.page));
    setCurrentTab(PageTabs, v.page);
    // Exactly one frame is shown: the one whose index equals the view's page.
    for (int i = 0; i < kRecordPageCount; ++i)
        setShown(pages_[static_cast<std::size_t>(i)], i == v.page);
    // The range options are shown or hidden together, as the view says.
    setShown(RangeWeek, v.rangeShown);
    setShown(RangeMonth, v.rangeShown);
    setShown(RangeAll, v.rangeShown);
    // At most the one option matching the view's range is checked.
    setChecked(RangeWeek, v.range == RecordRange::Week);
    setChecked(RangeMonth, v.range == RecordRange::Month);
    setChecked(RangeAll, v.range == RecordRange::Everything);
    setChecked(RecordingSwitch, v.recordingOn);
    setEnabledState(ExportButton, v.exportEnabled);
    setEnabledState(ClearButton, v.clearEnabled);
    setCaption(StatusLabel, qs(v.status));
    // Pages built earlier stay current while hidden, as a review ends when
    // its page is left.
    using Render = void (Form7::*)(const RecordView &);
    // In RecordPage order; pages never built are skipped, since their control pointers are not set
    // yet.
    static constexpr Render kRenders[] = {&Form7::renderProgress, &Form7::renderKeys,
                                          &Form7::renderToday,    &Form7::renderBook,
                                          &Form7::renderReview,   &Form7::renderLookup};
    static_assert(std::size(kRenders) == kRecordPageCount);
    // Hidden pages that were built are rendered too, so returning to them shows current data.
    for (std::size_t i = 0; i < kRecordPageCount; ++i)
        if (built_[i])
            (this->*kRenders[i])(v);
}

// Fills the exercise list before choosing its row, so the chosen row exists.
void Form7::renderProgress(const RecordView &v) {
    setCaption(ProgressNote, qs(v.progressNote));
    setShown(ExerciseLabel, v.chartsShown);
    setShown(ExerciseList, v.chartsShown);
    setItems(ExerciseList, v.exercises);
    setCurrentRow(ExerciseList, v.exercise);
    setShown(SpeedChart, v.chartsShown);
    setShown(AccuracyChart, v.chartsShown);
    SpeedChart->setChart(v.speed);
    AccuracyChart->setChart(v.accuracy);
}

void Form7::renderKeys(const RecordView &v) {
    setCaption(KeysNote, qs(v.keysNote));
    // Stops at the shorter of the two lists, so a count mismatch leaves the extra cells or keys
    // untouched.
    for (std::size_t i = 0; i < keyCells_.size() && i < v.keys.size(); ++i) {
        QLabel *cell = keyCells_[i];
        setBackColor(cell, v.keys[i].back);
        setForeColor(cell, v.keys[i].fore);
        setToolTipText(cell, qs(v.keys[i].tip));
        // The tip doubles as the accessible text, so a screen reader hears what hovering shows.
        setAccessibleText(cell, qs(v.keys[i].tip));
    }
}

void Form7::renderToday(const RecordView &v) {
    setCaption(TodayNote, qs(v.todayNote));
    setShown(TodayTable, v.todayTableShown);
    // The header and rows are set even while the table is hidden.
    setTableRows(TodayTable, v.todayHeader, v.todayRows);
}

void Form7::renderBook(const RecordView &v) {
    setCaption(BookDue, qs(v.dueLine));
    setCaption(BookNote, qs(v.bookNote));
    setShown(BookTable, v.bookTableShown);
    setShown(RemoveButton, v.bookTableShown);
    setTableRows(BookTable, v.bookHeader, v.bookRows);
    // The radicals column's visibility follows the view on every render.
    BookTable->setColumnHidden(static_cast<int>(BookColumn::Radicals), !v.bookRadicalsShown);
    // Only these columns are centred; the rest keep what setTableRows gave them.
    centreColumns(BookTable, {1, 2, 3, 5, 6, 7});
    // The indicator mirrors the session's sort column and direction.
    BookTable->horizontalHeader()->setSortIndicator(
        v.bookSortColumn, v.bookSortDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void Form7::renderReview(const RecordView &v) {
    setCaption(ReviewNote, qs(v.reviewNote));
    for (QLabel *caption : reviewCaptions_)
        setShown(caption, v.drillShown);
    // reviewPanel_ and the view's reviewPanel are paired by index.
    for (std::size_t i = 0; i < reviewPanel_.size(); ++i) {
        setCaption(reviewPanel_[i], qs(v.reviewPanel[i]));
        setShown(reviewPanel_[i], v.drillShown);
    }
    setBoxText(ReviewTarget, qs(v.reviewTarget));
    setShown(ReviewTarget, v.drillShown);
    const QString typed = qs(v.reviewInput);
    // Replacing only on a real difference keeps the caret where it is and avoids echoing unchanged
    // text back through textChanged.
    if (ReviewInput->text() != typed)
        ReviewInput->replaceText(typed);
    setShown(ReviewInput, v.drillShown);
}

// Besides the rows, each cell's tooltip comes from lookupTips at the same row and column.
void Form7::renderLookup(const RecordView &v) {
    setCaption(LookupNote, qs(v.lookupNote));
    setShown(LookupTable, v.lookupTableShown);
    setTableRows(LookupTable, v.lookupHeader, v.lookupRows);
    // Lookup columns 1 to 5 are centred; column 0 keeps its alignment.
    centreColumns(LookupTable, {1, 2, 3, 4, 5});
    for (int r = 0; r < LookupTable->rowCount(); ++r)
        for (int c = 0; c < LookupTable->columnCount(); ++c)
            if (QTableWidgetItem *item = LookupTable->item(r, c)) {
                // Tooltips are indexed by the table's own rows and columns, so lookupTips must
                // cover every cell of lookupRows.
                const QString tip =
                    qs(v.lookupTips[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
                // Set only when changed, so an unchanged tooltip is not reset.
                if (item->toolTip() != tip)
                    item->setToolTip(tip);
            }
}

// The page may not exist yet when the review starts, so it is built first; otherwise ReviewInput
// would still be unset.
void Form7::focusReviewInput() {
    // Asked while the review starts, before its page is first rendered.
    buildPage(RecordPage::Review);
    ReviewInput->setFocus(Qt::OtherFocusReason);
}

// Copies to the system clipboard.
void Form7::copyText(const std::string &text) {
    QGuiApplication::clipboard()->setText(qs(text));
}

// The dialog gives an empty string when cancelled, which becomes no value for the session.
std::optional<std::string> Form7::chooseFolder(const std::string &title) {
    const QString folder = services().fileDialog.getExistingFolder(qs(title));
    if (folder.isEmpty())
        return std::nullopt;
    return folder.toStdString();
}

} // namespace wubi
