#!/usr/bin/env bash
# The key-to-pixels rows of bench/report: the first damage after each key,
# median and p90 over all rounds' keys, against a minimal Qt 6 QLineEdit
# (minimal_lineedit) measured between the tutor's cases of each round:
#   letter lesson   a right key (the targets of a seeded tutor, bench/known_keys)
#   fingering test  the shown text typed
#   level-1 lesson  a committed character (code key, then space), through Fcitx 5
#   article test    the same commits
# The last two run in scripts/ime-session.sh fcitx5, where the reference commits
# the same codes; only the commits (space keys) count there.
#
#   bench/keyrows.sh BIN_DIR ROUNDS
#
# Prints one "label|tutor|reference|ratio|note" line per row. It starts its own
# Xvfb (1280x1024, no window manager): the lesson labels are clicked where the
# practice window puts them on that screen.
set -uo pipefail
bin=$(cd "$1" && pwd) rounds=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
fifo=$work/display
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
read -r display <"$fifo"
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work
unset QT_IM_MODULE XMODIFIERS
mapfile -t menu < <("$bin/menu_points" 五笔练习 五笔测试 指法练习 指法测试 2>/dev/null)
letters=$("$bin/known_keys" letters 7 64)
fingering=$("$bin/known_keys" fingering 7 64)
plain=asdfjklghqweruiop
for ((i = 0; i < rounds; i++)); do
  dbus-run-session -- "$here/keycase.sh" "$bin" 361,133 "$letters" "$work/letters.$i.csv" >/dev/null 2>&1
  dbus-run-session -- "$here/keycase.sh" "$bin" "${menu[3]}" "$fingering" "$work/fingering.$i.csv" >/dev/null 2>&1
  "$bin/minimal_lineedit" >/dev/null 2>&1 &
  line=$!
  "$bin/keylat" -p "$line" -F -s "$plain" -N 60 -B 0 -o "$work/line.$i.csv" >/dev/null 2>&1
  kill "$line"
done
MENU_ARTICLE=${menu[1]} IME_SESSION_TIMEOUT=$((200 * rounds)) \
  "$here/../scripts/ime-session.sh" fcitx5 "$here/imecase.sh" "$bin" "$work" "$rounds" >/dev/null 2>&1

stats() { # KEY_FILTER FILES...: "median p90 count" of the first damage
  local only=$1; shift
  awk -F, -v only="$only" 'FNR > 1 && $3 == "key" && $6 >= 0 && (only == "" || $4 == only) {print $6}' "$@" |
    sort -g | awk '{v[NR] = $1} END {if (!NR) print "nan nan 0"; else print v[int((NR + 1) / 2)], v[int(0.9 * (NR - 1)) + 1], NR}'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }
emit() { # label tutor-stats reference-stats note
  local t=($2) r=($3)
  echo "keys, $1, median (ms)|${t[0]}|${r[0]}|$(ratio "${t[0]}" "${r[0]}")|$4; n=${t[2]}/${r[2]}"
  echo "keys, $1, p90 (ms)|${t[1]}|${r[1]}|$(ratio "${t[1]}" "${r[1]}")|target <= 1.1"
}
ref=$(stats "" "$work"/line.*.csv)
emit "letter lesson" "$(stats "" "$work"/letters.*.csv)" "$ref" "minimal QLineEdit; target <= 1.1"
emit "fingering test" "$(stats "" "$work"/fingering.*.csv)" "$ref" "minimal QLineEdit; target <= 1.1"
emit "level-1 commit (fcitx5)" "$(stats space "$work"/level1.*.csv)" "$(stats space "$work"/ref1.*.csv)" \
  "QLineEdit committing the same codes"
emit "article commit (fcitx5)" "$(stats space "$work"/article.*.csv)" "$(stats space "$work"/ref2.*.csv)" \
  "QLineEdit committing the same codes"
