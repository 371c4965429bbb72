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

class DayChart;
class DisplayLine;
class InputBox;

// The record window: the learner's progress per day as charts, the keyboard
// coloured by the keys' error rates, today's practice, and the record's
// switch, export and clearing. The logic lives in RecordSession; this class
// binds the controls to it and renders its view. Each page is a frame of
// its own under the tabs, so a page is added as a tab, a frame and its render.
class Form7 : public SessionWindow, private RecordEffects {
    Q_OBJECT
public:
    explicit Form7(Services &services, QWidget *parent = nullptr);
    // The fonts this window shows, resolved before its first opening.
    static void prepareFonts();

    const RecordSession &session() const { return session_; }

private:
    void createControls();
    void wireHandlers();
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

    QTabBar *PageTabs; // 进步 | 键位 | 今日 | 错字本 | 复习 | 查码
    std::array<QWidget *, kRecordPageCount> pages_{}; // one frame per tab
    QRadioButton *RangeWeek;                          // 近7天
    QRadioButton *RangeMonth;                         // 近30天
    QRadioButton *RangeAll;                           // 全部
    QLabel *ExerciseLabel;                            // 练习：
    QComboBox *ExerciseList;                          // the exercise the charts show
    QLabel *ProgressNote;                             // what the charts show, or why none
    DayChart *SpeedChart;                             // speed per day
    DayChart *AccuracyChart;                          // accuracy per day
    QLabel *Keyboard;                                 // the fingering windows' keyboard picture
    std::vector<QLabel *> keyCells_;        // a label over each key, coloured by error rate
    QLabel *KeysNote;                       // the worst keys, or why there are none
    QLabel *TodayNote;                      // today's time and keystrokes
    QTableWidget *TodayTable;               // today's exercises
    QLabel *BookDue;                        // how many are due today
    QPushButton *RemoveButton;              // 移出错字本
    QLabel *BookNote;                       // how to read the book, or that it is empty
    QTableWidget *BookTable;                // the missed characters
    QLabel *ReviewNote;                     // how many are left, or why there is nothing to review
    std::array<QLabel *, 6> reviewPanel_{}; // keystrokes ... seconds, as the practice panel
    std::vector<QLabel *> reviewCaptions_;  // the panel's captions and units
    DisplayLine *ReviewTarget;              // the character asked
    InputBox *ReviewInput;                  // typed through the input method
    QLabel *LookupLabel;                    // 查码：
    QLineEdit *LookupBox;                   // the text looked up
    QLabel *LookupNote;                     // how to use it, or what was copied
    QTableWidget *LookupTable;              // both editions' codes
    QCheckBox *RecordingSwitch;             // 记录我的练习
    QPushButton *ExportButton;              // 导出
    QPushButton *ClearButton;               // 清除记录
    QLabel *StatusLabel;                    // the record kept, off or not available
};

} // namespace wubi
