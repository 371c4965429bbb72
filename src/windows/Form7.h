// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "recordwindow/RecordSession.h"
#include "ui/controls/SessionWindow.h"

#include <array>
#include <vector>

class QCheckBox;
class QLineEdit;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabBar;
class QTableWidget;

namespace wubi {

class Controls;
class DayChart;
class DisplayLine;
class InputBox;

// The record window: the learner's progress per day as charts, the keyboard
// coloured by the keys' error rates, today's practice, and the record's
// switch, export and clearing. The logic lives in RecordSession; this class
// binds the controls to it and renders its view. Each page is a frame of
// its own under the tabs, filled when it first shows, so a page is added as
// a tab, a frame, its layout, its bind and its render.
class Form7 : public SessionWindow, private RecordEffects {
    Q_OBJECT
public:
    explicit Form7(Services &services, QWidget *parent = nullptr);
    // The fonts this window shows, resolved before its first opening.
    static void prepareFonts();

    const RecordSession &session() const { return session_; }

private:
    void createControls();
    void buildPage(RecordPage page);
    void bindProgressPage(const Controls &c);
    void bindKeysPage(const Controls &c);
    void bindTodayPage(const Controls &c);
    void bindBookPage(const Controls &c);
    void bindReviewPage(const Controls &c);
    void bindLookupPage(const Controls &c);
    void render() override;
    void renderProgress(const RecordView &v);
    void renderKeys(const RecordView &v);
    void renderToday(const RecordView &v);
    void renderBook(const RecordView &v);
    void renderReview(const RecordView &v);
    void renderLookup(const RecordView &v);

    // RecordEffects
    std::optional<std::string> chooseFolder(const std::string &title) override;
    void focusReviewInput() override;
    void copyText(const std::string &text) override;

    RecordSession &session_;

    QTabBar *PageTabs = nullptr; // 进步 | 键位 | 今日 | 错字本 | 复习 | 查码
    std::array<QWidget *, kRecordPageCount> pages_{}; // one frame per tab
    std::array<bool, kRecordPageCount> built_{};      // its controls made
    QRadioButton *RangeWeek = nullptr;                // 近7天
    QRadioButton *RangeMonth = nullptr;               // 近30天
    QRadioButton *RangeAll = nullptr;                 // 全部
    QLabel *ExerciseLabel = nullptr;                  // 练习：
    QComboBox *ExerciseList = nullptr;                // the exercise the charts show
    QLabel *ProgressNote = nullptr;                   // what the charts show, or why none
    DayChart *SpeedChart = nullptr;                   // speed per day
    DayChart *AccuracyChart = nullptr;                // accuracy per day
    QLabel *Keyboard = nullptr;                       // the fingering windows' keyboard picture
    std::vector<QLabel *> keyCells_;        // a label over each key, coloured by error rate
    QLabel *KeysNote = nullptr;             // the worst keys, or why there are none
    QLabel *TodayNote = nullptr;            // today's time and keystrokes
    QTableWidget *TodayTable = nullptr;     // today's exercises
    QLabel *BookDue = nullptr;              // how many are due today
    QPushButton *RemoveButton = nullptr;    // 移出错字本
    QLabel *BookNote = nullptr;             // how to read the book, or that it is empty
    QTableWidget *BookTable = nullptr;      // the missed characters
    QLabel *ReviewNote = nullptr;           // how many are left, or why there is nothing to review
    std::array<QLabel *, 6> reviewPanel_{}; // keystrokes ... seconds, as the practice panel
    std::vector<QLabel *> reviewCaptions_;  // the panel's captions and units
    DisplayLine *ReviewTarget = nullptr;    // the character asked
    InputBox *ReviewInput = nullptr;        // typed through the input method
    QLabel *LookupLabel = nullptr;          // 查码：
    QLineEdit *LookupBox = nullptr;         // the text looked up
    QLabel *LookupNote = nullptr;           // how to use it, or what was copied
    QTableWidget *LookupTable = nullptr;    // both editions' codes
    QCheckBox *RecordingSwitch = nullptr;   // 记录我的练习
    QPushButton *ExportButton = nullptr;    // 导出
    QPushButton *ClearButton = nullptr;     // 清除记录
    QLabel *StatusLabel = nullptr;          // the record kept, off or not available
};

} // namespace wubi
