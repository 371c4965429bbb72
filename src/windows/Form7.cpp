#include "windows/Form7.h"

#include "fingering/KeyboardKeys.h"
#include "ui/controls/Controls.h"
#include "ui/controls/DayChart.h"
#include "ui/pictures/ScaledPicture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>

namespace wubi {

namespace {

constexpr std::uint32_t kWindowColour = 0x00C0E0FF;
constexpr FontSpec kSong9{"宋体", 9};
constexpr FontSpec kKeyFont{"宋体", 11, true};
constexpr int kPageLeft = 120;
constexpr int kPageTop = 600;

// The window's layout, the pages' controls inside their page frames. The
// tabs' captions are the pages' names in RecordPage order.
// clang-format off
constexpr ControlSpec kLayout[] = {
    {"PageTabs", ControlKind::Tabs, 120, 150, 4200, 450, kSong9, kNoColour, kNoColour, "进步|键位|今日"},
    {"RangeWeek", ControlKind::Option, 5760, 225, 1035, 300, kSong9, kNoColour, kNoColour, "近7天"},
    {"RangeMonth", ControlKind::Option, 6840, 225, 1155, 300, kSong9, kNoColour, kNoColour, "近30天"},
    {"RangeAll", ControlKind::Option, 8040, 225, 915, 300, kSong9, kNoColour, kNoColour, "全部"},

    {"ProgressPage", ControlKind::Frame, kPageLeft, kPageTop, 9180, 6720},
    {"ExerciseLabel", ControlKind::Label, 120, 150, 720, 300, kSong9, kNoColour, kNoColour, "练习：", {}, 0, "ProgressPage"},
    {"ExerciseList", ControlKind::Combo, 840, 90, 1920, 360, kSong9, kNoColour, kNoColour, {}, "图上画的是哪一项练习", 0, "ProgressPage"},
    {"ProgressNote", ControlKind::Label, 120, 540, 8940, 480, kSong9, kNoColour, kNoColour, {}, {}, WordWrap, "ProgressPage"},
    {"SpeedChart", ControlKind::Chart, 120, 1080, 8940, 2700, kSong9, kNoColour, kNoColour, {}, {}, 0, "ProgressPage"},
    {"AccuracyChart", ControlKind::Chart, 120, 3900, 8940, 2700, kSong9, kNoColour, kNoColour, {}, {}, 0, "ProgressPage"},

    {"KeysPage", ControlKind::Frame, kPageLeft, kPageTop, 9180, 6720, {}, kNoColour, kNoColour, {}, {}, Hidden},
    {"Keyboard", ControlKind::Label, 345, 240, kKeyboardPictureWidth, kKeyboardPictureHeight, {}, kNoColour, kNoColour, {}, {}, Scaled, "KeysPage"},
    {"KeysNote", ControlKind::Label, 345, 3540, 8490, 720, kSong9, kNoColour, kNoColour, {}, {}, WordWrap, "KeysPage"},
    {"LegendLabel", ControlKind::Label, 345, 4380, 1350, 330, kSong9, kNoColour, kNoColour, "按错的比例：", {}, 0, "KeysPage"},

    {"TodayPage", ControlKind::Frame, kPageLeft, kPageTop, 9180, 6720, {}, kNoColour, kNoColour, {}, {}, Hidden},
    {"TodayNote", ControlKind::Label, 240, 240, 8700, 480, kSong9, kNoColour, kNoColour, {}, {}, WordWrap, "TodayPage"},
    {"TodayTable", ControlKind::Table, 240, 840, 8700, 5640, kSong9, kNoColour, kNoColour, {}, {}, 0, "TodayPage"},

    {"RecordingSwitch", ControlKind::Check, 120, 7440, 2400, 360, kSong9, kNoColour, kNoColour, "记录我的练习", "关掉以后，练习不再记下；已有的记录保留"},
    {"ExportButton", ControlKind::Button, 6480, 7410, 1260, 420, kSong9, kNoColour, kNoColour, "导出", "把学习记录存成 CSV 文件，每张表一个文件"},
    {"ClearButton", ControlKind::Button, 7920, 7410, 1380, 420, kSong9, kNoColour, kNoColour, "清除记录", "删掉全部学习记录"},
    {"StatusLabel", ControlKind::Label, 120, 7920, 9180, 420, kSong9, kNoColour, kNoColour, {}, {}, WordWrap},
};
// clang-format on

// The legend's swatches, one per colour of the keys, after LegendLabel.
constexpr int kSwatchLeft = 1710;
constexpr int kSwatchStep = 1200;
constexpr int kSwatchWidth = 1140;

const QColor kSpeedLine(0x24, 0x6F, 0xC4);
const QColor kAccuracyLine(0x2E, 0x8B, 0x45);

} // namespace

Form7::Form7(Services &services, QWidget *parent)
    : SessionWindow(services, parent),
      session_(makeSession<RecordSession>(services.record, static_cast<RecordEffects &>(*this))) {
    setupForm(this, QStringLiteral("Form7"), 9420, 8400, kWindowColour, QStringLiteral("学习记录"));
    createControls();
    wireHandlers();
    session_.load();
    refresh();
}

void Form7::createControls() {
    const Controls c = buildControls(this, kLayout);
    PageTabs = c.get<QTabBar>("PageTabs");
    pages_ = {c.get<QFrame>("ProgressPage"), c.get<QFrame>("KeysPage"), c.get<QFrame>("TodayPage")};
    RangeWeek = c.get<QRadioButton>("RangeWeek");
    RangeMonth = c.get<QRadioButton>("RangeMonth");
    RangeAll = c.get<QRadioButton>("RangeAll");
    ExerciseLabel = c.get<QLabel>("ExerciseLabel");
    ExerciseList = c.get<QComboBox>("ExerciseList");
    ExerciseLabel->setBuddy(ExerciseList);
    ProgressNote = c.get<QLabel>("ProgressNote");
    SpeedChart = c.get<DayChart>("SpeedChart");
    SpeedChart->setLineColour(kSpeedLine);
    AccuracyChart = c.get<DayChart>("AccuracyChart");
    AccuracyChart->setLineColour(kAccuracyLine);
    Keyboard = c.get<QLabel>("Keyboard");
    // The keyboard is drawn only when its page first shows.
    onFirstShow(Keyboard, [this] {
        Keyboard->setPixmap(QPixmap::fromImage(
            readPicture(QStringLiteral(":/art/keyboard.png"), devicePixelRatioF())));
    });
    KeysNote = c.get<QLabel>("KeysNote");
    TodayNote = c.get<QLabel>("TodayNote");
    TodayTable = c.get<QTableWidget>("TodayTable");
    TodayTable->setAccessibleName(QStringLiteral("今天的练习"));
    RecordingSwitch = c.get<QCheckBox>("RecordingSwitch");
    ExportButton = c.get<QPushButton>("ExportButton");
    ClearButton = c.get<QPushButton>("ClearButton");
    StatusLabel = c.get<QLabel>("StatusLabel");

    // A label over each key's face, in the keyboard's own coordinates.
    Controls keyboard;
    keyboard.add(Keyboard);
    for (const KeyCellView &cell : session_.view().keys) {
        // Object names are Latin-1.
        const std::string name = "Key(" + (cell.key == U' ' ? "Space" : cell.caption) + ")";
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
                                                               keyboard)));
    }

    Controls page;
    page.add(pages_[static_cast<int>(RecordPage::Keys)]);
    const int top = 4380;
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
                     page);
    }
}

