#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end, as a learner: the real program under scripts/ime-session.sh (a
# real IBus or Fcitx 5 daemon with a Wubi 86 engine), one mouse click on a
# lesson label, then keys typed at once, nothing else. The keystroke figure of
# the statistics panel or, in the phrase lesson that counts none, the text of
# the lesson's box, read through the accessibility bus, tells whether the keys
# reached the box after the click (see key_arrives).
#
#   ime-session.sh ibus|fcitx5 lesson_click_e2e.py PATH/TO/wubi-tutor [--wm]
#
# --wm runs openbox first; without it there is no window manager at all.
import contextlib
import os
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi

TITLE = "翎川五笔高手速成5.0"
# Label39, the keystroke figure, lies this far from the first lesson label
# (96 and -8 pixels: 1440 and -120 twips at 96 dpi).
KEYSTROKES_OFFSET = (96, -8)
# A freshly opened window, then lessons in an order that moves between boxes
# of both sizes, repeats a lesson and returns to earlier ones.
SEQUENCE = ["字母", "字母", "口诀", "字根", "一级", "二级", "字母", "一级",
            "词组", "三级", "字根", "四级", "口诀", "一级", "一级"]
CODE_LESSONS = {"一级", "二级", "三级", "四级", "词组"}


def log(*args):
    print(*args, flush=True)


def xdotool(*args):
    return subprocess.run(["xdotool", *args], check=True, capture_output=True,
                          text=True).stdout


def wait_for(what, probe, limit):
    deadline = time.monotonic() + limit
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise SystemExit(f"FAIL: {what} within {limit} s")
        time.sleep(0.1)


def keep_failure_shot():
    """The screen as a failure left it, while the program still shows it."""
    path = os.environ.get("WUBI_FAILURE_SHOT")
    if path and not os.path.exists(path):
        subprocess.run(["import", "-window", "root", path], capture_output=True)


def point_at(x, y):
    # "mousemove --sync" waits for the pointer to move, which it never does
    # when it is already there (a learner clicking the same lesson again): the
    # wait then runs into xdotool's own timeout of about 15 s.
    where = xdotool("getmouselocation", "--shell")
    if f"X={x}\nY={y}\n" not in where:
        xdotool("mousemove", "--sync", str(x), str(y))


def splash_shown():
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{TITLE}$"],
                          capture_output=True).returncode == 0


def find_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == "wubi-tutor":
            return app
    return None


def showing(app, role):
    found = []

    def walk(node, depth):
        if node is None or depth > 12:
            return
        states = node.getState()
        if not states.contains(pyatspi.STATE_SHOWING):
            return
        if node.getRole() == role:
            found.append(node)
        for child in node:
            walk(child, depth + 1)

    for top in app:
        walk(top, 0)
    return found


def fresh_name(node):
    # The bus client may keep a name it read before; ask the program again.
    try:
        node.clear_cache()
    except AttributeError:
        pass
    return node.name


def origin(node):
    e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


