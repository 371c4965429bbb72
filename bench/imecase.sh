#!/usr/bin/env bash
# The key-to-pixels cases that go through a real input method, run by
# bench/report inside scripts/ime-session.sh fcitx5: level-1 codes (key, then
# space to commit) in the level-1 lesson and in the article test, each followed
# by minimal_lineedit committing the same way with the Wubi engine switched on.
# Only the commits (the space keys) are counted.
#
#   bench/imecase.sh BIN_DIR OUT_DIR ROUNDS
set -uo pipefail
bin=$1 out=$2 rounds=$3
here=$(dirname "${BASH_SOURCE[0]}")
codes=$("$bin/known_keys" level1 7 64)
reference() {
  "$bin/minimal_lineedit" >/dev/null 2>&1 &
  local line=$! w
  w=$("$bin/keylat" -p "$line" -I 2>/dev/null)
  xdotool windowfocus --sync "$w" 2>/dev/null
  sleep 0.5
  fcitx5-remote -s "$IME_WUBI86"
  "$bin/keylat" -w "$w" -F -s "$codes" -N 120 -W 2 -B 0 -o "$1" >/dev/null 2>&1
  kill "$line"
}
for ((i = 0; i < rounds; i++)); do
  # The level-1 label lies 61 pixels under the letter label.
  "$here/keycase.sh" "$bin" 361,194 "$codes" "$out/level1.$i.csv" 120 >/dev/null
  reference "$out/ref1.$i.csv"
  "$here/keycase.sh" "$bin" "$MENU_ARTICLE" "$codes" "$out/article.$i.csv" 120 >/dev/null
  reference "$out/ref2.$i.csv"
done
