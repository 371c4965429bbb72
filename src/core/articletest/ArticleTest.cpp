// SPDX-License-Identifier: GPL-3.0-or-later
#include "articletest/ArticleTest.h"

#include "base/VirtualKeys.h"
#include "text/Utf8.h"

#include <algorithm>

namespace wubi {

namespace {

constexpr std::string_view kHintCaption = "五笔编码框";
constexpr std::string_view kEdition86 = "五笔86";
constexpr std::string_view kEdition98 = "五笔98";
constexpr std::string_view kCannotRead = "无法读取文件：";
constexpr std::string_view kHintTable86 = "iden86.txt";
constexpr std::string_view kHintTable98 = "iden98.txt";

// Marks a cell past the end of the article: no typed character equals it.
constexpr char32_t kNoCharacter = 0xFFFFFFFF;

// Hint table files by edition; load() picks one and hintTable() reads it only when first needed.
std::string utf8Prefix(const std::string &text, std::size_t maxChars) {
    // Counts UTF-8 lead bytes (any byte not of the form 10xxxxxx). When the byte that would start
    // character maxChars + 1 appears, the text is cut just before it. For "你好" with maxChars 1,
    // the cut falls at byte 3 and gives "你". A shorter text comes back whole.
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            continue;
        if (count++ == maxChars)
            return text.substr(0, i);
    }
    return text;
}

} // namespace

ArticleBoard::ArticleBoard() {
    // Cells start with the desktop background and the article labels with their stored colour. The
    // hint label holds its resting caption.
    cellColour.fill(kDesktopColour);
    articleColour.fill(kStoredArticleColour);
    hint = kHintCaption;
}

ArticleTest::ArticleTest(const SessionContext &context, ArticleTestEffects &effects)
    : context_(context), effects_(effects), inputMethods_(context.ime, context.messages) {
    // Until a page is filled, no cell can match a typed character.
    cellChars_.fill(kNoCharacter);
    context_.timer.onTimeout = [this] { clockTick(); };
}

void ArticleTest::load() {
    // Assuming below(n) yields 0 to n-1, the page index runs from 1 to 120, which is pages 2 to
    // 121.
    pageIndex_ = context_.random.below(120) + 1;

    const auto chosen = static_cast<ArticleSource>(context_.random.below(kFixedArticleCount));
    const std::string_view fileName = articleFileName(chosen);
    // The label is marked as chosen even when its file cannot be read. In that case hasArticle_
    // stays false and fillPage below leaves every cell empty.
    board_.articleColour[articleIndex(chosen)] = kDesktopColour;
    coloursBeforePress_ = board_.articleColour;
    articleName_ = articleCaption(chosen);
    if (const auto text = readArticle(context_.files, fileName)) {
        article_ = utf8::decode(*text);
        hasArticle_ = true;
    } else {
        article_.clear();
        context_.messages.showMessage(std::string(kCannotRead) + std::string(fileName));
    }
    fillPage();
    setTyping({});

    board_.edition = context_.settings.read();
    const bool v98 = board_.edition == WubiVersion::V98;
    hintFile_ = v98 ? kHintTable98 : kHintTable86;
    // Dropped so that the table of the edition just read is loaded on first use.
    hints_.reset();

    inputMethods_.Build();
}

ArticleView ArticleTest::view() const {
    ArticleView v;
    v.editionText = board_.edition == WubiVersion::V98 ? kEdition98 : kEdition86;
    // No number names a page of a text that is not there.
    v.pageShown = hasArticle_;
    // pageIndex_ is 0-based and the label is 1-based: index 0 shows "1".
    v.page = hasArticle_ ? std::to_string(pageIndex_ + 1) : std::string();

    const KeyTally &tally = stats_.tally;
    v.total = std::to_string(countersRestarting_ ? 0 : tally.keystrokes());
    v.correct = std::to_string(countersRestarting_ ? 0 : tally.correct());
    v.errors = std::to_string(countersRestarting_ ? 0 : tally.errors());
    // Every change counts at least one keystroke; before the first the
    // accuracy reads 0, not 100.
    v.accuracy = countersRestarting_       ? std::string()
                 : tally.keystrokes() == 0 ? std::string("0")
                                           : std::to_string(tally.accuracy());
    v.speed = std::to_string(speed_);
    // Only minutes go blank while the clock awaits its first tick; seconds still show the old
    // count.
    v.minutes = clockRestarting_ ? std::string() : std::to_string(stats_.clock.minutes());
    v.seconds = std::to_string(stats_.clock.seconds());
    return v;
}

