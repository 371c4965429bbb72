#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end: the real program on a private X server with no window manager,
# driven from outside with xdotool. Checks what only a real desktop shows: the
# splash window's size, place and lifetime, and the frame's captions as the
# desktop sees them after each menu command (chosen with Alt and the arrows).
#
#   shell_e2e.sh PATH/TO/wubi-tutor
#
# The program runs from a private copy of its application folder, with a
# private HOME and no session bus, so it touches nothing of the machine's.
set -euo pipefail
# shellcheck source=../../scripts/lib/session.sh
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/session.sh"
exe=$(realpath "$1")
work=$(mktemp -d)
app="" xvfb=""
forget_failure_shot
cleanup() {
  # A failure's screen (WUBI_FAILURE_SHOT), before the program goes.
  if (($? != 0)) && [ -n "$xvfb" ]; then
    keep_failure_shot
    report_failure_shot
  fi
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

for f in "$(dirname "$exe")"/*; do
  [ -f "$f" ] && [ ! -x "$f" ] && ln -s "$f" "$work/"
done
cp "$exe" "$work/wubi-tutor"

mkfifo "$work/display"
# -noreset: no reset, and no refused connections, between two clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
read -r display <"$work/display"
export DISPLAY=":$display" HOME="$work" XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb
unset DBUS_SESSION_BUS_ADDRESS IBUS_ADDRESS QT_IM_MODULE XMODIFIERS

title='翎川五笔高手速成5.0'
captions=(
  '翎川五笔高手速成5.0     作者：蒲澄岚　　练习过程中按Ｆ１可获帮助'
  '翎川五笔高手速成5.0   提示：按↑、↓键可上、下翻一页，按Page Up键、Page Down键可上、下翻十页'
  '翎川五笔高手速成5.0     作者：蒲澄岚'
  '翎川五笔高手速成5.0     作者：蒲澄岚'
  '翎川五笔高手速成5.0     作者：蒲澄岚'
)

"$work/wubi-tutor" &
app=$!

# The splash: 7485 x 4725 twips at 96 dpi, centred.
splash=$(timeout 10 xdotool search --sync --onlyvisible --name "^${title}\$" | head -1) ||
  fail "no splash window"
geometry=$(xdotool getwindowgeometry "$splash")
grep -q 'Geometry: 499x315' <<<"$geometry" || fail "splash size: $geometry"
grep -Eq 'Position: (390|391),(354|355)' <<<"$geometry" || fail "splash not centred: $geometry"

# After a second the frame opens with its stored caption.
frame=$(timeout 10 xdotool search --sync --onlyvisible --name '作者' | head -1) || fail "no frame"
name=$(xdotool getwindowname "$frame")
[ "$name" = "${captions[0]}" ] || fail "initial caption [$name]"

# Each command from the menu, by keyboard: Alt, then Right to the item, Return.
for i in 1 2 3 4 0; do
  xdotool windowfocus --sync "$frame"
  xdotool key alt
  for ((k = 0; k < i; k++)); do xdotool key Right; done
  xdotool key Return
  expected=${captions[$i]}
  for ((t = 0; t < 50; t++)); do
    name=$(xdotool getwindowname "$frame")
    [ "$name" = "$expected" ] && break
    sleep 0.1
  done
  [ "$name" = "$expected" ] || fail "menu item $i: caption [$name], expected [$expected]"
  # The fingering test asks for a plain layout; with no input method running
  # here it says that none is installed, in a box with the program's title.
  if ((i == 3)); then
    box=""
    for ((t = 0; t < 50; t++)); do
      box=$(xdotool search --onlyvisible --name "^${title}\$" | grep -vx "$splash" | head -1) && break
      sleep 0.1
    done
    [ -n "$box" ] || fail "no message that the English layout is missing"
    xdotool windowfocus --sync "$box" key Return
  fi
done

# The splash closes by itself after five seconds; the program goes on.
for ((t = 0; t < 80; t++)); do
  xdotool search --onlyvisible --name "^${title}\$" >/dev/null || break
  sleep 0.1
done
xdotool search --onlyvisible --name "^${title}\$" >/dev/null && fail "splash still shown"
kill -0 "$app" || fail "the program ended"
echo "PASS"
