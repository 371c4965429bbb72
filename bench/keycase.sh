#!/usr/bin/env bash
# One key-to-pixels case of bench/report: starts a fresh tutor with a fixed
# seed (so bench/known_keys knows the targets it will show), clicks a lesson
# label or a menu command, returns any message box, then times the keys with
# keylat into a CSV. Run on an X display without a window manager, in its own
# session bus:
#
#   bench/keycase.sh BIN_DIR X,Y KEYS CSV [N]
#
# X,Y is where to click (root coordinates); N is keylat's sample count
# (default 60). Prints keylat's summary line.
set -uo pipefail
bin=$1 point=$2 keys=$3 csv=$4 n=${5:-60}
WUBI_TUTOR_SEED=7 "$bin/wubi-tutor" >/dev/null 2>&1 &
tutor=$!
trap 'kill "$tutor" 2>/dev/null' EXIT
frame=$("$bin/keylat" -p "$tutor" -n 作者 -I 2>/dev/null) || exit 2
sleep 5.5 # the splash closes and the practice window is up
xdotool mousemove ${point/,/ } click 1
sleep 0.8
# A lesson may switch the input method and say it is missing: Return to it.
for w in $(xdotool search --onlyvisible --pid "$tutor" 2>/dev/null); do
  [ "$((w))" = "$((frame))" ] && continue
  xdotool windowfocus --sync "$w" key Return 2>/dev/null || true
done
sleep 0.3
"$bin/keylat" -w "$frame" -F -s "$keys" -N "$n" -W 2 -B 0 -o "$csv" 2>/dev/null | grep '^summary'
