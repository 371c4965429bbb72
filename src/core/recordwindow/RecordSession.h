#pragma once

#include "base/WubiVersion.h"
#include "record/LearnerRecord.h"
#include "recordwindow/DayChart.h"
#include "session/SessionContext.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wubi {

// What the record window does for its session; tests record it.
class RecordEffects {
public:
    virtual ~RecordEffects() = default;
    // The folder dialog; nothing when the learner cancelled it.
    virtual std::optional<std::string> chooseFolder(const std::string &title) = 0;
};

// The record window's pages, in tab order. A page's figures are read the
// first time it shows, and again after a change of range or a clearing.
enum class RecordPage { Progress, Keys, Today };
inline constexpr int kRecordPageCount = 3;

// The tab's caption: "进步", "键位", "今日".
std::string_view recordPageName(RecordPage page);

// One key of the 键位 page: its face over the keyboard picture and its colour
// by error rate.
struct KeyCellView {
    char32_t key = 0;
    std::string caption;   // "Q", "空格"
    int left = 0, top = 0; // twips from the keyboard picture's corner
    int width = 0, height = 0;
    std::uint32_t back = 0; // 0x00BBGGRR
    std::uint32_t fore = 0;
    std::string tip; // its figures: the tooltip and what a screen reader says

    bool operator==(const KeyCellView &) const = default;
};

// The colours of the 键位 page, from few errors to many, and for a key never
// asked; each with its legend.
struct HeatLevel {
    double below; // error rates under this (a fraction) take this colour
    std::uint32_t back;
    std::uint32_t fore;
    std::string_view legend;
};
inline constexpr std::array<HeatLevel, 5> kHeatLevels = {{
    {0.02, 0x00C9E6C8, 0x00303030, "2%以下"},
    {0.05, 0x009CEEE6, 0x00303030, "2%–5%"},
    {0.10, 0x0082E0FF, 0x00303030, "5%–10%"},
    {0.20, 0x004DB7FF, 0x00303030, "10%–20%"},
    {2.00, 0x005053EF, 0x00FFFFFF, "20%以上"},
}};
inline constexpr std::uint32_t kUnaskedKeyBack = 0x00FAF8F7;
inline constexpr std::uint32_t kUnaskedKeyFore = 0x00A09890;

// Everything the record window shows that changes, derived from the
// session's state by RecordSession::view().
struct RecordView {
    int page = 0;       // the tab shown, a RecordPage
    std::string status; // the record itself: kept, switched off, not available
    bool recordingOn = true;
    bool exportEnabled = false;
    bool clearEnabled = false;
    bool rangeShown = true; // the range buttons, for the pages that have one
    RecordRange range = RecordRange::Month;

    // 进步
    bool chartsShown = false;
    std::string progressNote;           // what the charts show, or why there are none
    std::vector<std::string> exercises; // the list to choose from
    int exercise = -1;                  // its chosen row
    DayChartView speed;
    DayChartView accuracy;

    // 键位
    bool keysShown = false;
    std::string keysNote;
    std::vector<KeyCellView> keys;

    // 今日
    bool todayTableShown = false;
    std::string todayNote;
    std::vector<std::string> todayHeader;
    std::vector<std::vector<std::string>> todayRows;
};

// The record window as data: a page of charts of speed and accuracy per day,
// a page of the keyboard coloured by error rate, a page of today's practice;
// the range of days, the recording switch, the export and the clearing.
//
// `record` may be null (the program holds none); a record whose store could
// not be opened makes the window say that recording is not available.
class RecordSession {
public:
    RecordSession(const SessionContext &context, LearnerRecord *record, RecordEffects &effects);

    // The load step: the edition from option.txt, the switch, the store
    // opened, the first page's figures read.
    void load();

    void pageChosen(int page);           // a tab
    void rangeChosen(RecordRange range); // 近7天 / 近30天 / 全部
    void exerciseChosen(int row);        // a row of the exercise list
    void recordingSwitched(bool on);     // the switch
    // 导出: asks for a folder and writes one CSV file per table into a new
    // folder inside it, named by the day ("五笔学习记录-2025-03-14"), so no
    // earlier export is written over.
    void exportClicked();
    // 清除记录: asks first; then every page is read afresh.
    void clearClicked();

    RecordView view() const;

    RecordPage page() const { return page_; }
    bool available() const { return store_ != nullptr; }
    WubiVersion edition() const { return edition_; }

private:
    void readShownPage();
    int firstDay() const;
    std::string exportFolderName() const;

    SessionContext context_;
    LearnerRecord *record_;
    RecordEffects &effects_;

    RecordStore *store_ = nullptr; // null while not available
    WubiVersion edition_ = WubiVersion::V86;
    RecordPage page_ = RecordPage::Progress;
    RecordRange range_ = RecordRange::Month;
    std::optional<Exercise> exercise_;
    int today_ = 0;

    // The figures read, per page; none until the page shows.
    std::optional<std::vector<ProgressSeries>> progress_;
    bool anyProgress_ = false; // practice outside the range, for the empty page's words
    std::optional<std::vector<KeyFigures>> keys_;
    std::optional<TodayFigures> todayFigures_;
};

} // namespace wubi
