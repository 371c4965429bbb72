// SPDX-License-Identifier: GPL-3.0-or-later
#include "recordwindow/RecordSession.h"

#include "fingering/KeyboardKeys.h"
#include "recordwindow/RecordFormat.h"
#include "text/Utf8.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <tuple>
#include <unordered_map>

namespace wubi {

namespace {

// Inside a key's rounded outline, which the picture keeps showing around it.
constexpr int kKeyInset = 30;
// The book's entries the table lists, at most: a year's misses run to
// thousands, more than a learner reads and more than a table fills quickly.
constexpr std::size_t kBookRowsShown = 300;
// The characters sharing a code that the lookup lists, at most.
constexpr std::size_t kSharingShown = 6;
// A key's error rate counts among the worst only after this many presses.
constexpr std::int64_t kWorstKeyMinimum = 5;

// Everything, and any value not listed, falls out of the switch to the whole-record text.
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

// Takes a fraction, not a percentage. 0.9654 gives 96.54, which rounds to "96.5%".
std::string percentText(double fraction) {
    return numberText(fraction * 100, 1) + "%";
}

// The space key's name is joined to 键 with no gap; every other key gets a space before 键.
std::string keyText(char32_t key) {
    return keyName(key) + (key == U' ' ? "" : " ") + "键";
}

// Levels are scanned in their listed order and the first bound above the rate wins, so kHeatLevels
// must rise by `below`. Rates past the last bound take the last level.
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
    // Tuples compare element by element: more days first, then the article test (true ranks above
    // false), then the later last day. rank reads days.back(), so it runs only after the emptiness
    // test.
    const auto rank = [](const ProgressSeries &s) {
        return std::make_tuple(s.days.size(), s.exercise == Exercise::ArticleTest,
                               s.days.back().day);
    };
    // The comparison is strict, so on a full tie the series met first is kept.
    for (const ProgressSeries &s : series)
        if (!s.days.empty() && (!chosen || rank(s) > rank(*chosen)))
            chosen = &s;
    // Empty when no series has any day.
    return chosen ? std::optional<Exercise>(chosen->exercise) : std::nullopt;
}

// A null `k` and a key with no presses read the same. For 18 right and 2 wrong, the tip reads "练了
// 20 次，按错 2 次（…）" followed by the most-mistaken key if one is recorded.
std::string keyTip(const KeyFigures *k, char32_t key) {
    std::string tip = keyText(key) + "：";
    if (!k || k->right + k->wrong == 0)
        return tip + "还没有练过";
    tip += "练了 " + std::to_string(k->right + k->wrong) + " 次，";
    if (k->wrong == 0)
        return tip + "没有按错";
    tip += "按错 " + std::to_string(k->wrong) + " 次（" + percentText(k->errorRate()) + "）";
    // A mostWrong of 0 means no mistaken key is recorded, so that part is left out.
    if (k->mostWrong != 0)
        tip += "，常按成 " + keyName(k->mostWrong) + "（" + std::to_string(k->mostWrongTimes) +
               " 次）";
    return tip;
}

// Correct units per minute: 260 correct in 300 seconds gives 52. Zero or negative time shows a
// dash instead of dividing.
std::string speedText(std::int64_t correct, std::int64_t seconds, Exercise exercise) {
    if (seconds <= 0)
        return "—";
    return numberText(static_cast<double>(correct) * 60.0 / static_cast<double>(seconds), 0) + " " +
           std::string(speedUnit(exercise));
}

// Correct over strokes as a percentage: 193 of 200 gives "96.5%". No strokes gives a dash.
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

// The array is indexed by the enum's value, so its names must stay in RecordPage's declared order.
std::string_view recordPageName(RecordPage page) {
    static constexpr std::array<std::string_view, kRecordPageCount> kNames = {
        "进步", "键位", "今日", "错字本", "复习", "查码"};
    return kNames[static_cast<std::size_t>(page)];
}

// The round gets a callback that finds a target's code in the edition current at call time. It
// returns nullopt when the lookup finds no code, so the round can tell "no code" apart.
RecordSession::RecordSession(const SessionContext &context, LearnerRecord *record,
                             RecordEffects &effects)
    : context_(context), record_(record), effects_(effects),
      inputMethods_(context.ime, context.messages),
      round_(context.random, context.files, [this](const std::string &target) {
          const std::string code = lookup().bookCodes(edition_, target).code;
          return code.empty() ? std::nullopt : std::optional<std::string>(code);
      }) {
    // The timer runs only while a review round is going; startReview and endReview set its
    // interval.
    context_.timer.onTimeout = [this] { stopwatchTick(); };
}

// Also runs on destruction, so a round still going is saved and its timer stopped. endReview does
// nothing when no round has started, so calling it after closed() is harmless.
RecordSession::~RecordSession() {
    endReview();
}

void RecordSession::closed() {
    endReview();
}

// store_ stays null unless the learner record exists and its store is recording. Every page and
// action then shows or does the unavailable case.
void RecordSession::load() {
    edition_ = context_.settings.read();
    if (record_) {
        RecordStore &store = record_->store();
        if (store.recording())
            store_ = &store;
    }
    readShownPage();
}

// Leaving the review page ends its round first, even with no store. Only the shown page's data is
// read.
void RecordSession::readShownPage() {
    if (page_ != RecordPage::Review)
        endReview();
    if (!store_)
        return;
    // Refreshed on each read, so a window left open past midnight moves on to the new day.
    today_ = store_->today();
    switch (page_) {
    case RecordPage::Book:
        readBook();
        return;
    case RecordPage::Review:
        startReview();
        return;
    case RecordPage::Lookup:
        return;
    case RecordPage::Progress:
        // Progress, key and today figures are cached until rangeChosen or clearClicked drops them.
        // The book is re-read on every visit.
        if (progress_)
            return;
        progress_ = store_->progress(edition_, range_);
        // Practice outside the range changes what the empty page says.
        anyProgress_ =
            !progress_->empty() || (range_ != RecordRange::Everything &&
                                    !store_->progress(edition_, RecordRange::Everything).empty());
        // Keeps the learner's chosen exercise while it still has a series in this range. Otherwise
        // it falls back to the fullest one, which may be none.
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

// Repeating the shown page or giving an out-of-range page does nothing. Both notices describe an
// action on the page being left, so they are cleared.
void RecordSession::pageChosen(int page) {
    if (page < 0 || page >= kRecordPageCount || page == static_cast<int>(page_))
        return;
    page_ = static_cast<RecordPage>(page);
    bookNotice_.clear();
    lookupNotice_.clear();
    readShownPage();
}

void RecordSession::rangeChosen(RecordRange range) {
    if (range == range_)
        return;
    range_ = range;
    // Only the figures that depend on the range are dropped; today's figures stay.
    progress_.reset();
    keys_.reset();
    readShownPage();
}

// `row` counts in progress_ order, which is the order view() lists v.exercises in.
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
    // Tries the plain name, then "-2" up to "-99", and stops at the first path that does not exist
    // and raised no error. If none qualifies, the last name tried is used.
    for (int n = 1; n < 100; ++n) {
        folder = *chosen + (chosen->back() == '/' ? "" : "/") + exportFolderName() +
                 (n > 1 ? "-" + std::to_string(n) : "");
        std::error_code ec;
        if (!std::filesystem::exists(folder, ec) && !ec)
            break;
    }
    // Only success is announced here.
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
    // After clearing, every cached figure is dropped and the shown page is read again. On the book
    // page, that rebuilds an empty book.
    store_->clear();
    progress_.reset();
    keys_.reset();
    todayFigures_.reset();
    readShownPage();
}

// Built once, on first use, from the folder holding the current edition's table file. Later calls
// pass the edition explicitly.
CodeLookup &RecordSession::lookup() {
    if (!lookup_)
        lookup_ = std::make_unique<CodeLookup>(
            std::filesystem::path(context_.files.pathOf(CodeLookup::tableFile(edition_)))
                .parent_path()
                .string());
    return *lookup_;
}

// Returns 0 when there is no learner record, whose clock would otherwise give the time.
std::int64_t RecordSession::nowMs() const {
    if (!record_)
        return 0;
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               record_->clock().now().time_since_epoch())
        .count();
}

// Rebuilds book_ from the store. Each row takes its review state from the plan through an index
// keyed by text, and rows without a matching item keep a default state. Codes found earlier are
// lost here, and sortBook looks them up again.
void RecordSession::readBook() {
    const auto [rows, items] = store_->bookWithAnswers(edition_);
    const ReviewPlan plan = planReview(items, today_);
    due_ = plan.due.size();
    dueTexts_.clear();
    for (std::size_t i : plan.due)
        dueTexts_.push_back(items[i].text);
    nextDueDay_ = 0;
    book_.clear();
    book_.reserve(rows.size());
    // The string_view keys point into `items`, which outlives the map inside this function.
    std::unordered_map<std::string_view, std::size_t> itemOf;
    for (std::size_t i = 0; i < items.size(); ++i)
        itemOf.emplace(items[i].text, i);
    for (const MissedRow &row : rows) {
        BookEntry entry{row, std::nullopt, {}};
        if (const auto found = itemOf.find(row.text); found != itemOf.end())
            entry.state = plan.states[found->second];
        // nextDueDay_ becomes the earliest future due day among entries still in the book; 0 means
        // there is none.
        if (entry.state.standing == BookStanding::InBook && entry.state.dueDay > today_ &&
            (nextDueDay_ == 0 || entry.state.dueDay < nextDueDay_))
            nextDueDay_ = entry.state.dueDay;
        book_.push_back(std::move(entry));
    }
    sortBook();
}

void RecordSession::sortBook() {
    // A year's book runs to thousands of entries; the codes of those listed
    // are enough unless they decide the order.
    if (bookSort_ == BookColumn::Code || bookSort_ == BookColumn::Radicals)
        lookUpBookCodes(book_.size());
    const auto less = [this](const BookEntry &a, const BookEntry &b) {
        switch (bookSort_) {
        case BookColumn::Times:
            return a.row.timesMissed < b.row.timesMissed;
        case BookColumn::LastSeen:
            return a.row.lastSeen < b.row.lastSeen;
        case BookColumn::Due:
            return a.state.dueDay < b.state.dueDay;
        case BookColumn::Code:
            return a.codes->code < b.codes->code;
        case BookColumn::TypedInstead:
            return a.row.typedInstead < b.row.typedInstead;
        case BookColumn::Radicals:
            return a.codes->radicals < b.codes->radicals;
        default: // UTF-8 bytes sort as code points do
            return a.row.text < b.row.text;
        }
    };
    // Stable, so equals keep the book's own order (most missed first), which
    // is often the order asked for already.
    const auto before = [&](const BookEntry &a, const BookEntry &b) {
        return bookDescending_ ? less(b, a) : less(a, b);
    };
    // The sort is skipped when the book is already in the asked order, which readBook's order
    // often is.
    if (!std::is_sorted(book_.begin(), book_.end(), before))
        std::stable_sort(book_.begin(), book_.end(), before);
    // The listed rows always get their codes, whichever column sorts.
    lookUpBookCodes(std::min(book_.size(), kBookRowsShown));
}

// Only missing codes are looked up, so repeated calls cost just the new entries.
void RecordSession::lookUpBookCodes(std::size_t entries) {
    for (std::size_t i = 0; i < entries; ++i)
        if (!book_[i].codes)
            book_[i].codes = lookup().bookCodes(edition_, book_[i].row.text);
}

void RecordSession::bookColumnClicked(int column) {
    if (column < 0 || column >= kBookColumnCount)
        return;
    const auto chosen = static_cast<BookColumn>(column);
    if (chosen == bookSort_) {
        // Clicking the sorted column again flips its direction.
        bookDescending_ = !bookDescending_;
    } else {
        bookSort_ = chosen;
        // Counts and days read best largest first, texts in order.
        bookDescending_ = chosen == BookColumn::Times || chosen == BookColumn::LastSeen;
    }
    // readBook rebuilds book_ and sorts it by the new choice.
    if (store_)
        readBook();
}

void RecordSession::removeClicked(int row) {
    if (!store_ || row < 0 || row >= static_cast<int>(book_.size()))
        return;
    // Copied, not referenced, because readBook below rebuilds book_ and the entry would be gone.
    const std::string text = book_[static_cast<std::size_t>(row)].row.text;
    if (!store_->removeFromBook(edition_, text))
        return;
    readBook();
    bookNotice_ = "“" + text + "”已移出错字本；以后再打错，它会重新记进来。";
}

// readBook refreshes the due list first, so the round drills what is due right now. roundSize_ is
// kept so the notes can tell "nothing due" from "all done".
void RecordSession::startReview() {
    readBook();
    roundSize_ = dueTexts_.size();
    round_.start(dueTexts_, edition_, nowMs());
    // With nothing due the round ends at once, so no timer runs and the input method is not
    // switched.
    if (round_.finished())
        return;
    if (!inputMethodsBuilt_) {
        inputMethods_.Build();
        inputMethodsBuilt_ = true;
    }
    context_.timer.setInterval(Stopwatch::kIntervalMs);
    effects_.focusReviewInput();
    // Last, so a not-installed message finds the drill already shown.
    inputMethods_.SwitchToWubi(edition_);
}

// The run is saved only while recording is on. store_ is set only from record_, so record_ is
// non-null wherever store_ is.
void RecordSession::endReview() {
    if (!round_.started())
        return;
    context_.timer.setInterval(0);
    if (const auto run = round_.run(); run && store_ && record_->recordingOn())
        store_->runEnded(*run);
    round_.stop();
}

void RecordSession::reviewInputChanged(const std::string &text) {
    const bool recording = store_ && record_->recordingOn();
    // The store is handed over only while recording is on. The timer stops the moment the last
    // item is done, so the stopwatch shows the finishing time.
    round_.inputChanged(text, nowMs(), recording ? store_ : nullptr);
    if (round_.finished())
        context_.timer.setInterval(0);
}

void RecordSession::reviewKeyDown(int keyCode) {
    round_.keyDown(keyCode);
}

void RecordSession::reviewInputClicked() {
    // A click counts as an empty input change.
    reviewInputChanged({});
}

void RecordSession::stopwatchTick() {
    // Ticks are ignored on any other page or after the round has finished.
    if (page_ == RecordPage::Review && !round_.finished())
        round_.tick();
}

// Rebuilds the whole table on each change. A note is added for each edition whose table cannot be
// read, and the notes are joined with "；".
void RecordSession::lookupChanged(const std::string &text) {
    lookupText_ = text;
    lookupNotice_.clear();
    lookupRows_.clear();
    const LineLookup line = lookup().lookUp(text);
    lookupCut_ = line.cut;
    lookupMissing_.clear();
    for (WubiVersion e : {WubiVersion::V86, WubiVersion::V98})
        if (!lookup().available(e))
            lookupMissing_ += std::string(lookupMissing_.empty() ? "" : "；") + "读不到编码表 " +
                              std::string(CodeLookup::tableFile(e)) + "，" +
                              (e == WubiVersion::V86 ? "86" : "98") + "版的编码查不到";
    const auto shortCodes = [](const std::vector<KeyedCode> &codes) {
        std::string joined;
        for (const KeyedCode &c : codes)
            joined += (joined.empty() ? "" : " ") + c.keys;
        return joined;
    };
    // The common characters only: the rare ones of the extension blocks are
    // few a learner meets, and many desktops have no font to draw them.
    const auto sharing = [](const KeyedCode &code, char32_t self) {
        std::u32string others;
        for (char32_t c : code.candidates)
            if (c != self && c >= 0x4E00 && c <= 0x9FFF && others.size() < kSharingShown)
                others += c;
        return utf8::encode(others);
    };
    // Equal lists are shown once. Otherwise each side is labelled, for example "86版 X；98版 Y", and
    // an empty side is left out.
    const auto shared = [&](const std::string &in86, const std::string &in98) {
        if (in86 == in98)
            return in86;
        if (in98.empty())
            return "86版 " + in86;
        if (in86.empty())
            return "98版 " + in98;
        return "86版 " + in86 + "；98版 " + in98;
    };
    // The phrases first: a pasted phrase is looked up for its own code.
    for (const PhraseLookup &p : line.phrases) {
        // Cells run: text, 86 full code, 86 short codes, 98 full code, 98 short codes, characters
        // sharing the code. copies parallels cells with what a click copies, and an empty copy
        // makes the cell inert.
        LookupRow row;
        std::u32string chars;
        for (std::size_t i = p.first; i < p.first + p.length; ++i)
            chars += line.characters[i].character;
        row.cells[0] = utf8::encode(chars);
        row.cells[1] = p.v86 ? p.v86->keys : "（没有）";
        row.cells[3] = p.v98 ? p.v98->keys : "（没有）";
        if (p.v86)
            row.copies[1] = p.v86->keys;
        if (p.v98)
            row.copies[3] = p.v98->keys;
        // A phrase has no short codes, so both short columns read 词组 and copy nothing.
        row.cells[2] = row.cells[4] = "词组";
        row.cells[5] = shared(p.v86 ? sharing(*p.v86, 0) : "", p.v98 ? sharing(*p.v98, 0) : "");
        lookupRows_.push_back(std::move(row));
    }
    for (const CharacterLookup &c : line.characters) {
        // Non-Han characters in the text get no row.
        if (!c.han)
            continue;
        LookupRow row;
        row.cells[0] = utf8::encode(c.character);
        std::string others86, others98;
        if (c.v86) {
            row.cells[1] = row.copies[1] = c.v86->full.keys;
            row.cells[2] = shortCodes(c.v86->shortCodes);
            // Only the first short code is copied; the cell shows all of them.
            if (!c.v86->shortCodes.empty())
                row.copies[2] = c.v86->shortCodes.front().keys;
            others86 = sharing(c.v86->full, c.character);
        }
        if (c.v98) {
            row.cells[3] = row.copies[3] = c.v98->full.keys;
            row.cells[4] = shortCodes(c.v98->shortCodes);
            if (!c.v98->shortCodes.empty())
                row.copies[4] = c.v98->shortCodes.front().keys;
            others98 = sharing(c.v98->full, c.character);
        }
        if (!c.v86)
            row.cells[1] = "（没有）";
        if (!c.v98)
            row.cells[3] = "（没有）";
        row.cells[5] = shared(others86, others98);
        lookupRows_.push_back(std::move(row));
    }
}

// Out-of-range cells and cells with nothing to copy do nothing.
void RecordSession::lookupCellClicked(int row, int column) {
    if (row < 0 || row >= static_cast<int>(lookupRows_.size()) || column < 0 ||
        column >= kLookupColumnCount)
        return;
    const std::string &code =
        lookupRows_[static_cast<std::size_t>(row)].copies[static_cast<std::size_t>(column)];
    if (code.empty())
        return;
    effects_.copyText(code);
    lookupNotice_ = "已复制“" + code + "”，可以粘贴到别处。";
}

// Limited ranges come from rangeFirstDay. Everything starts at the earliest practised day across
// all series, but no later than six days before today, so the chart always spans at least seven
// days.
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

// Builds the whole screen from the session's state on every call and changes nothing.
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
    // If exercise_ is not among the listed series, shown stays null and the charts are hidden.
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
    // Each face's figures are found by a linear scan; the last match wins.
    for (const KeyFace &face : keyboardKeyFaces()) {
        const KeyFigures *k = nullptr;
        if (keys_)
            for (const KeyFigures &f : *keys_)
                if (f.key == face.key)
                    k = &f;
        const bool asked = k && k->right + k->wrong > 0;
        // Keys never pressed take fixed unasked colours; the level computed for them goes unused.
        const HeatLevel &level = heatLevel(asked ? k->errorRate() : 0);
        // The coloured area sits 30 units inside the key's outline on every side, so the width and
        // height lose 60.
        v.keys.push_back({face.key, face.key == U' ' ? "空格" : keyName(face.key),
                          face.left + kKeyInset, face.top + kKeyInset, face.width - 2 * kKeyInset,
                          face.height - 2 * kKeyInset, asked ? level.back : kUnaskedKeyBack,
                          asked ? level.fore : kUnaskedKeyFore, keyTip(k, face.key)});
        // A key counts among the worst only with at least one miss and at least five presses, so
        // one miss in two presses does not top the list.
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
        // Stable, so keys with equal rates keep keyboard order; the note names the first three.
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
        // Correct counts are summed for the total's accuracy, while the total time and strokes
        // come from the day's own totals.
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
    // 错字本 and 复习
    if (store_ && !book_.empty())
        v.dueLine = due_ > 0 ? "今天要复习 " + std::to_string(due_) + " 个字词。"
                             : "今天没有要复习的字词。";
    v.bookHeader = {"字词", "编码", "简码", "拆分", "错的次数", "打成了", "最近一次", "下次复习"};
    v.bookSortColumn = static_cast<int>(bookSort_);
    v.bookSortDescending = bookDescending_;
    if (!store_) {
        v.bookNote = unavailable;
    } else if (book_.empty()) {
        v.bookNote = "错字本是空的。练习和测试里打错的字词会记在这里，"
                     "以后可以在“复习”里专门练它们。";
    } else {
        v.bookTableShown = true;
        v.bookNote = bookNotice_.empty() ? "在五笔练习和五笔测试里打错的字词，错得多的在前。"
                                           "点表头可以换一种排法。"
                                         : bookNotice_;
        // Replaces the default note only when no removal notice is waiting.
        if (book_.size() > kBookRowsShown && bookNotice_.empty())
            v.bookNote = "错字本里有 " + std::to_string(book_.size()) +
                         " 个字词，这里列出排在前面的 " + std::to_string(kBookRowsShown) +
                         " 个。点表头可以换一种排法。";
        // Shared empty codes, so an entry without codes shows dashes and blanks.
        static const BookCodes kNotLookedUp;
        for (const BookEntry &e : book_) {
            if (v.bookRows.size() == kBookRowsShown)
                break;
            const BookCodes &codes = e.codes ? *e.codes : kNotLookedUp;
            v.bookRadicalsShown = v.bookRadicalsShown || !codes.radicals.empty();
            std::string shortCodes;
            for (const std::string &c : codes.shortCodes)
                shortCodes += (shortCodes.empty() ? "" : " ") + c;
            // lastSeen holds seconds since the epoch; the record's clock turns it into a local
            // day.
            const int seen = localDay(record_->clock(),
                                      WallClock::time_point(std::chrono::seconds(e.row.lastSeen)));
            std::string due = "—";
            // An overdue entry also reads 今天, since it is due now.
            if (e.state.standing == BookStanding::InBook)
                due = e.state.dueDay <= today_ ? "今天" : monthDayText(e.state.dueDay);
            v.bookRows.push_back({e.row.text, codes.code.empty() ? "—" : codes.code, shortCodes,
                                  std::string(codes.radicals), std::to_string(e.row.timesMissed),
                                  e.row.typedInstead.empty() ? "—" : e.row.typedInstead,
                                  monthDayText(seen), due});
        }
    }

    const ReviewRound &r = round_;
    v.drillShown = store_ && r.started() && !r.finished();
    if (!store_) {
        v.reviewNote = unavailable;
    } else if (book_.empty()) {
        v.reviewNote = "错字本是空的，没有要复习的字。打错过的字词会在这里请你再打一遍。";
    } else if (roundSize_ == 0) {
        v.reviewNote = "今天没有要复习的字词，休息一下吧。";
        if (nextDueDay_ != 0)
            v.reviewNote += "下次复习在" + monthDayText(nextDueDay_) + "。";
    } else if (r.finished()) {
        v.reviewNote = "今天要复习的 " + std::to_string(roundSize_) +
                       " 个字词都复习完了。答对的隔几天再来，连着三天一次打对就离开错字本。";
    } else {
        v.reviewNote = "还剩 " + std::to_string(r.remaining()) +
                       " 个。用五笔打出上面的字词，第一次就打对才算过关；按 F1 看编码。";
        if (!v.recordingOn)
            v.reviewNote += "记录已关闭，这次复习不会记下。";
    }
    if (v.drillShown) {
        v.reviewTarget = r.board().target;
        v.reviewInput = r.input();
        const PracticeStats &st = r.board().stats;
        // The panel lists keystrokes, correct, errors, accuracy and the stopwatch's minutes and
        // seconds, in that order.
        v.reviewPanel = {std::to_string(st.keystrokes),
                         std::to_string(st.correct),
                         std::to_string(st.errors),
                         std::to_string(st.accuracy),
                         std::to_string(r.stopwatch().minutes()),
                         std::to_string(r.stopwatch().seconds())};
    }

    // 查码
    v.lookupHeader = {"字词", "86版全码", "86版简码", "98版全码", "98版简码", "同码的字"};
    v.lookupTableShown = !lookupRows_.empty();
    for (const LookupRow &row : lookupRows_) {
        v.lookupRows.emplace_back(row.cells.begin(), row.cells.end());
        std::vector<std::string> tips;
        for (const std::string &code : row.copies)
            tips.push_back(code.empty() ? std::string() : "点一下复制“" + code + "”");
        v.lookupTips.push_back(std::move(tips));
    }
    // Precedence: a copy notice, then unreadable tables, then empty input, then text with no Han,
    // then the usual hint, which also says when the input was cut.
    if (!lookupNotice_.empty())
        v.lookupNote = lookupNotice_;
    else if (!lookupMissing_.empty())
        v.lookupNote = lookupMissing_ + "。";
    else if (lookupText_.empty())
        v.lookupNote = "在上面的框里打字或者粘贴一段话，马上就能看到每个字和词组的86版、98版编码。"
                       "点一下编码就复制下来。";
    else if (lookupRows_.empty())
        v.lookupNote = "这里面没有汉字可查。";
    else
        v.lookupNote = lookupCut_ ? "只查了前 " + std::to_string(kLookupLineLimit) +
                                        " 个字。点一下编码就复制下来。"
                                  : "点一下编码就复制下来。";
    return v;
}

} // namespace wubi