void ArticleTest::fillPage() {
    // The page under way is closed before its cells change, so its figures belong to the old page.
    endRecordedPage();
    // Page index 2 covers article positions 200 to 299. Positions past the end give an empty cell
    // that no character matches.
    const std::size_t first = static_cast<std::size_t>(pageIndex_) * kCellCount;
    for (int k = 0; k < kCellCount; ++k) {
        const std::size_t position = first + static_cast<std::size_t>(k);
        cellChars_[k] = position < article_.size() ? article_[position] : kNoCharacter;
        board_.cells[k] = position < article_.size() ? utf8::encode(article_[position]) : "";
        board_.cellColour[k] = kDesktopColour;
    }
    beginRecordedPage();
}

void ArticleTest::articlePressed(ArticleSource source) {
    // Saved so that a cancelled or failed click can put the colours back.
    coloursBeforePress_ = board_.articleColour;
    board_.articleColour[articleIndex(source)] = kArticlePressedColour;
}

void ArticleTest::chooseArticleColours(ArticleSource chosen) {
    board_.hintShown = false;
    board_.articleColour.fill(kArticleNotChosenColour);
    board_.articleColour[articleIndex(chosen)] = kDesktopColour;
    coloursBeforePress_ = board_.articleColour;
}

void ArticleTest::articleClicked(ArticleSource source) {
    std::string file(articleFileName(source));
    if (source == ArticleSource::OwnFile) {
        const auto path = effects_.chooseOwnFile();
        if (!path) {
            board_.articleColour = coloursBeforePress_;
            return;
        }
        file = *path;
    }
    const std::optional<std::string> text = readArticle(context_.files, file);
    if (!text) {
        board_.articleColour = coloursBeforePress_;
        context_.messages.showMessage(std::string(kCannotRead) + file);
        return;
    }

    chooseArticleColours(source);
    hasArticle_ = true;
    // The own file is named by the part after its last '/'. A path with no '/' gives npos + 1,
    // which is 0, so the whole path is kept.
    articleName_ = source == ArticleSource::OwnFile ? file.substr(file.find_last_of('/') + 1)
                                                    : std::string(articleCaption(source));
    if (source == ArticleSource::OwnFile) {
        article_ = toFullWidth(utf8::decode(*text));
        pageIndex_ = 0;
    } else {
        // Another fixed article shows the same page number.
        article_ = utf8::decode(*text);
    }
    fillPage();
    setTyping({});
}

void ArticleTest::turnTo(int pageIndex) {
    // From page index 5, PageUp asks for -5 and lands on 0. Nothing beyond index 326 is shown.
    pageIndex_ = std::clamp(pageIndex, 0, kLastPageIndex);
    fillPage();
    setTyping({});
}

void ArticleTest::windowKeyDown(int keyCode) {
    switch (keyCode) {
    case vk::kUp:
        turnTo(pageIndex_ - 1);
        break;
    case vk::kPageUp:
        turnTo(pageIndex_ - 10);
        break;
    case vk::kDown:
        turnTo(pageIndex_ + 1);
        break;
    case vk::kPageDown:
        turnTo(pageIndex_ + 10);
        break;
    default:
        break;
    }
    // Runs after every key, not only the page keys.
    effects_.focusTypingBox();
}

void ArticleTest::typingChanged(const std::string &text) {
    // The input method may commit a phrase into a nearly full box.
    setTyping(utf8Prefix(text, kTypingBoxLimit));
}

void ArticleTest::setTyping(std::string text) {
    // Without this guard, setting the same text again would count another keystroke.
    if (text == board_.typing)
        return;
    board_.typing = std::move(text);
    processChange();
}

