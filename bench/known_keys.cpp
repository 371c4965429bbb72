// SPDX-License-Identifier: GPL-3.0-or-later
// The keys bench/report types into the tutor started with WUBI_TUTOR_SEED=SEED:
// the drills run here on the same seeded generator, so each printed key is one
// the window will take as right.
//
//   known_keys letters SEED N     the letter lesson: N right letters
//   known_keys level1 SEED N      the level-1 lesson: N codes, key then space
//   known_keys fingering SEED N   the fingering test: its first N characters
//
// The sequences hold while the tutor draws nothing else first: a fresh tutor,
// one window opened.

#include "fingering/FingeringTestSession.h"
#include "fingering/FingeringText.h"
#include "practice/PracticeSession.h"
#include "text/TextFile.h"

#include "NoEffects.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace wubi;
using wubi::bench::NoEffects;
using wubi::bench::QuietContext;

// The one key of each level-1 character in edition 86.
char level1Key(const std::string &character) {
    static const std::string_view characters = "我人有的和主产不为这一地在要工上是中国同民了发以经";
    static const std::string_view keys = "qwertyuiopgfdsahjklmnbvcx";
    const std::size_t at = characters.find(character);
    return at == std::string_view::npos ? '?' : keys[at / 3]; // three UTF-8 bytes each
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: known_keys letters|level1|fingering SEED N\n");
        return 2;
    }
    const std::string_view mode = argv[1];
    SeededRandom random(std::strtoull(argv[2], nullptr, 10));
    const int n = std::atoi(argv[3]);
    NoEffects effects;
    std::string keys;
    if (mode == "letters" || mode == "level1") {
        const LessonKind lesson = mode == "letters" ? LessonKind::Letters : LessonKind::Level1;
        QuietContext quiet(random);
        PracticeSession session(quiet.context(), effects);
        session.load();
        session.lessonClicked(lesson);
        for (int i = 0; i < n; ++i) {
            const std::string target = session.board().target;
            if (lesson == LessonKind::Letters) {
                const char key = static_cast<char>(target.at(0) - 'A' + 'a');
                keys += key;
                session.keyDown(lesson, target.at(0));
            } else {
                const char key = level1Key(target);
                keys += key;
                keys += ' ';
                session.keyDown(lesson, key - 'a' + 'A');
                session.inputChanged(lesson, target);
            }
        }
    } else if (mode == "fingering") {
        QuietContext quiet(random, WUBI_APP_DIR);
        FingeringTestSession session(quiet.context(), effects);
        session.load();
        for (int row = 0; row < kFingeringRows && static_cast<int>(keys.size()) < n; ++row)
            keys += session.view().display[row].text;
        keys.resize(std::min<std::size_t>(keys.size(), static_cast<std::size_t>(n)));
    } else {
        std::fprintf(stderr, "known_keys: unknown mode\n");
        return 2;
    }
    std::printf("%s\n", keys.c_str());
    return 0;
}
