#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end, as a learner: the real program under scripts/ime-session.sh (a
# real IBus or Fcitx 5 daemon with a Wubi 86 engine). The article test leaves
# the Wubi engine on, as it should; the learner then opens 指法练习 from the
# menu and presses a. The key must count as the letter (the A tile gives way
# to another), and nothing of it may turn up later in the fingering test's
# first row. Everything is read from outside, through the accessibility bus.
#
#   ime-session.sh ibus|fcitx5 fingering_after_wubi_e2e.py PATH/TO/wubi-tutor
import os
import string
import subprocess
import sys
import time

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.realpath(__file__)))
from lesson_click_e2e import (Program, fresh_name, keep_failure_shot, log, origin,  # noqa: E402
                              point_at, showing, wait_for, xdotool)


def click(node):
    x, y, w, h = origin(node)
    point_at(x + w // 2, y + h // 2)
    xdotool("click", "1")


def menu_item(program, caption):
    for node in showing(program.app, pyatspi.ROLE_MENU_ITEM):
        if fresh_name(node) == caption:
            return node
    return None


def choose_menu(program, caption):
    click(wait_for(f"the menu item {caption}", lambda: menu_item(program, caption), 10))


def text_of(node):
    node.clear_cache()
    text = node.queryText()
    return text.getText(0, text.characterCount)


def boxes(program, editable):
    """The shown text boxes that take typing (or not), top to bottom."""
    found = [n for n in showing(program.app, pyatspi.ROLE_TEXT)
             if n.getState().contains(pyatspi.STATE_EDITABLE) == editable]
    return sorted(found, key=lambda n: origin(n)[1])


def shown_tiles(program):
    """The letter tiles on the keyboard picture that show now."""
    return sorted(fresh_name(n) for n in showing(program.app, pyatspi.ROLE_LABEL)
                  if fresh_name(n) in string.ascii_uppercase)


def active_engine():
    """The daemon's active input method, asked from outside."""
    command = ["ibus", "engine"] if os.environ.get("IME_FRAMEWORK") == "ibus" else \
        ["fcitx5-remote", "-n"]
    result = subprocess.run(command, capture_output=True, text=True, timeout=5)
    return result.stdout.strip()


def wait_for_engine(name):
    wait_for(f"the engine {name}", lambda: active_engine() == name, 10)


def leave_article_test_in_wubi(program):
    choose_menu(program, "五笔测试")
    # The typing box is the tall one; a click into it turns the Wubi engine on.
    box = wait_for("the article test's typing box",
                   lambda: max(boxes(program, True), key=lambda n: origin(n)[3], default=None), 10)
    click(box)
    wait_for_engine(os.environ["IME_WUBI86"])
    # A level-1 code and the space bar: a Chinese character in the box shows
    # the engine is on.
    xdotool("key", "--delay", "120", "e", "space")
    wait_for("a character typed through the Wubi engine",
             lambda: any(ord(c) > 0x2E80 for c in text_of(box)), 10)


def fingering_practice_counts_a(program):
    choose_menu(program, "指法练习")
    wait_for("the fingering practice's A tile", lambda: shown_tiles(program) == ["A"], 10)
    time.sleep(0.6)
    xdotool("key", "a")
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline and shown_tiles(program) == ["A"]:
        time.sleep(0.1)
    tiles = shown_tiles(program)
    focus_box = boxes(program, True)
    typed = text_of(focus_box[0]) if focus_box else ""
    log(f"after a: tiles {tiles}, the box holds {typed!r}")
    # A lost key leaves the A tile; a counted one shows another and its letter.
    return len(tiles) == 1 and tiles != ["A"] and typed == "a"


def fingering_test_first_row_is_not_shifted(program):
    choose_menu(program, "指法测试")
    rows = wait_for("the fingering test's rows", lambda: (lambda r: r if len(r) == 8 else None)(
        boxes(program, True)), 10)
    shown = wait_for("the first display row", lambda: text_of(boxes(program, False)[0]), 10)
    # The window switches to the plain layout when it becomes active.
    wait_for_engine(os.environ["IME_PLAIN"])
    time.sleep(0.3)
    copy = shown[:12]
    xdotool("type", "--delay", "60", copy)
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline and text_of(rows[0]) != copy:
        time.sleep(0.1)
    typed = text_of(rows[0])
    log(f"first row shows {copy!r}, its typing row holds {typed!r}")
    return typed == copy


def main():
    exe = os.path.realpath(sys.argv[1])
    program = Program(exe)
    try:
        leave_article_test_in_wubi(program)
        counted = fingering_practice_counts_a(program)
        if not counted:
            keep_failure_shot()
        # Checked whatever the practice did: a key lost there may still turn
        # up here.
        unshifted = fingering_test_first_row_is_not_shifted(program)
        if not unshifted:
            keep_failure_shot()
    except BaseException:
        keep_failure_shot()
        raise
    finally:
        program.close()
    if not (counted and unshifted):
        raise SystemExit("FAIL")
    log("PASS")


if __name__ == "__main__":
    main()