void Form7::wireHandlers() {
    connect(PageTabs, &QTabBar::currentChanged, this,
            [this](int index) { act([&] { session_.pageChosen(index); }); });
    connect(RangeWeek, &QRadioButton::clicked, this,
            [this] { act([&] { session_.rangeChosen(RecordRange::Week); }); });
    connect(RangeMonth, &QRadioButton::clicked, this,
            [this] { act([&] { session_.rangeChosen(RecordRange::Month); }); });
    connect(RangeAll, &QRadioButton::clicked, this,
            [this] { act([&] { session_.rangeChosen(RecordRange::Everything); }); });
    connect(ExerciseList, &QComboBox::activated, this,
            [this](int row) { act([&] { session_.exerciseChosen(row); }); });
    connect(RecordingSwitch, &QCheckBox::clicked, this,
            [this](bool on) { act([&] { session_.recordingSwitched(on); }); });
    connect(ExportButton, &QPushButton::clicked, this,
            [this] { act([&] { session_.exportClicked(); }); });
    connect(ClearButton, &QPushButton::clicked, this,
            [this] { act([&] { session_.clearClicked(); }); });
}

void Form7::render() {
    const RecordView v = session_.view();
    setCurrentTab(PageTabs, v.page);
    for (int i = 0; i < kRecordPageCount; ++i)
        setShown(pages_[static_cast<std::size_t>(i)], i == v.page);
    setShown(RangeWeek, v.rangeShown);
    setShown(RangeMonth, v.rangeShown);
    setShown(RangeAll, v.rangeShown);
    setChecked(RangeWeek, v.range == RecordRange::Week);
    setChecked(RangeMonth, v.range == RecordRange::Month);
    setChecked(RangeAll, v.range == RecordRange::Everything);
    setChecked(RecordingSwitch, v.recordingOn);
    setEnabledState(ExportButton, v.exportEnabled);
    setEnabledState(ClearButton, v.clearEnabled);
    setCaption(StatusLabel, qs(v.status));
    renderProgress(v);
    renderKeys(v);
    renderToday(v);
}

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
    for (std::size_t i = 0; i < keyCells_.size() && i < v.keys.size(); ++i) {
        QLabel *cell = keyCells_[i];
        setBackColor(cell, v.keys[i].back);
        setForeColor(cell, v.keys[i].fore);
        setToolTipText(cell, qs(v.keys[i].tip));
        setAccessibleText(cell, qs(v.keys[i].tip));
    }
}

void Form7::renderToday(const RecordView &v) {
    setCaption(TodayNote, qs(v.todayNote));
    setShown(TodayTable, v.todayTableShown);
    setTableRows(TodayTable, v.todayHeader, v.todayRows);
}

std::optional<std::string> Form7::chooseFolder(const std::string &title) {
    const QString folder = services().fileDialog.getExistingFolder(qs(title));
    if (folder.isEmpty())
        return std::nullopt;
    return folder.toStdString();
}

} // namespace wubi