void ArticleTest::processChange() {
    ArticleTestStats &s = stats_;
    const std::u32string typed = utf8::decode(board_.typing);
    // The cast to int16 is safe because the length is capped at kTypingBoxLimit (101).
    s.typedLength = static_cast<std::int16_t>(std::min<std::size_t>(typed.size(), kTypingBoxLimit));

    // Roll back the cells from the old position down to the new length; the
    // last remaining typed character is compared again below.
    while (s.nextCell >= s.typedLength) {
        // Cell 100 does not exist: after a full row of 100 compares, the rollback starts at 99.
        if (s.nextCell == kCellCount)
            s.nextCell = kCellCount - 1;
        board_.cellColour[s.nextCell] = kDesktopColour;
        --s.nextCell;
    }
    if (typed.empty())
        s.nextCell = 0;

    if (countersRestarting_) {
        s.tally.reset();
        countersRestarting_ = false;
    }

    // Every compared cell counts in the total, so a phrase committed at once
    // can never lift correct above total.
    int compared = 0;
    // Example: 5 characters typed, so nextCell is 5. A Backspace leaves 4. The rollback resets
    // cells 5 and 4 and stops at 3. This loop then compares only cell 3 again, counting it as one
    // more keystroke.
    while (s.nextCell < s.typedLength && s.nextCell < kCellCount) {
        const bool right = typed[s.nextCell] == cellChars_[s.nextCell];
        // A cell's first try only: a Backspace compares the last one again.
        if (s.nextCell >= recorded_.judged && cellChars_[s.nextCell] != kNoCharacter) {
            context_.record.articleCharTyped({board_.edition, cellChars_[s.nextCell],
                                              typed[s.nextCell], recorded_.hinted[s.nextCell]});
            recorded_.judged = s.nextCell + 1;
        }
        if (right)
            board_.cellColour[s.nextCell] = kMatchedCellColour;
        s.tally.count(right);
        ++s.nextCell;
        ++compared;
    }

    // Kept before the page-turn reset below, because key-up reads it to decide whether to clear
    // the box.
    s.savedLength = s.typedLength;

    // The box itself is cleared on key-up, so the key that filled it does not
    // land on the new page.
    if (s.typedLength == kTypingBoxLimit) {
        // The 101st character turns the page. The last page index is refilled rather than passed.
        pageIndex_ = std::min(pageIndex_ + 1, kLastPageIndex);
        fillPage();
        s.typedLength = 0;
        s.nextCell = 0;
    }

    // Changes that compare nothing, such as clearing the box, still count one keystroke.
    if (compared == 0)
        s.tally.countKeystroke();

    // Key-down handlers read these saved figures, since they run before the box's next change.
    s.savedCorrect = s.tally.correct();
    s.savedNextCell = s.nextCell;

    board_.hintShown = false;
    if (s.nextCell < kCellCount && board_.hintMode == HintMode::Automatic)
        showHintFor(s.nextCell);
}

const CodeHintTable &ArticleTest::hintTable() const {
    // A missing table only means no hints.
    if (!hints_)
        hints_.emplace(hintFile_.empty() ? std::string()
                                         : context_.files.readText(hintFile_).value_or(""));
    return *hints_;
}

void ArticleTest::showHintFor(int cell) {
    board_.hintShown = true;
    board_.hint = hintTable().lookUp(board_.cells[cell]);
}

void ArticleTest::typingKeyDown(int keyCode) {
    // The clock is about to be reset: no speed yet.
    if (!clockRestarting_) {
        const double minutes = stats_.clock.minutes();
        const double seconds = stats_.clock.seconds();
        // The + 1 second keeps the divisor above zero.
        const double speed = stats_.savedCorrect / (minutes + (seconds + 1) / 60.0);
        speed_ = static_cast<long>(speed);
    }
    if (keyCode == vk::kF1 && board_.hintMode == HintMode::OnF1 &&
        stats_.savedNextCell < kCellCount) {
        showHintFor(stats_.savedNextCell);
        // Recorded so that this cell's first try is reported as hinted.
        recorded_.hinted[stats_.savedNextCell] = true;
    }
}

bool ArticleTest::typingKeyPressed(int charCode) const {
    // Enter is dropped from the box; every other character passes.
    return charCode != keychar::kEnter;
}

void ArticleTest::typingKeyUp() {
    // Clears the box only when the latest change filled it to the limit and turned the page.
    if (stats_.savedLength == kTypingBoxLimit)
        setTyping({});
}

