// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/drills/CodeDrill.h"

#include "practice/drills/CodePools.h"
#include "text/Utf8.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

namespace wubi {

namespace {

// A pool of single-character targets and how many of its first positions can be drawn.
struct CharacterPool {
    const std::u32string &chars;
    int drawCount;
};

// The pools decoded once, so a draw indexes characters rather than bytes.
struct DecodedPools {
    std::u32string level1, level2_86, level2_98, level3, level4_86, level4_98;
    std::array<std::u32string, 3> phrases86, phrases98; // by length 2, 3, 4
};

const DecodedPools &decodedPools() {
    static const DecodedPools decodedOnce = [] {
        using namespace pools;
        const auto join = [](std::string_view first, std::string_view second) {
            return utf8::decode(std::string(first) + std::string(second));
        };
        DecodedPools p;
        p.level1 = utf8::decode(kLevel1);
        p.level2_86 = join(kLevel2First86, kLevel2Second86);
        p.level2_98 = join(kLevel2First98, kLevel2Second98);
        p.level3 = utf8::decode(kLevel3);
        p.level4_86 = utf8::decode(kLevel4_86);
        p.level4_98 = utf8::decode(kLevel4_98);
        p.phrases86 = {utf8::decode(kPhrases86_2), utf8::decode(kPhrases86_3),
                       utf8::decode(kPhrases86_4)};
        p.phrases98 = {utf8::decode(kPhrases98_2), utf8::decode(kPhrases98_3),
                       utf8::decode(kPhrases98_4)};
        return p;
    }();
    return decodedOnce;
}

CharacterPool characterPool(LessonKind lesson, WubiVersion edition) {
    const DecodedPools &p = decodedPools();
    const bool v86 = edition == WubiVersion::V86;
    const auto size = [](const std::u32string &s) { return static_cast<int>(s.size()); };
    switch (lesson) {
    case LessonKind::Level1:
        return {p.level1, size(p.level1)};
    case LessonKind::Level2: // the last character is never drawn
        return v86 ? CharacterPool{p.level2_86, size(p.level2_86) - 1}
                   : CharacterPool{p.level2_98, size(p.level2_98) - 1};
    case LessonKind::Level3: // the last character is never drawn
        return {p.level3, size(p.level3) - 1};
    default: // edition 98 never draws its last two characters
        return v86 ? CharacterPool{p.level4_86, size(p.level4_86)} : CharacterPool{p.level4_98, 45};
    }
}

const std::u32string &phrasePool(WubiVersion edition, int length) {
    const DecodedPools &p = decodedPools();
    return (edition == WubiVersion::V86 ? p.phrases86
                                        : p.phrases98)[static_cast<std::size_t>(length - 2)];
}

// floor(r * n + 1), a position from 1 to n. For some n (powers of two) an r
// just below 1 makes r * n + 1 round up to n + 1; that draw is the last position.
int drawPosition(RandomSource &random, int n) {
    const double r = random.uniform();
    return std::clamp(static_cast<int>(std::floor(r * n + 1.0)), 1, n);
}

template <std::size_t N>
std::optional<std::string> tableHint(const std::array<pools::Hint, N> &table,
                                     const std::string &target) {
    for (const pools::Hint &row : table)
        if (row.text == target)
            return std::string(row.hint);
    return std::nullopt;
}

// The first `count` characters of valid UTF-8 text.
std::string_view leadingCharacters(std::string_view text, std::size_t count) {
    std::size_t end = 0;
    for (std::size_t taken = 0; end < text.size() && taken < count; ++taken) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            ++end;
    }
    return text.substr(0, end);
}

std::optional<std::string> codeFileHint(FileReader &files, std::string_view fileName,
                                        const std::string &target, std::size_t count) {
    // The file is searched one character at a time, so only a one-character
    // target can be found.
    if (utf8::decode(target).size() != 1)
        return std::nullopt;
    const std::string text = files.readText(fileName).value_or(std::string());
    // The text is valid UTF-8, so a byte match of a whole character starts at a
    // character boundary. The whole file is searched, however long.
    const std::size_t at = text.find(target);
    if (at == std::string::npos)
        return std::nullopt;
    return std::string(leadingCharacters(std::string_view(text).substr(at + target.size()), count));
}

} // namespace

CodeDrill::CodeDrill(LessonKind lesson) : lesson_(lesson) {
    if (!isCodeLesson(lesson))
        throw std::invalid_argument("CodeDrill: not a code lesson");
}

