#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end, as a learner: the real program under scripts/ime-session.sh (a
# real input-method daemon with a Wubi 86 engine) keeps a record of what is
# typed through the engine.
# - A level-1 lesson typed, two right and one wrong, then a click on another
#   lesson: the run, the two answers and the miss are in the record file while
#   the program still runs.
# - Keys of the letters lesson, a pause, more keys, then kill -9: the file is
#   whole, the keys typed before the pause are in it, and the program opens it
#   again without setting it aside.
# - Two characters typed on an article-test page, then the practice window
#   chosen from the menu: the page and its characters are in the record.
# - The record window chosen from the menu: its 今日 page lists the level-1
#   run and the article page with their figures.
#
#   ime-session.sh ibus|fcitx5 record_e2e.py PATH/TO/wubi-tutor
import contextlib
import glob
import os
import shutil
import sqlite3
import sys
import tempfile
import time

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from fingering_after_wubi_e2e import boxes, choose_menu, click, text_of  # noqa: E402
from lesson_click_e2e import (fresh_name, log, origin, running, showing,  # noqa: E402
                              wait_for, xdotool)
from screen_reader_e2e import read, target_box  # noqa: E402

ARTICLES = {"红楼梦", "飞狐传", "随　机", "女朋友"}

# The level-1 characters and their one-key codes (the key, then the space bar).
LEVEL1 = dict(zip("一地在要工上是中国同和的有人我主产不为这民了发以经",
                  "gfdsahjklmtrewqyuiopnbvcx"))
# Above the program's write interval (3 s) and its timer's tick (1 s).
WRITTEN_WITHIN = 5.0


def rows(path, query):
    """The query's rows, or None while the file or its tables are not there."""
    if not os.path.exists(path):
        return None
    try:
        with sqlite3.connect(f"file:{path}?mode=ro", uri=True, timeout=2) as db:
            return db.execute(query).fetchall()
    except sqlite3.Error:
        return None


def page_tab(program, caption):
    return wait_for(f"the tab {caption}", lambda: next(
        (t for t in showing(program.app, pyatspi.ROLE_PAGE_TAB) if fresh_name(t) == caption),
        None), 10)


def table_rows(program, name):
    """A shown table's cells, row by row, as the accessibility bus reads them."""
    tables = [t for t in showing(program.app, pyatspi.ROLE_TABLE) if fresh_name(t) == name]
    if len(tables) != 1:
        return None
    table = tables[0].queryTable()
    return [[fresh_name(table.getAccessibleAt(r, c)) for c in range(table.nColumns)]
            for r in range(table.nRows)]


def type_code(program, character, figure):
    xdotool("key", "--delay", "120", LEVEL1[character], "space")
    wait_for(f"{character} counted", lambda: program.figure() == str(figure), 10)


def level1_with_a_miss(program):
    """Types 有 right, the next target wrong and then right; returns both."""
    program.click_lesson("一级")
    box = target_box(program, "有")
    wait_for("the panel reset", lambda: program.figure() == "0", 10)
    # The lesson click switches to the Wubi engine.
    time.sleep(0.6)
    type_code(program, "有", 1)
    second = read(box)[1]
    wrong = "人" if second != "人" else "我"
    type_code(program, wrong, 2)
    type_code(program, second, 3)
    return second, wrong


def level1_lesson(program, record):
    second, wrong = level1_with_a_miss(program)
    program.click_lesson("字母")
    # The lesson switch writes the record at once.
    run = wait_for("the level-1 run in the record", lambda: rows(
        record, "SELECT strokes, correct, errors FROM run WHERE exercise = 3"), 5)
    if run != [(3, 2, 1)]:
        raise SystemExit(f"FAIL: the level-1 run reads {run}")
    answers = rows(record, "SELECT item, first_right FROM answer_day WHERE exercise = 3 "
                           "ORDER BY item")
    # The drill may draw 有 again: one row per character, right first tries summed.
    expected = [("有", 1)] if second == "有" else [("有", 1), (second, 0)]
    if sorted(answers) != sorted(expected):
        raise SystemExit(f"FAIL: the answers read {answers}, not 有 right and {second} wrong")
    misses = rows(record, "SELECT item, typed FROM miss")
    if misses != [(second, wrong)]:
        raise SystemExit(f"FAIL: the misses read {misses}, not {second} typed as {wrong}")
    log(f"一级: run 3/2/1, 有 right, {second} first typed as {wrong}: in the record")


