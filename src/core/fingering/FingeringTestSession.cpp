// SPDX-License-Identifier: GPL-3.0-or-later
#include "fingering/FingeringTestSession.h"

#include "fingering/FingeringText.h"
#include "scoring/KeyTally.h"
#include "text/Utf8.h"

#include <algorithm>

namespace wubi {

namespace {

// Past this offset a page change goes back into the text rather than to its
// start, which the learner has most likely seen at the first page.
constexpr int kWrapAbove = 31000;
constexpr int kWrapTo = 6000;

constexpr int kStartSpread = 5000;
constexpr int kStartMin = 10;

} // namespace

FingeringTestSession::FingeringTestSession(const SessionContext &context,
                                           FingeringTestEffects &effects)
    : context_(context), effects_(effects), inputMethods_(context.ime, context.messages) {
    context_.timer.onTimeout = [this] { clockTick(); };
}

void FingeringTestSession::load() {
    if (const auto fileText = context_.files.readText(kFingeringTextFile))
        paragraph_ = utf8::decode(joinFingeringText(*fileText));
    textOffset_ = static_cast<std::int16_t>(context_.random.uniform() * kStartSpread + kStartMin);
    fillRows(Fill::Load);
    inputMethods_.Build();
    if (paragraph_.empty())
        context_.messages.showMessage(std::string(kNoFingeringText));
}

void FingeringTestSession::activated() {
    effects_.focusTypingRow(0);
    inputMethods_.SwitchToEnglish(std::string(kNoEnglishLayout));
}

void FingeringTestSession::typingKeyDown() {
    runClock(true);
}

void FingeringTestSession::typingChanged(int row, const std::string &text) {
    if (row < 0 || row >= kFingeringRows || view_.typing[row] == text)
        return;
    const bool grew = text.size() > view_.typing[row].size();
    view_.typing[row] = text;
    // Before the check, which refills the rows at the end of a page.
    if (grew)
        recordLastKey(row);
    checkRow(row);
}

void FingeringTestSession::nextPageClicked() {
    fillRows(Fill::PageChange);
    effects_.focusTypingRow(0);
    runClock(false);
    correct_ = 0;
    stopwatch_.reset();
}

void FingeringTestSession::clockTick() {
    // A tick that was already queued when the clock stopped changes nothing.
    if (!clockRunning_)
        return;
    stopwatch_.tick();
    view_.minutes = std::to_string(stopwatch_.minutes());
    view_.seconds = std::to_string(stopwatch_.seconds());
}

void FingeringTestSession::fillRows(Fill variant) {
    const auto length = static_cast<int>(paragraph_.size());
    for (int i = 0; i < kFingeringRows; ++i) {
        // Only a text shorter than the pages reach runs out; it starts over
        // rather than showing empty pages for ever.
        if (length > 0 && textOffset_ >= length)
            textOffset_ = 0;
        rows_[i] = paragraph_.substr(std::min<int>(textOffset_, length), kFingeringRowLength);
        view_.display[i].text = utf8::encode(rows_[i]);
        view_.display[i].styles.assign(rows_[i].size(), kWaitingChar);
        if (variant == Fill::PageChange && textOffset_ > kWrapAbove)
            textOffset_ = kWrapTo;
        textOffset_ = static_cast<std::int16_t>(textOffset_ + kFingeringRowLength);
        if (variant == Fill::PageChange)
            setTypingText(i, {});
    }
}

void FingeringTestSession::setTypingText(int row, std::string text) {
    if (view_.typing[row] == text)
        return;
    view_.typing[row] = std::move(text);
    checkRow(row);
}

void FingeringTestSession::checkRow(int row) {
    const std::u32string typed = utf8::decode(view_.typing[row]);
    const std::size_t n = typed.size();
    if (n == 0)
        return;
    // Only the last character is judged: the ones before it were judged as
    // they were typed.
    const std::u32string &shown = rows_[row];
    if (n <= shown.size() && typed.back() == shown[n - 1]) {
        CharStyle &style = view_.display[row].styles[n - 1];
        if (style != kMatchedChar) {
            style = kMatchedChar;
            ++correct_;
        }
    }
    if (n >= static_cast<std::size_t>(kFingeringRowLength)) {
        if (row == kFingeringRows - 1)
            endPage();
        else
            effects_.focusTypingRow(row + 1);
    }
}

void FingeringTestSession::recordLastKey(int row) {
    const std::u32string typed = utf8::decode(view_.typing[row]);
    const std::size_t n = typed.size();
    if (n == 0 || n > rows_[row].size())
        return;
    const char32_t expected = keyOfCharacter(rows_[row][n - 1]);
    const char32_t pressed = keyOfCharacter(typed.back());
    // Only keys of the keyboard: the copy text is English.
    if (expected < 128 && pressed < 128)
        context_.record.keyJudged({WubiVersion::V86, Exercise::FingeringTest, expected, pressed});
}

void FingeringTestSession::endPage() {
    // Composed before the box opens: the time at which the last row was done.
    const std::string text =
        "本页测试共用" + std::to_string(stopwatch_.minutes()) + "分" +
        std::to_string(stopwatch_.seconds()) + "秒！正确率：" +
        std::to_string(KeyTally::accuracyPercent(correct_, kFingeringPageLength)) + "%";
    int typed = 0;
    for (const std::string &row : view_.typing)
        typed +=
            static_cast<int>(std::min<std::size_t>(utf8::decode(row).size(), kFingeringRowLength));
    // Either edition: the fingering windows ask the same keys under both.
    context_.record.fingeringPageEnded(
        {WubiVersion::V86, stopwatch_.minutes() * 60 + stopwatch_.seconds(), typed, correct_});
    context_.messages.showTitledMessage(std::string(kResultTitle), text);
    runClock(false);
    correct_ = 0;
    stopwatch_.reset();
    fillRows(Fill::PageChange);
    effects_.focusTypingRow(0);
}

void FingeringTestSession::runClock(bool running) {
    // Started by the first key of a page only: a later key must not restart
    // the second under way.
    if (clockRunning_ == running)
        return;
    clockRunning_ = running;
    context_.timer.setInterval(running ? Stopwatch::kIntervalMs : 0);
}

} // namespace wubi
