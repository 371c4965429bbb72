#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end, as a learner: the Wubi 86 engine is installed but not in the
# learner's list of input methods (scripts/ime-session.sh with
# IME_WUBI_ENABLED=no). A click on "一级" asks whether to add it.
#
#   IME_WUBI_ENABLED=no ime-session.sh ibus|fcitx5 add_engine_e2e.py PATH/TO/wubi-tutor
#
# First run: 取消 gives the not-installed message, and a second click gives
# it again without asking (once per run). Second run of the program: asked
# again; 添加 appends the engine to the learner's list, read back from the
# daemon (IBus: the preload-engines setting), the other entries untouched,
# and the lesson's first target typed through it is counted as right.
# It runs under openbox, as on any desktop: with no window manager at all, the
# focus goes nowhere when a box closes under the mouse, and Fcitx 5 then hears
# of no box to switch for until the learner clicks into the window.
import ast
import os
import subprocess
import sys
import time

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lesson_click_e2e import (fresh_name, log, origin, point_at, running,  # noqa: E402
                              showing, wait_for, window_manager, xdotool)

NOT_INSTALLED = "您未安装五笔输入法"
# The level-1 lesson's targets and their Wubi 86 codes.
LEVEL1 = dict(zip("一地在要工上是中国同和的有人我主产不为这民了发以经",
                  "gfdsahjklmtrewqyuiopnbvcx"))
# Label40, the figure of right entries, lies this far from the first lesson
# label (2880 and -120 twips at 96 dpi).
RIGHT_OFFSET = (192 - 16, -8)


def run(*args):
    return subprocess.run(args, check=True, capture_output=True, text=True).stdout


def enabled_engines():
    """The learner's list as the framework keeps it."""
    if os.environ["IME_FRAMEWORK"] == "ibus":
        return ast.literal_eval(
            run("gsettings", "get", "org.freedesktop.ibus.general", "preload-engines"))
    reply = ast.literal_eval(run(
        "gdbus", "call", "--session", "--dest", "org.fcitx.Fcitx5", "--object-path",
        "/controller", "--method", "org.fcitx.Fcitx.Controller1.InputMethodGroupInfo",
        "Default"))
    return [name for name, _layout in reply[1]]


def current_engine():
    if os.environ["IME_FRAMEWORK"] == "ibus":
        address = run("ibus", "address").strip()
        # While its engine list is being replaced IBus has no global engine for
        # a moment and answers the property with an error: none yet.
        try:
            return run("gdbus", "call", "--address", address, "--dest", "org.freedesktop.IBus",
                       "--object-path", "/org/freedesktop/IBus", "--method",
                       "org.freedesktop.DBus.Properties.Get", "org.freedesktop.IBus",
                       "GlobalEngine")
        except subprocess.CalledProcessError:
            return ""
    return run("gdbus", "call", "--session", "--dest", "org.fcitx.Fcitx5", "--object-path",
               "/controller", "--method", "org.fcitx.Fcitx.Controller1.CurrentInputMethod")


def box(program):
    """The message box shown now: (its text, {button caption: node}), or None."""
    for role in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG):
        for dialog in showing(program.app, role):
            texts, buttons = [], {}

            def walk(node, depth):
                if node is None or depth > 6:
                    return
                if node.getRole() == pyatspi.ROLE_LABEL and fresh_name(node):
                    texts.append(fresh_name(node))
                elif node.getRole() == pyatspi.ROLE_PUSH_BUTTON:
                    buttons[fresh_name(node)] = node
                for child in node:
                    walk(child, depth + 1)

            walk(dialog, 0)
            if buttons:
                return "\n".join(texts), buttons
    return None


