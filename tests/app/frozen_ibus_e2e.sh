#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end, inside scripts/ime-session.sh ibus: the IBus daemon is frozen
# (SIGSTOP) before the program starts, as a hung daemon would be. Qt's IBus
# input context would hang the start for good; the program must still show
# its frame within a few seconds, with a message box saying why Chinese
# cannot be typed, and stay usable once the box is closed.
#
#   frozen_ibus_e2e.sh PATH/TO/wubi-tutor
set -euo pipefail
# shellcheck source=../../scripts/lib/session.sh
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/session.sh"
exe=$(realpath "$1")
[ "${IME_FRAMEWORK:-}" = ibus ] && [ -n "${IME_DAEMON_PID:-}" ] ||
  { echo "run me through scripts/ime-session.sh ibus" >&2; exit 2; }
work=$(mktemp -d)
app=""
cleanup() {
  # A failure's screen, while the program still shows it.
  (($? == 0)) || keep_failure_shot
  kill -CONT "$IME_DAEMON_PID" 2>/dev/null || true
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A private copy of the application folder, so no settings are left behind.
for f in "$(dirname "$exe")"/*; do
  [ -f "$f" ] && [ ! -x "$f" ] && ln -s "$f" "$work/"
done
cp "$exe" "$work/wubi-tutor"

kill -STOP "$IME_DAEMON_PID"
start=$SECONDS
"$work/wubi-tutor" &
app=$!

frame=$(timeout 10 xdotool search --sync --onlyvisible --name '作者' | head -1) ||
  fail "no frame within 10 s"
# The message box: a dialog with the program's title (the splash has the
# title too, but is no dialog).
dialog=""
for ((t = 0; t < 50; t++)); do
  for w in $(xdotool search --onlyvisible --name '^翎川五笔高手速成5.0$' 2>/dev/null); do
    xprop -id "$w" _NET_WM_WINDOW_TYPE | grep -q DIALOG && dialog=$w
  done
  [ -n "$dialog" ] && break
  sleep 0.1
done
[ -n "$dialog" ] || fail "no message box"
elapsed=$((SECONDS - start))
((elapsed <= 8)) || fail "frame and message took ${elapsed} s"
if [ -n "${FROZEN_IBUS_SCREENSHOT:-}" ]; then
  import -window root "$FROZEN_IBUS_SCREENSHOT" || true
fi

# Closing the box leaves a working program: the frame's menu still answers.
xdotool windowfocus --sync "$dialog"
xdotool key Return
for ((t = 0; t < 50; t++)); do
  xwininfo -id "$dialog" 2>/dev/null | grep -q IsViewable || break
  sleep 0.1
done
xwininfo -id "$dialog" 2>/dev/null | grep -q IsViewable && fail "the message box did not close"
kill -0 "$app" || fail "the program ended"
xdotool windowfocus --sync "$frame"
# The second menu (the Wubi test) shows its hint in the caption.
xdotool key alt
xdotool key Right
xdotool key Return
for ((t = 0; t < 50; t++)); do
  name=$(xdotool getwindowname "$frame")
  [[ "$name" == *提示* ]] && break
  sleep 0.1
done
[[ "$name" == *提示* ]] || fail "the frame does not answer its menu: [$name]"
echo "PASS (frame and message after ${elapsed} s)"
