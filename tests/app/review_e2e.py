#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end, as a learner: the real program under scripts/ime-session.sh (a
# real input-method daemon with a Wubi 86 engine) turns a miss into review.
# A level-1 character typed wrong, then right, in the lesson; the record
# window chosen from the menu lists it in 错字本 with what was typed instead;
# 复习 asks it, and typed right through the engine it leaves today's review
# and its answer is in the record.
#
#   ime-session.sh ibus|fcitx5 review_e2e.py PATH/TO/wubi-tutor
import os
import sys
import time

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from fingering_after_wubi_e2e import choose_menu, click, text_of  # noqa: E402
from lesson_click_e2e import fresh_name, log, running, showing, wait_for, xdotool  # noqa: E402
from record_e2e import (LEVEL1, learner_data, level1_with_a_miss, page_tab,  # noqa: E402
                        rows, table_rows)

REVIEW = 11  # the review drill's exercise in the record


def miss_in_the_lesson(program):
    missed, wrong = level1_with_a_miss(program)
    log(f"一级: {missed} first typed as {wrong}")
    return missed, wrong


def shown_text(program, wanted):
    """A shown label whose name or text satisfies `wanted`, or None."""
    for node in showing(program.app, pyatspi.ROLE_LABEL):
        if wanted(fresh_name(node)):
            return node
        try:
            if wanted(text_of(node)):
                return node
        except NotImplementedError:  # a label without a text interface
            pass
    return None


def the_book_lists_it(program, missed, wrong):
    click(page_tab(program, "错字本"))
    book = wait_for("a row in 错字本", lambda: table_rows(program, "错字本"), 10)
    if len(book) != 1 or book[0][0] != missed or wrong not in book[0]:
        raise SystemExit(f"FAIL: 错字本 reads {book}, not {missed} typed as {wrong}")
    log(f"错字本: {book[0]}")


def the_review_asks_it(program, missed, record):
    click(page_tab(program, "复习"))
    wait_for(f"复习 asking {missed}", lambda: shown_text(program, lambda t: t == missed), 10)
    # The tab's click puts the input box in Wubi.
    time.sleep(0.6)
    xdotool("key", "--delay", "120", LEVEL1[missed], "space")
    note = wait_for("today's review done", lambda: shown_text(
        program, lambda t: t.startswith("今天要复习的 1 个字词都复习完了")), 10)
    log(f"复习: {missed} typed right; {fresh_name(note)}")
    # The answer goes in with the window's close.
    choose_menu(program, "五笔练习")
    answers = wait_for("the review answer in the record", lambda: rows(
        record, f"SELECT item, first_right FROM answer_day WHERE exercise = {REVIEW}"), 5)
    if answers != [(missed, 1)]:
        raise SystemExit(f"FAIL: the review answers read {answers}, not {missed} right")


def main():
    exe = os.path.realpath(sys.argv[1])
    with learner_data() as record:
        with running(exe) as program:
            missed, wrong = miss_in_the_lesson(program)
            choose_menu(program, "学习记录")
            the_book_lists_it(program, missed, wrong)
            the_review_asks_it(program, missed, record)
    log("PASS")


if __name__ == "__main__":
    main()