def click(node):
    x, y, w, h = origin(node)
    point_at(x + w // 2, y + h // 2)
    xdotool("click", "1")


def answer(program, caption):
    """Waits for a box with the button `caption`, clicks it; returns the box's text."""
    text, buttons = wait_for(f"a message box with {caption}",
                             lambda: (b := box(program)) and caption in b[1] and b, 10)
    click(buttons[caption])
    # Another box may follow at once (the not-installed message).
    wait_for("the question to close",
             lambda: (b := box(program)) is None or caption not in b[1], 10)
    return text


def close_message(program):
    text, buttons = wait_for("a message box", lambda: box(program), 10)
    if len(buttons) != 1:
        raise SystemExit(f"FAIL: a question instead of a message: {text!r} {list(buttons)}")
    click(next(iter(buttons.values())))
    wait_for("the message box to close", lambda: box(program) is None, 10)
    return text


def target(program):
    """The level-1 target the window shows (nothing is typed yet)."""
    # The big target box: its character may be given as its name or its text.
    for role in (pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_TEXT, pyatspi.ROLE_STATIC,
                 pyatspi.ROLE_LABEL):
        for node in showing(program.app, role):
            shown = [fresh_name(node)]
            try:
                text = node.queryText()
                shown.append(text.getText(0, text.characterCount))
            except NotImplementedError:
                pass
            for s in shown:
                if s in LEVEL1:
                    return s
    return None


def right_figure(program):
    x, y, _, _ = origin(program.lessons["字母"])
    want = (x + RIGHT_OFFSET[0], y + RIGHT_OFFSET[1])
    matches = [l for l in showing(program.app, pyatspi.ROLE_LABEL) if origin(l)[:2] == want]
    if len(matches) != 1:
        raise SystemExit(f"FAIL: the right-entries figure at {want}: {len(matches)} labels")
    return matches[0]


def declined(exe, before):
    with running(exe) as program:
        program.click_lesson("一级")
        question = answer(program, "取消")
        log(f"asked: {question!r}")
        if "五笔输入法“" not in question or "添加到您的输入法" not in question:
            raise SystemExit(f"FAIL: the question reads {question!r}")
        message = close_message(program)
        if message != NOT_INSTALLED:
            raise SystemExit(f"FAIL: after 取消 the message reads {message!r}")
        # Asked once per run: the next click only reports.
        program.click_lesson("一级")
        message = close_message(program)
        if message != NOT_INSTALLED:
            raise SystemExit(f"FAIL: the second click shows {message!r}")
        if enabled_engines() != before:
            raise SystemExit(f"FAIL: 取消 changed the list to {enabled_engines()}")
        log("取消: the not-installed message, twice; the list unchanged")


def added(exe, before):
    wubi = os.environ["IME_WUBI86"]
    with running(exe) as program:
        program.click_lesson("一级")
        question = answer(program, "添加")
        log(f"asked again in a new run: {question!r}")
        after = wait_for("the engine in the learner's list",
                         lambda: (e := enabled_engines()) != before and e, 10)
        if after != before + [wubi]:
            raise SystemExit(f"FAIL: the list went from {before} to {after}")
        wait_for(f"{wubi} active", lambda: wubi in current_engine(), 10)
        first = wait_for("the lesson's target", lambda: target(program), 10)
        # The panel's right-entries figure must go from 0 to 1.
        right = right_figure(program)
        wait_for("the panel reset", lambda: fresh_name(right) == "0", 10)
        time.sleep(0.6)
        xdotool("key", "--delay", "120", LEVEL1[first], "space")
        wait_for(f"{first} typed and counted right", lambda: fresh_name(right) == "1", 10)
        log(f"添加: {before} -> {after}; {first} typed as {LEVEL1[first]} and counted")


def main():
    exe = os.path.realpath(sys.argv[1])
    before = os.environ["IME_ENABLED"].split()
    if enabled_engines() != before:
        raise SystemExit(f"FAIL: the session enabled {enabled_engines()}, not {before}")
    with window_manager():
        declined(exe, before)
        added(exe, before)
    log("PASS")


if __name__ == "__main__":
    main()
