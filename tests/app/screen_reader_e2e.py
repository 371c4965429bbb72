#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end, as a screen reader meets the practice window: the real program
# under scripts/ime-session.sh, read through the accessibility bus. The big
# target box is static text (AT-SPI's label role) whose text is the target,
# never a password field; it reads each new target, after a lesson click and
# after an entry typed through the real engine.
#
#   ime-session.sh ibus|fcitx5 screen_reader_e2e.py PATH/TO/wubi-tutor
import os
import sys

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lesson_click_e2e import log, running, showing, wait_for, xdotool  # noqa: E402


def read(node):
    """The node's name and its text, asked afresh."""
    node.clear_cache()
    text = node.queryText()
    return node.name, text.getText(0, text.characterCount)


def target_box(program, target):
    """The one showing label that reads `target` as its name and its text."""
    def find():
        found = []
        for node in showing(program.app, pyatspi.ROLE_LABEL):
            try:
                if read(node) == (target, target):
                    found.append(node)
            except NotImplementedError:  # a label without a text interface
                pass
        return found
    found = wait_for(f"a label reading {target}", find, 10)
    if len(found) != 1:
        raise SystemExit(f"FAIL: {len(found)} labels read {target}")
    return found[0]


def no_password_fields(program):
    hidden = showing(program.app, pyatspi.ROLE_PASSWORD_TEXT)
    if hidden:
        raise SystemExit(f"FAIL: {len(hidden)} password fields, among them {hidden[0].name!r}")


def main():
    with running(os.path.realpath(sys.argv[1])) as program:
        program.click_lesson("一级")
        box = target_box(program, "有")
        no_password_fields(program)
        log("一级: the target box reads 有 as static text")

        # The code of 有 and the space bar, through the engine: the next target.
        wait_for("the panel reset", lambda: program.figure() == "0", 10)
        xdotool("key", "--delay", "120", "e", "space")
        wait_for("the entry counted", lambda: program.figure() == "1", 10)
        name, text = read(box)
        if len(text) != 1 or name != text:
            raise SystemExit(f"FAIL: after the entry the box reads {name!r} / {text!r}")
        log(f"after the entry: the box reads the next target {text}")

        program.click_lesson("二级")
        target_box(program, "好")
        no_password_fields(program)
        log("二级: the target box reads 好")
    log("PASS")


if __name__ == "__main__":
    main()
