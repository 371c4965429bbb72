#include "recordwindow/RecordSession.h"

#include "fingering/KeyboardKeys.h"
#include "recordwindow/RecordFormat.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <tuple>

namespace wubi {

namespace {

// Inside a key's rounded outline, which the picture keeps showing around it.
constexpr int kKeyInset = 30;
// A key's error rate counts among the worst only after this many presses.
constexpr std::int64_t kWorstKeyMinimum = 5;

std::string_view rangeText(RecordRange range) {
    switch (range) {
    case RecordRange::Week:
        return "近7天";
    case RecordRange::Month:
        return "近30天";
    case RecordRange::Everything:
        break;
    }
    return "全部记录";
}

std::string percentText(double fraction) {
    return numberText(fraction * 100, 1) + "%";
}

std::string keyText(char32_t key) {
    return keyName(key) + (key == U' ' ? "" : " ") + "键";
}

const HeatLevel &heatLevel(double errorRate) {
    for (const HeatLevel &level : kHeatLevels)
        if (errorRate < level.below)
            return level;
    return kHeatLevels.back();
}

// The exercise to show first: the one with the most days in the range, so
// the fullest chart; among equals the article test, then the latest practised.
std::optional<Exercise> fullestExercise(const std::vector<ProgressSeries> &series) {
    const ProgressSeries *chosen = nullptr;
    const auto rank = [](const ProgressSeries &s) {
        return std::make_tuple(s.days.size(), s.exercise == Exercise::ArticleTest,
                               s.days.back().day);
    };
    for (const ProgressSeries &s : series)
        if (!s.days.empty() && (!chosen || rank(s) > rank(*chosen)))
            chosen = &s;
    return chosen ? std::optional<Exercise>(chosen->exercise) : std::nullopt;
}

std::string keyTip(const KeyFigures *k, char32_t key) {
    std::string tip = keyText(key) + "：";
    if (!k || k->right + k->wrong == 0)
        return tip + "还没有练过";
    tip += "练了 " + std::to_string(k->right + k->wrong) + " 次，";
    if (k->wrong == 0)
        return tip + "没有按错";
    tip += "按错 " + std::to_string(k->wrong) + " 次（" + percentText(k->errorRate()) + "）";
    if (k->mostWrong != 0)
        tip += "，常按成 " + keyName(k->mostWrong) + "（" + std::to_string(k->mostWrongTimes) +
               " 次）";
    return tip;
}

std::string speedText(std::int64_t correct, std::int64_t seconds, Exercise exercise) {
    if (seconds <= 0)
        return "—";
    return numberText(static_cast<double>(correct) * 60.0 / static_cast<double>(seconds), 0) + " " +
           std::string(speedUnit(exercise));
}

std::string accuracyText(std::int64_t correct, std::int64_t strokes) {
    if (strokes <= 0)
        return "—";
    return percentText(static_cast<double>(correct) / static_cast<double>(strokes));
}

// Pages of the article test and the fingering test, runs of the others.
std::string countText(int count, Exercise exercise) {
    const bool pages = exercise == Exercise::ArticleTest || exercise == Exercise::FingeringTest;
    return std::to_string(count) + (pages ? " 页" : " 次");
}

} // namespace

std::string_view recordPageName(RecordPage page) {
    static constexpr std::array<std::string_view, kRecordPageCount> kNames = {"进步", "键位",
                                                                              "今日"};
    return kNames[static_cast<std::size_t>(page)];
}

RecordSession::RecordSession(const SessionContext &context, LearnerRecord *record,
                             RecordEffects &effects)
    : context_(context), record_(record), effects_(effects) {}

void RecordSession::load() {
    edition_ = context_.settings.read();
    if (record_) {
        RecordStore &store = record_->store();
        if (store.recording())
            store_ = &store;
    }
    readShownPage();
}

void RecordSession::readShownPage() {
    if (!store_)
        return;
    today_ = store_->today();
    switch (page_) {
    case RecordPage::Progress:
        if (progress_)
            return;
        progress_ = store_->progress(edition_, range_);
        // Practice outside the range changes what the empty page says.
        anyProgress_ =
            !progress_->empty() || (range_ != RecordRange::Everything &&
                                    !store_->progress(edition_, RecordRange::Everything).empty());
        if (!exercise_ ||
            std::none_of(progress_->begin(), progress_->end(),
                         [&](const ProgressSeries &s) { return s.exercise == *exercise_; }))
            exercise_ = fullestExercise(*progress_);
        return;
    case RecordPage::Keys:
        if (!keys_)
            keys_ = store_->keyFigures(range_);
        return;
    case RecordPage::Today:
        if (!todayFigures_)
            todayFigures_ = store_->todayFigures();
        return;
    }
}

void RecordSession::pageChosen(int page) {
    if (page < 0 || page >= kRecordPageCount)
        return;
    page_ = static_cast<RecordPage>(page);
    readShownPage();
}

void RecordSession::rangeChosen(RecordRange range) {
    if (range == range_)
        return;
    range_ = range;
    progress_.reset();
    keys_.reset();
    readShownPage();
}

void RecordSession::exerciseChosen(int row) {
    if (progress_ && row >= 0 && row < static_cast<int>(progress_->size()))
        exercise_ = (*progress_)[static_cast<std::size_t>(row)].exercise;
}

void RecordSession::recordingSwitched(bool on) {
    if (record_)
        record_->setRecordingOn(on);
}

std::string RecordSession::exportFolderName() const {
    return "五笔学习记录-" + dayText(today_);
}

void RecordSession::exportClicked() {
    if (!store_)
        return;
    const auto chosen = effects_.chooseFolder("选择存放学习记录的文件夹");
    if (!chosen || chosen->empty())
        return;
    today_ = store_->today();
    // A folder of its own, never an earlier export's.
    std::string folder;
    for (int n = 1; n < 100; ++n) {
        folder = *chosen + (chosen->back() == '/' ? "" : "/") + exportFolderName() +
                 (n > 1 ? "-" + std::to_string(n) : "");
        std::error_code ec;
        if (!std::filesystem::exists(folder, ec) && !ec)
            break;
    }
    if (store_->exportCsv(folder))
        context_.messages.showMessage("学习记录已导出到“" + folder + "”，每张表一个 CSV 文件。");
}

void RecordSession::clearClicked() {
    if (!store_)
        return;
    if (!context_.messages.ask(
            "清除全部学习记录吗？各项练习的成绩、错字和键位记录都会删掉，不能恢复。", "清除",
            "取消"))
        return;
    store_->clear();
    progress_.reset();
    keys_.reset();
    todayFigures_.reset();
    readShownPage();
}

int RecordSession::firstDay() const {
    if (const auto first = rangeFirstDay(range_, today_))
        return *first;
    // Everything: from the first day practised, a week at the least.
    int first = today_ - 6;
    if (progress_)
        for (const ProgressSeries &s : *progress_)
            if (!s.days.empty())
                first = std::min(first, s.days.front().day);
    return first;
}

RecordView RecordSession::view() const {
    RecordView v;
    v.page = static_cast<int>(page_);
    v.recordingOn = record_ ? record_->recordingOn() : false;
    v.exportEnabled = v.clearEnabled = store_ != nullptr;
    v.rangeShown = page_ == RecordPage::Progress || page_ == RecordPage::Keys;
    v.range = range_;
    const std::string unavailable = "学习记录现在不可用，没有可以显示的记录。";
    if (!store_)
        v.status = "学习记录现在不可用：记录文件打不开。练习照常进行，这次不作记录。";
    else if (!v.recordingOn)
        v.status = "记录已关闭：以后的练习不再记下，已有的记录都还在。";
    else
        v.status = "每次练习的成绩都记在这台电脑上，只供你自己查看。";

    // 进步
    const ProgressSeries *shown = nullptr;
    if (progress_)
        for (const ProgressSeries &s : *progress_) {
            v.exercises.emplace_back(exerciseName(s.exercise));
            if (exercise_ && s.exercise == *exercise_) {
                shown = &s;
                v.exercise = static_cast<int>(v.exercises.size()) - 1;
            }
        }
    v.chartsShown = shown != nullptr;
    if (!store_) {
        v.progressNote = unavailable;
    } else if (shown) {
        const std::string subject =
            std::string(exerciseName(shown->exercise)) + std::string(rangeText(range_));
        v.speed = dayChart(*shown, ChartMeasure::Speed, firstDay(), today_, subject);
        v.accuracy = dayChart(*shown, ChartMeasure::Accuracy, firstDay(), today_, subject);
        v.progressNote = std::string(exerciseName(shown->exercise));
        if (dependsOnEdition(shown->exercise))
            v.progressNote += edition_ == WubiVersion::V98 ? "（98版）" : "（86版）";
        v.progressNote += "，" + std::string(rangeText(range_)) + "练了 " +
                          std::to_string(shown->days.size()) +
                          " 天。空着的日子没有练习，★ 是最好的一天。";
    } else if (anyProgress_) {
        v.progressNote = std::string(rangeText(range_)) + "没有练习。选“全部”可以看到以前的记录。";
    } else {
        v.progressNote = "还没有练习记录。练完一课或者测完一页以后，"
                         "这里会按天画出你的速度和正确率。";
    }

    // 键位
    v.keysShown = true;
    std::vector<const KeyFigures *> worst;
    for (const KeyFace &face : keyboardKeyFaces()) {
        const KeyFigures *k = nullptr;
        if (keys_)
            for (const KeyFigures &f : *keys_)
                if (f.key == face.key)
                    k = &f;
        const bool asked = k && k->right + k->wrong > 0;
        const HeatLevel &level = heatLevel(asked ? k->errorRate() : 0);
        v.keys.push_back({face.key, face.key == U' ' ? "空格" : keyName(face.key),
                          face.left + kKeyInset, face.top + kKeyInset, face.width - 2 * kKeyInset,
                          face.height - 2 * kKeyInset, asked ? level.back : kUnaskedKeyBack,
                          asked ? level.fore : kUnaskedKeyFore, keyTip(k, face.key)});
        if (asked && k->wrong > 0 && k->right + k->wrong >= kWorstKeyMinimum)
            worst.push_back(k);
    }
    if (!store_) {
        v.keysNote = unavailable;
    } else if (worst.empty() && (!keys_ || keys_->empty())) {
        v.keysNote = std::string(range_ == RecordRange::Everything ? "" : rangeText(range_)) +
                     "还没有键位记录。做字母、口诀、字根练习，或者指法练习、指法测试以后，"
                     "这里会用颜色标出每个键按错的多少。";
    } else {
        std::stable_sort(worst.begin(), worst.end(), [](const KeyFigures *a, const KeyFigures *b) {
            return a->errorRate() > b->errorRate();
        });
        v.keysNote = "颜色越红，这个键按错得越多；把鼠标停在键上可以看到次数。";
        if (worst.empty()) {
            v.keysNote += "没有按错过的键。";
        } else {
            v.keysNote += "最常按错：";
            for (std::size_t i = 0; i < worst.size() && i < 3; ++i)
                v.keysNote += (i ? "、" : "") + keyText(worst[i]->key) + " " +
                              percentText(worst[i]->errorRate());
            v.keysNote += "。";
        }
    }

    // 今日
    v.todayHeader = {"练习", "次数", "用时", "击键", "正确率", "速度"};
    if (!store_) {
        v.todayNote = unavailable;
    } else if (!todayFigures_ || todayFigures_->exercises.empty()) {
        v.todayNote = "今天还没有练习。练完一课或者测完一页，这里就会列出来。";
    } else {
        const TodayFigures &t = *todayFigures_;
        v.todayTableShown = true;
        std::int64_t correct = 0;
        for (const ExerciseToday &e : t.exercises) {
            correct += e.correct;
            v.todayRows.push_back({std::string(exerciseName(e.exercise)),
                                   countText(e.runs, e.exercise), durationText(e.seconds),
                                   std::to_string(e.strokes), accuracyText(e.correct, e.strokes),
                                   speedText(e.correct, e.seconds, e.exercise)});
        }
        v.todayRows.push_back({"合计", "", durationText(t.seconds), std::to_string(t.strokes),
                               accuracyText(correct, t.strokes), ""});
        v.todayNote = "今天练了" + durationText(t.seconds) + "，击键 " + std::to_string(t.strokes) +
                      " 次，做了 " + std::to_string(t.exercises.size()) + " 项练习。";
    }
    return v;
}

} // namespace wubi