void ArticleTest::startTest() {
    // The old page ends while the counters still hold their values. The new page begins after the
    // restart flags are set, so its baselines read 0.
    endRecordedPage();
    // Setting the interval of a running timer restarts its count.
    context_.timer.setInterval(Stopwatch::kIntervalMs);
    clockRunning_ = true;
    clockRestarting_ = true;
    countersRestarting_ = true;
    beginRecordedPage();
}

void ArticleTest::typingClicked() {
    // Only the first click starts the test: later ones, even in a second that
    // shows 0, must not wipe a running score.
    if (!clockRunning_)
        startTest();
    if (board_.hintMode == HintMode::Automatic) {
        board_.hintShown = true;
        board_.hint = kHintCaption;
    }
    // Each click switches the input method to Wubi of the current edition.
    inputMethods_.SwitchToWubi(board_.edition);
}

void ArticleTest::restartPressed() {
    board_.restartColour = kArticlePressedColour;
}

void ArticleTest::restartReleased() {
    board_.restartColour = kArticleNotChosenColour;
}

void ArticleTest::restartClicked() {
    startTest();
    // Clearing a non-empty box runs processChange at once, which resets the counters there and
    // then.
    setTyping({});
    if (board_.hintMode == HintMode::Automatic) {
        board_.hintShown = true;
        board_.hint = kHintCaption;
    }
}

void ArticleTest::clockTick() {
    // The first tick after a (re)start zeroes the clock before counting.
    if (clockRestarting_) {
        stats_.clock.reset();
        clockRestarting_ = false;
    }
    stats_.clock.tick();
}

void ArticleTest::hintModeChosen(HintMode mode) {
    board_.hintMode = mode;
    // Switching to F1 mode hides the hint at once; automatic mode shows it.
    board_.hintShown = mode == HintMode::Automatic;
    effects_.focusTypingBox();
}

void ArticleTest::cellClicked(int k) {
    // Focus moves even for an index outside the cells.
    effects_.focusTypingBox();
    if (k < 0 || k >= kCellCount)
        return;
    showHintFor(k);
    recorded_.hinted[k] = true;
}

void ArticleTest::cellHovered(int k) {
    if (k < 0 || k >= kCellCount)
        return;
    // The code is looked up from the cell's shown text; an empty cell looks up empty text.
    board_.cellTooltip[k] = "  " + hintTable().lookUp(board_.cells[k]) + "  ";
}

void ArticleTest::editionBoxClicked() {
    effects_.focusTypingBox();
}

void ArticleTest::closed() {
    endRecordedPage();
}

int ArticleTest::shownTotal() const {
    // This and the next two return the figures the view shows, reading 0 while a restart is
    // pending.
    return countersRestarting_ ? 0 : stats_.tally.keystrokes();
}

int ArticleTest::shownCorrect() const {
    return countersRestarting_ ? 0 : stats_.tally.correct();
}

int ArticleTest::shownSeconds() const {
    // Whole seconds: 2 minutes 5 seconds gives 125.
    return clockRestarting_ ? 0 : stats_.clock.minutes() * 60 + stats_.clock.seconds();
}

void ArticleTest::beginRecordedPage() {
    // The shown figures at this moment become the page's baselines; endRecordedPage subtracts
    // them.
    recorded_.article = articleName_;
    recorded_.page = pageIndex_ + 1;
    recorded_.total = shownTotal();
    recorded_.correct = shownCorrect();
    recorded_.seconds = shownSeconds();
    recorded_.judged = 0;
    recorded_.hinted.reset();
}

void ArticleTest::endRecordedPage() {
    // The counters run on across pages: a page keeps what was added on it.
    // A page on which no cell was typed (only turned past) is no practice.
    const int total = shownTotal() - recorded_.total;
    if (recorded_.judged == 0 || total <= 0)
        return;
    const int correct = shownCorrect() - recorded_.correct;
    context_.record.articlePageEnded({board_.edition, recorded_.article, recorded_.page,
                                      std::max(0, shownSeconds() - recorded_.seconds), total,
                                      correct, total - correct, static_cast<int>(speed_)});
    // The baselines move forward, so a second end with nothing typed since reports nothing.
    recorded_.total = shownTotal();
    recorded_.correct = shownCorrect();
}

} // namespace wubi