class Program:
    def __init__(self, exe, edition98=False):
        self.work = tempfile.mkdtemp()
        folder = os.path.dirname(os.path.realpath(exe))
        for name in os.listdir(folder):
            path = os.path.join(folder, name)
            if os.path.isfile(path) and not os.access(path, os.X_OK) and name != "option.txt":
                os.symlink(path, os.path.join(self.work, name))
        shutil.copy(exe, os.path.join(self.work, "wubi-tutor"))
        if edition98:
            with open(os.path.join(self.work, "option.txt"), "w") as f:
                f.write(" 1.0\r\n")
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
        self.process = subprocess.Popen([os.path.join(self.work, "wubi-tutor")], env=env)
        self.app = wait_for("the program on the accessibility bus", self.find_app, 30)
        wait_for("the frame", lambda: subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--name", "作者"],
            capture_output=True).returncode == 0, 15)
        # The learner starts once the splash has gone by itself.
        wait_for("the splash to close", lambda: not splash_shown(), 15)
        time.sleep(0.5)
        self.lessons = {}
        labels = wait_for("the lesson labels", lambda: [
            l for l in showing(self.app, pyatspi.ROLE_LABEL) if fresh_name(l) in SEQUENCE], 10)
        for l in labels:
            self.lessons[fresh_name(l)] = l
        x, y, _, _ = origin(self.lessons["字母"])
        want = (x + KEYSTROKES_OFFSET[0], y + KEYSTROKES_OFFSET[1])
        matches = [l for l in showing(self.app, pyatspi.ROLE_LABEL) if origin(l)[:2] == want]
        if len(matches) != 1:
            raise SystemExit(f"FAIL: the keystroke figure at {want}: {len(matches)} labels")
        self.keystrokes = matches[0]

    def find_app(self):
        if self.process.poll() is not None:
            raise SystemExit(f"FAIL: the program ended ({self.process.returncode})")
        return find_app()

    def click_lesson(self, caption):
        x, y, w, h = origin(self.lessons[caption])
        point_at(x + w // 2, y + h // 2)
        xdotool("click", "1")

    def figure(self):
        return fresh_name(self.keystrokes)

    def typed_text(self):
        # The shown box that takes typing is the lesson's (the target box and
        # the edition box are read-only).
        for node in showing(self.app, pyatspi.ROLE_TEXT):
            if node.getState().contains(pyatspi.STATE_EDITABLE):
                node.clear_cache()
                text = node.queryText()
                return text.getText(0, text.characterCount)
        return ""

    def key_counted(self):
        return self.figure() not in ("0", "") or self.typed_text() != ""

    def close(self):
        stop(self.process)
        shutil.rmtree(self.work, ignore_errors=True)


def stop(process):
    """Ends a process the test started: asked first, then made to."""
    process.terminate()
    try:
        process.wait(5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


@contextlib.contextmanager
def running(exe, **options):
    """The program, its screen kept when a step fails, closed at the end."""
    program = Program(exe, **options)
    try:
        yield program
    except BaseException:
        keep_failure_shot()
        raise
    finally:
        program.close()


def type_entry(caption, times=1):
    """Entries: a code and the space bar in the code lessons, else a letter."""
    if caption in CODE_LESSONS:
        xdotool("key", "--delay", "120", *(["e", "space"] * times))
    else:
        xdotool("key", "--delay", "120", *(["a"] * times))


def figure_value(text):
    return int(text) if text.isdigit() else 0


def key_arrives(program, caption, before):
    """Types one entry at once after the lesson click; True when it counts.

    `before` is the keystroke figure before the click. The click sets it to 0
    and the entry then counts 1 (2 when a code and its space reach the box
    through a plain layout), so with `before` at 3 or more a figure between 0
    and `before` shows both the click and the entry after it, however late the
    figure is read; from 0 any count shows the entry. The phrase lesson counts
    none: its figure reads 0 and its box holds what was typed.
    """
    type_entry(caption)

    def counted():
        if caption == "词组":
            return program.figure() == "0" and program.typed_text() != ""
        figure = figure_value(program.figure())
        return 0 < figure < before if before >= 3 else figure > 0

    return wait_for_key(counted)


def count_to_three(program, caption):
    """Two more entries, so that the lesson's figure reads 3 or more before the
    next click; returns the figure."""
    if caption == "词组":
        return 0
    type_entry(caption, times=2)
    wait_for(f"two more entries in {caption}", lambda: figure_value(program.figure()) >= 3, 10)
    return figure_value(program.figure())


def wait_for_key(counted):
    # A lost key never arrives, so the bound only has to outlast a busy machine.
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        if counted():
            return True
        time.sleep(0.1)
    return False


def lesson_clicks(exe):
    program = Program(exe)
    try:
        lost = []
        before = figure_value(program.figure())
        for n, caption in enumerate(SEQUENCE, 1):
            program.click_lesson(caption)
            ok = key_arrives(program, caption, before)
            figure = program.figure()
            if not ok:
                log(f"click {n:2} {caption}: KEY LOST (keystrokes {figure!r} after "
                    f"{before}, box {program.typed_text()!r})")
                lost.append(n)
                keep_failure_shot()
                before = figure_value(program.figure())
                continue
            # Typed before the switch to Wubi took effect, a code and its
            # space count as two entries of plain text.
            plain = caption in CODE_LESSONS and figure == "2"
            log(f"click {n:2} {caption}: typed" + (" through the plain layout" if plain else ""))
            before = count_to_three(program, caption)
        return lost
    except BaseException:
        keep_failure_shot()
        raise
    finally:
        program.close()


def message_box_then_keys(exe):
    """A 98 edition with only an 86 engine: the code lesson's click reports it."""
    program = Program(exe, edition98=True)
    try:
        program.click_lesson("一级")
        # The learner closes the message with the Enter key; the keys then go
        # to the lesson without another click.
        wait_for("the not-installed message", lambda: subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--name", f"^{TITLE}$"],
            capture_output=True).returncode == 0, 10)
        time.sleep(0.5)
        xdotool("key", "Return")
        wait_for("the message to close", lambda: not splash_shown(), 10)
        time.sleep(0.5)
        # A code and the space bar, as in any code lesson: with a Wubi engine
        # still active a lone letter is only a code being typed.
        xdotool("key", "--delay", "120", "e", "space")
        typed = wait_for_key(program.key_counted)
        if not typed:
            keep_failure_shot()
        return typed
    except BaseException:
        keep_failure_shot()
        raise
    finally:
        program.close()


@contextlib.contextmanager
def window_manager():
    """openbox, once it manages the screen; ended with the block, slow or not."""
    wm = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL)
    try:
        wait_for("openbox", lambda: "window id" in subprocess.run(
            ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True,
            text=True).stdout, 10)
        yield wm
    finally:
        stop(wm)


def main():
    exe = os.path.realpath(sys.argv[1])
    wm = "--wm" in sys.argv[2:]
    with window_manager() if wm else contextlib.nullcontext():
        setting = f"{os.environ.get('IME_FRAMEWORK', '?')}, {'openbox' if wm else 'no window manager'}"
        lost = lesson_clicks(exe)
        log(f"{setting}: keys lost after clicks {lost} of {len(SEQUENCE)}")
        after_message = message_box_then_keys(exe)
        log(f"{setting}: key after the message box {'typed' if after_message else 'LOST'}")
    if lost or not after_message:
        raise SystemExit("FAIL")
    log("PASS")


if __name__ == "__main__":
    main()