def keys_then_kill(program, record):
    wait_for("the letters panel reset", lambda: program.figure() == "0", 10)
    # The lesson click switches to the plain layout.
    time.sleep(0.6)
    for n in range(1, 7):
        xdotool("key", "a")
        wait_for(f"key {n} counted", lambda: program.figure() == str(n), 10)
    time.sleep(WRITTEN_WITHIN)
    for n in range(7, 11):
        xdotool("key", "a")
    wait_for("ten keys counted", lambda: program.figure() == "10", 10)
    program.process.kill()
    program.process.wait(5)
    with sqlite3.connect(record) as db:
        check = db.execute("PRAGMA integrity_check").fetchone()[0]
        kept = db.execute("SELECT coalesce(sum(times), 0) FROM key_day WHERE exercise = 0"
                          ).fetchone()[0]
    if check != "ok":
        raise SystemExit(f"FAIL: after kill -9 the record checks as {check!r}")
    if not 6 <= kept <= 10:
        raise SystemExit(f"FAIL: after kill -9 the record keeps {kept} of the 6 keys "
                         f"typed {WRITTEN_WITHIN} s before")
    log(f"kill -9: the record is whole and keeps {kept} of 10 keys "
        f"(the {10 - kept} lost were typed in the last second)")


def reopened(exe, record):
    with running(exe) as program:
        # The record opens after the window is painted; give it a moment.
        time.sleep(2)
        aside = glob.glob(record + ".damaged-*")
        if aside:
            raise SystemExit(f"FAIL: the record was set aside as {aside}")
        if program.process.poll() is not None:
            raise SystemExit("FAIL: the program ended after the restart")
        kept = rows(record, "SELECT count(*) FROM run WHERE exercise = 3")
        if kept != [(1,)]:
            raise SystemExit(f"FAIL: after the restart the level-1 runs read {kept}")
        log("restart: the record opens where it was, nothing set aside")
        article_page(program, record)
        the_record_window_shows_them(program)


def article_page(program, record):
    choose_menu(program, "五笔测试")
    box = wait_for("the article test's typing box",
                   lambda: max(boxes(program, True), key=lambda n: origin(n)[3], default=None), 10)
    click(box)
    time.sleep(0.6)
    for n in (1, 2):
        xdotool("key", "--delay", "120", "e", "space")
        wait_for(f"character {n} in the typing box", lambda: len(text_of(box)) == n, 10)
    # Leaving the window ends its page and writes the record.
    choose_menu(program, "五笔练习")
    pages = wait_for("the article page in the record", lambda: rows(
        record, "SELECT article, page, strokes, correct + errors FROM run WHERE exercise = 8"), 5)
    if len(pages) != 1 or pages[0][0] not in ARTICLES or pages[0][1] < 1 or \
            pages[0][2] != 2 or pages[0][3] != 2:
        raise SystemExit(f"FAIL: the article pages read {pages}")
    characters = rows(record, "SELECT sum(answers) FROM answer_day WHERE exercise = 8")
    if characters != [(2,)]:
        raise SystemExit(f"FAIL: the article's characters read {characters}")
    log(f"五笔测试: page {pages[0][1]} of {pages[0][0]}, two characters: in the record")


def the_record_window_shows_them(program):
    choose_menu(program, "学习记录")
    click(page_tab(program, "今日"))
    today = wait_for("today's exercises", lambda: table_rows(program, "今天的练习"), 10)
    by_name = {row[0]: row for row in today}
    # 练习 次数 用时 击键 正确率 速度: three keystrokes, two right.
    level1 = by_name.get("一级")
    if not level1 or level1[1] != "1 次" or level1[3] != "3" or level1[4] != "66.7%":
        raise SystemExit(f"FAIL: 今日 reads {today}, not 一级 once, 3 keystrokes, 66.7%")
    article = by_name.get("五笔测试")
    if not article or article[1] != "1 页" or article[3] != "2":
        raise SystemExit(f"FAIL: 今日 reads {today}, not 五笔测试 one page of 2 characters")
    if today[-1][0] != "合计":
        raise SystemExit(f"FAIL: 今日 has no 合计 row: {today}")
    log(f"学习记录 今日: {level1}, {article}")


@contextlib.contextmanager
def learner_data():
    """A fresh data folder for the run; yields the record file's path."""
    data = tempfile.mkdtemp()
    os.environ["XDG_DATA_HOME"] = data
    try:
        yield os.path.join(data, "wubi-tutor", "record.sqlite3")
    finally:
        shutil.rmtree(data, ignore_errors=True)


def main():
    exe = os.path.realpath(sys.argv[1])
    with learner_data() as record:
        with running(exe) as program:
            level1_lesson(program, record)
            keys_then_kill(program, record)
        reopened(exe, record)
    log("PASS")


if __name__ == "__main__":
    main()
