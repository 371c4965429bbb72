// SPDX-License-Identifier: GPL-3.0-or-later
// The code files of levels 2 to 4 and the article test's code-hint tables,
// whatever they hold: F1 hints come from their decoded text.

#include "FuzzFiles.h"
#include "FuzzSupport.h"

#include "articletest/CodeHintTable.h"
#include "practice/LessonSetup.h"
#include "practice/drills/CodeDrill.h"
#include "text/TextFile.h"
#include "text/Utf8.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>

using namespace wubi;

namespace {

constexpr std::array<LessonKind, 5> kCodeLessons = {LessonKind::Level1, LessonKind::Level2,
                                                    LessonKind::Level3, LessonKind::Level4,
                                                    LessonKind::Phrases};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const std::string target = in.ConsumeRandomLengthString(16);
    const std::string fileText = decodeText(in.ConsumeRandomLengthString(4096));
    const std::string rest = in.ConsumeRemainingBytesAsString();
    const std::string tableText = decodeText(rest);

    fuzz::FuzzFiles files([&fileText](std::string_view) { return fileText; });
    for (const LessonKind lesson : kCodeLessons) {
        const CodeDrill drill(lesson);
        for (const WubiVersion edition : {WubiVersion::V86, WubiVersion::V98}) {
            // The drills' targets are whole characters; a damaged one must find nothing odd.
            for (const std::string &t : {target, decodeText(target)}) {
                const auto hint = drill.hintFor(t, edition, files);
                if (!hint)
                    continue;
                FUZZ_CHECK(fuzz::isStrictUtf8(*hint) || !fuzz::isStrictUtf8(t));
                if (lesson != LessonKind::Level1 && lesson != LessonKind::Phrases)
                    FUZZ_CHECK(fuzz::charCount(*hint) <= 4);
            }
        }
    }

    // F1 in each lesson, the hint written into the box and counted like an entry.
    SeededRandom random(size);
    for (const LessonKind lesson : kCodeLessons) {
        CodeDrill drill(lesson);
        PracticeBoard board;
        board.edition = size % 2 ? WubiVersion::V98 : WubiVersion::V86;
        board.setTarget(target);
        DrillContext ctx{board, random, files};
        drill.onKeyDown(ctx, vk::kF1);
        drill.onKeyDown(ctx, vk::kF1);
        board.input[lessonIndex(lesson)] = target;
        drill.onChange(ctx);
        drill.onKeyDown(ctx, vk::kF1);
        FUZZ_CHECK(board.helpToggle == 0 || board.helpToggle == 1);
    }

    // Every character of the table finds a hint that starts with it.
    const CodeHintTable table(tableText);
    const std::u32string chars = utf8::decode(tableText);
    for (std::size_t i = 0; i < chars.size() && i < 64; ++i) {
        const std::string hint = table.lookUp(chars[i]);
        FUZZ_CHECK(!hint.empty());
        FUZZ_CHECK(utf8::decode(hint).front() == chars[i]);
        FUZZ_CHECK(fuzz::charCount(hint) <= CodeHintTable::kHintLength);
        FUZZ_CHECK(table.lookUp(utf8::encode(chars[i])) == hint);
    }
    const std::string missing = table.lookUp(target);
    FUZZ_CHECK(fuzz::isStrictUtf8(missing) || !fuzz::isStrictUtf8(tableText));
    return 0;
}