CodeDrill::CodeDrill(DrillTargets &targets) : lesson_(LessonKind::Level1), targets_(&targets) {}

std::string &CodeDrill::inputBox(DrillContext &ctx) const {
    return ctx.board.input[lessonIndex(lesson_)];
}

void CodeDrill::setInput(DrillContext &ctx, std::string text) {
    std::string &box = inputBox(ctx);
    // Emptying an empty box is no change; running the handling anyway would
    // overwrite the panel a lesson setup has just zeroed.
    if (box == text)
        return;
    box = std::move(text);
    onChange(ctx);
}

void CodeDrill::onChange(DrillContext &ctx) {
    if (lesson_ == LessonKind::Phrases)
        phraseEntry(ctx);
    else
        countEntry(ctx);
}

void CodeDrill::countEntry(DrillContext &ctx) {
    PracticeBoard &board = ctx.board;
    if (inputBox(ctx) == board.target) {
        if (targets_) {
            board.setTarget(targets_->nextTarget());
        } else {
            const CharacterPool pool = characterPool(lesson_, board.edition);
            const int k = drawPosition(ctx.random, pool.drawCount);
            board.setTarget(utf8::encode(pool.chars[static_cast<std::size_t>(k - 1)]));
        }
        // With the keystroke counter full this entry is not counted, so it
        // must not count as correct either, or the shown correct figure would
        // pass the keystrokes.
        if (tally_.keystrokes() < KeyTally::kMax)
            tally_.countCorrect();
    }
    if (board.keystrokeFigureIsZero()) {
        tally_.reset();
    }
    if (!inputBox(ctx).empty())
        tally_.countKeystroke();

    // The first entry after a restart is shown as right whatever it was: the
    // figures show one more correct and one error fewer than counted.
    const long shownCorrect = static_cast<long>(tally_.correct()) + 1;
    const long keystrokes = tally_.keystrokes();
    board.stats = {keystrokes, shownCorrect, keystrokes - shownCorrect,
                   KeyTally::accuracyPercent(shownCorrect, keystrokes)};
}

void CodeDrill::phraseEntry(DrillContext &ctx) {
    PracticeBoard &board = ctx.board;
    // The length is drawn at every change, matched or not.
    const int length = drawPosition(ctx.random, 3) + 1;
    if (inputBox(ctx) == board.target) {
        const std::u32string &pool = phrasePool(board.edition, length);
        const int count = static_cast<int>(pool.size()) / length;
        const int k = drawPosition(ctx.random, count);
        board.setTarget(utf8::encode(std::u32string_view(pool).substr(
            static_cast<std::size_t>(length * (k - 1)), static_cast<std::size_t>(length))));
    }
    board.stats.keystrokes = board.stats.correct = board.stats.errors = 0;
}

void CodeDrill::onKeyDown(DrillContext &ctx, int keyCode) {
    const bool f1 = keyCode == vk::kF1;
    if (lesson_ == LessonKind::Level2)
        setInput(ctx, {});
    if (f1)
        handleF1(ctx);
    else if (lesson_ != LessonKind::Level2)
        setInput(ctx, {});
}

void CodeDrill::handleF1(DrillContext &ctx) {
    PracticeBoard &board = ctx.board;
    if (board.helpToggle == 0) {
        // The hint is a change of the box and is counted before the toggle is set.
        if (auto hint = hintFor(board.target, board.edition, ctx.files))
            setInput(ctx, std::move(*hint));
        board.helpToggle = 1;
    } else if (board.helpToggle == 1) {
        setInput(ctx, {});
        board.helpToggle = 0;
    }
}

std::optional<std::string> CodeDrill::hintFor(const std::string &target, WubiVersion edition,
                                              FileReader &files) const {
    if (targets_)
        return targets_->hint(target, edition);
    switch (lesson_) {
    case LessonKind::Level1:
        return tableHint(pools::kLevel1Hints, target);
    case LessonKind::Level2:
        return codeFileHint(files, edition == WubiVersion::V86 ? "co862.txt" : "co982.txt", target,
                            4);
    // Each edition's own codes: a 86 code types another character under 98
    // (余 is wtu in 86, wgs in 98).
    case LessonKind::Level3:
        return codeFileHint(files, edition == WubiVersion::V86 ? "co863.txt" : "co983.txt", target,
                            3);
    case LessonKind::Level4:
        return codeFileHint(files, edition == WubiVersion::V86 ? "co864.txt" : "co984.txt", target,
                            4);
    default:
        return tableHint(pools::kPhraseHints, target);
    }
}

} // namespace wubi
