#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The measurements of bench/report, run inside scripts/ime-session.sh fcitx5 (a
# private Xvfb without a window manager, a session bus, Fcitx 5 with Wubi 86),
# where the tutor and its references meet the same desktop:
#
#   bench/session.sh BIN_DIR OUT_DIR ROUNDS [SECTION...]
#
# SECTION is startup, menus, memory or keys (default: all). It writes
# OUT_DIR/rows.tsv, one line per row (id, samples each side needs per round,
# unit, start and end events, reference), and OUT_DIR/samples.tsv, one line per
# sample (row, side, round, value); bench/table.py reads both. Rounds are
# interleaved: the tutor and its reference take turns, the one going first
# alternating. Every program it starts ends with it, by PID.
set -uo pipefail
bin=$(cd "$1" && pwd) out=$2 rounds=$3
shift 3
sections=${*:-startup menus memory keys}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
rows=$out/rows.tsv samples=$out/samples.tsv
: >"$rows"
: >"$samples"
started=()
finish() {
  local pid
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${started[@]}"; do wait "$pid" 2>/dev/null; done
}
trap finish EXIT

row() { printf '%s\t%s\t%s\t%s\t%s\n' "$@" >>"$rows"; } # id per-round unit events reference
sample() { printf '%s\t%s\t%s\t%s\n' "$@" >>"$samples"; } # row side round value
first_side() { (($1 % 2)) && echo ref || echo tutor; }     # who goes first in round $1
field() { sed -n "s/.* $1=\([-0-9.]*\).*/\1/p" <<<" $2"; }  # key=value of a launchwatch line
rss_kb() { awk '/^VmRSS/ {print $2}' "/proc/$1/status"; }
kb_to_mb() { awk -v v="$1" 'BEGIN { printf "%.1f", v / 1024 }'; }

# Where to click, read from the tutor's own windows on this display.
declare -A at
while read -r name point; do at[$name]=$point; done < <("$bin/tutor_layout" points)
[ -n "${at[Label2]:-}" ] && [ -n "${at[client]:-}" ] || { echo "tutor_layout points failed" >&2; exit 2; }
menu=("${at[练习]}" "${at[测试]}" "${at[zflx]}" "${at[zfcs]}" "${at[说明]}" "${at[记录]}")
names=(practice "article test" "fingering practice" "fingering test" settings record)

# A program started for the rows below, its pid in $started_pid and its frame
# (the largest window of that pid whose title holds $2) in $frame.
start() { # title-part command...
  local part=$1; shift
  "$@" >/dev/null 2>&1 &
  started_pid=$!
  started+=("$started_pid")
  frame=$("$bin/keylat" -p "$started_pid" -n "$part" -I 2>/dev/null)
}
# Windows of a pid other than its frame: a message box holding the next click.
extra_windows() { # pid frame
  local w n=0
  for w in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
    [ "$((w))" = "$(($2))" ] || n=$((n + 1))
  done
  echo "$n"
}

# --- Start-up -----------------------------------------------------------------
# Each program starts afresh; launchwatch times its windows and the moments it
# logs, samples its memory 0.5 s and 3 s after the second window's first paint,
# then types the same 50 keys (the tutor into its letter lesson, the reference
# into its focused line edit) and samples once more a second later.
if [[ " $sections " == *" startup "* ]]; then
  row splash 1 ms "exec → splash painted (first damage after its map)" "splash_mdi: splash drawing Chinese text"
  row wait 1 ms "timer armed → tick (both timers 1,000 ms, coarse)" "splash_mdi: the same timers"
  row tick 1 ms "splash timer tick → practice window painted" "splash_mdi: tick → QMdiArea frame and child painted"
  row start 1 ms "exec → practice window painted, less the measured timer wait" "splash_mdi: exec → child painted, less its wait"
  for m in rss pss; do
    row "${m}_0.5" 1 MB "$m 0.5 s after the practice window's first paint" "splash_mdi: the same moment"
    row "${m}_3" 1 MB "$m 3 s after it (the tutor gives memory back at 1 s)" "splash_mdi: the same moment"
    row "${m}_keys" 1 MB "$m after 50 keys, 1 s later" "splash_mdi: the same 50 keys"
  done
  keys=$("$bin/known_keys" letters 7 50)
  export QT_LOGGING_RULES='wubi.startup.debug=true'
  export QT_MESSAGE_PATTERN='mark %{time boot} %{category} %{message}'
  launch() { # side round
    local program=$bin/splash_mdi typing="xdotool type --delay 40 $keys" line
    if [ "$1" = tutor ]; then
      program=$bin/wubi-tutor
      typing="xdotool mousemove ${at[Label2]/,/ } click 1 && sleep 0.5 && $typing"
    fi
    line=$(WUBI_TUTOR_SEED=7 "$bin/launchwatch" -w 2 -M -P 500,3000 -K "$typing" -A 1000 -T 30 -- "$program") ||
      { echo "start-up, $1, round $2: $line" >&2; return; }
    local paint=$(field paint_ms "$line") paint2=$(field paint2_ms "$line")
    local armed=$(field mark_armed_ms "$line") tick=$(field mark_tick_ms "$line")
    [ -n "$armed" ] && [ -n "$tick" ] || { echo "start-up, $1, round $2: no marks" >&2; return; }
    sample splash "$1" "$2" "$paint"
    sample wait "$1" "$2" "$(awk -v a="$armed" -v t="$tick" 'BEGIN { print t - a }')"
    sample tick "$1" "$2" "$(awk -v p="$paint2" -v t="$tick" 'BEGIN { print p - t }')"
    sample start "$1" "$2" "$(awk -v p="$paint2" -v a="$armed" -v t="$tick" 'BEGIN { print p - (t - a) }')"
    for m in rss pss; do
      sample "${m}_0.5" "$1" "$2" "$(kb_to_mb "$(field "${m}_500_kb" "$line")")"
      sample "${m}_3" "$1" "$2" "$(kb_to_mb "$(field "${m}_3000_kb" "$line")")"
      sample "${m}_keys" "$1" "$2" "$(kb_to_mb "$(field "${m}_cmd_kb" "$line")")"
    done
  }
  for ((i = 0; i < rounds; i++)); do
    if [ "$(first_side "$i")" = tutor ]; then launch tutor "$i"; launch ref "$i"; else launch ref "$i"; launch tutor "$i"; fi
  done
  unset QT_LOGGING_RULES QT_MESSAGE_PATTERN
fi

# --- Windows from the menu ----------------------------------------------------
# The tutor and two references run side by side, each raised in turn: a
# minimal MDI child from the menu, and the same controls as the tutor's window
# built by plain Qt code. One round clicks the six commands once in each; every
# click opens another window. The record window reads the private desktop's
# record, which holds little or nothing. A sample is the first damage in the
# client area after the press; a click whose damage does not cover a whole child window (or
# that left a message box) is no opening, and its row comes up short.
click_string() { local s="" k; for k in "$@"; do s+="{click:${menu[$k]}}"; done; echo "$s"; }
# A placed work window: 9,520 twips wide; at least 90 % of that must be drawn.
min_width=$((9520 * 9 / 10 / 15))
open_order=(1 4 3 2 0)   # the memory cycles' five windows
menu_order=(1 4 3 2 5 0) # the menu rows' six; the practice window last, open as at the start
clicks() { # pid frame csv n [order...]: click the commands, a sample each; prints the failures
  local pid=$1 win=$2 csv=$3 n=$4
  shift 4
  xdotool windowraise "$win" 2>/dev/null
  sleep 0.3
  "$bin/keylat" -w "$win" -s "$(click_string "$@")" -N "$n" -W 0 -B 0 -g 0 -q 30 -T 2000 \
    -r "${at[client]}" -o "$csv" >/dev/null 2>&1
  local boxes
  boxes=$(extra_windows "$pid" "$win")
  # A sample opened its window when its damage covered a whole child window.
  awk -F, -v min="$min_width" -v boxes="$boxes" '
    FNR > 1 && $3 == "key" { split($12, b, "x"); if ($6 < 0 || b[1] + 0 < min) bad++ }
    END { print bad + (boxes > 0 ? boxes : 0) }' "$csv"
}
if [[ " $sections " == *" menus "* || " $sections " == *" memory "* ]]; then
  "$bin/tutor_layout" dump "$out/forms.json" || { echo "tutor_layout dump failed" >&2; exit 2; }
  WUBI_TUTOR_SEED=7 start 作者 "$bin/wubi-tutor"
  tutor_pid=$started_pid tutor_frame=$frame
  sleep 5.5 # the splash closes itself
  start 五笔 "$bin/mdi_menu"
  minimal_pid=$started_pid minimal_frame=$frame
  start 五笔 "$bin/mdi_menu" --forms "$out/forms.json"
  plain_pid=$started_pid plain_frame=$frame
  sleep 1
fi
if [[ " $sections " == *" menus "* ]]; then
  for ((k = 0; k < ${#menu_order[@]}; k++)); do
    row "open$k" 1 ms "menu click → ${names[$k]} painted" "mdi_menu: a minimal MDI child from the menu"
    row "plain$k" 1 ms "menu click → ${names[$k]} painted" "mdi_menu --forms: its controls, plain Qt"
  done
  record() { # row-prefix side round csv
    awk -F, 'FNR > 1 && $3 == "key" {print $6}' "$4" | {
      local j=0 value
      while read -r value; do
        sample "$1${menu_order[$j]}" "$2" "$3" "$value"
        j=$((j + 1))
      done
    }
  }
  for ((i = 0; i < rounds; i++)); do
    sides=(tutor minimal plain)
    ((i % 2)) && sides=(minimal plain tutor)
    for side in "${sides[@]}"; do
      pid_var=${side}_pid frame_var=${side}_frame
      bad=$(clicks "${!pid_var}" "${!frame_var}" "$out/menu.$side.$i.csv" ${#menu_order[@]} "${menu_order[@]}")
      if ((bad)); then
        echo "menus, $side, round $i: $bad clicks opened no window" >&2
        continue
      fi
      case $side in
      tutor) record open tutor "$i" "$out/menu.$side.$i.csv"; record plain tutor "$i" "$out/menu.$side.$i.csv" ;;
      minimal) record open ref "$i" "$out/menu.$side.$i.csv" ;;
      plain) record plain ref "$i" "$out/menu.$side.$i.csv" ;;
      esac
    done
  done
fi

# --- Memory over repeated use ---------------------------------------------------
# 200 cycles of the five windows in the tutor and in the plain-Qt reference,
# every opening checked; resident memory a second after the first cycle and a
# second after the last. Then 2,000 lesson switches in the tutor's practice
# window, each checked by its repaint; memory after the first eight and after
# the last.
if [[ " $sections " == *" memory "* ]]; then
  row cycles 1 MB "RSS growth over 199 open/close cycles of the five windows, every opening checked" "mdi_menu --forms: the same"
  row switches 1 MB "RSS growth over 2,000 lesson switches, every switch checked" "none (growth from the first 8)"
  cycles() { # side pid frame
    local bad first after
    bad=$(clicks "$2" "$3" "$out/cycle1.$1.csv" 5 "${open_order[@]}")
    sleep 1
    first=$(rss_kb "$2")
    bad=$((bad + $(clicks "$2" "$3" "$out/cycles.$1.csv" 995 "${open_order[@]}")))
    sleep 1
    after=$(rss_kb "$2")
    if ((bad)); then
      echo "cycles, $1: $bad of 1,000 clicks opened no window" >&2
    else
      sample cycles "$([ "$1" = tutor ] && echo tutor || echo ref)" 0 "$(kb_to_mb $((after - first)))"
    fi
  }
  cycles tutor "$tutor_pid" "$tutor_frame"
  cycles plain "$plain_pid" "$plain_frame"

  lessons=""
  for l in Label2 Label9 Label10 Label13 Label15 Label16 Label23 Label24; do lessons+="{click:${at[$l]}}"; done
  switch() { # n csv: lesson clicks; prints those that drew nothing
    "$bin/keylat" -w "$tutor_frame" -s "$lessons" -N "$1" -W 0 -B 0 -g 0 -q 30 -T 2000 \
      -r "${at[client]}" -o "$2" >/dev/null 2>&1
    awk -F, 'FNR > 1 && $3 == "key" && $6 < 0 {bad++} END {print bad + 0}' "$2"
  }
  clicks "$tutor_pid" "$tutor_frame" "$out/practice.csv" 1 0 >/dev/null
  bad=$(switch 8 "$out/switch1.csv")
  sleep 1
  first=$(rss_kb "$tutor_pid")
  bad=$((bad + $(switch 1992 "$out/switches.csv")))
  sleep 1
  after=$(rss_kb "$tutor_pid")
  boxes=$(extra_windows "$tutor_pid" "$tutor_frame")
  if ((bad + boxes)); then
    echo "lesson switches: $bad of 2,000 drew nothing, $boxes message boxes" >&2
  else
    sample switches tutor 0 "$(kb_to_mb $((after - first)))"
  fi
fi
for pid in "${started[@]}"; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
started=()

# --- Key to pixels --------------------------------------------------------------
# A fresh seeded tutor per case (so known_keys knows the targets it shows) and a
# minimal QLineEdit run side by side; each round types the next keys into one,
# then into the other. The plain-key cases switch the reference to the plain
# layout, the commit cases to Wubi 86, as the tutor's lessons do.
if [[ " $sections " == *" keys "* ]]; then
  per=20
  total=$((per * rounds))
  row key_letters "$per" ms "key → first pixels, letter lesson (right letters)" "minimal_lineedit: the same keys"
  row key_fingering "$per" ms "key → first pixels, fingering test (its text)" "minimal_lineedit: the same keys"
  row key_level1 "$per" ms "commit (space) → first pixels, level-1 lesson" "minimal_lineedit: the same codes committed"
  row key_article "$per" ms "commit (space) → first pixels, article test" "minimal_lineedit: the same codes committed"
  keycase() { # row point-to-click keys engine keys-per-sample
    local id=$1 point=$2 keys=$3 engine=$4 step=$5
    WUBI_TUTOR_SEED=7 start 作者 "$bin/wubi-tutor"
    local t_pid=$started_pid t_win=$frame
    sleep 5.5
    xdotool mousemove ${point/,/ } click 1
    sleep 0.8
    start minimal_lineedit "$bin/minimal_lineedit"
    local r_pid=$started_pid r_win=$frame
    xdotool windowfocus --sync "$r_win" 2>/dev/null
    sleep 0.5
    fcitx5-remote -s "$engine"
    local boxes
    boxes=$(extra_windows "$t_pid" "$t_win")
    ((boxes == 0)) || echo "keys, $id: the tutor showed a message box" >&2
    for ((i = 0; i < rounds; i++)); do
      local slice=${keys:$((i * per * step)):$((per * step))}
      for side in $( [ "$(first_side "$i")" = tutor ] && echo tutor ref || echo ref tutor); do
        local win=$t_win
        [ "$side" = ref ] && win=$r_win
        xdotool windowraise "$win" 2>/dev/null
        "$bin/keylat" -w "$win" -F -s "$slice" -N $((per * step)) -W 0 -B 0 -o "$out/$id.$side.$i.csv" >/dev/null 2>&1
        # Commit cases count the space keys only.
        awk -F, -v step="$step" 'FNR > 1 && $3 == "key" && $6 >= 0 && (step == 1 || $4 == "space") {print $6}' \
          "$out/$id.$side.$i.csv" | while read -r v; do sample "$id" "$side" "$i" "$v"; done
      done
    done
    kill "$t_pid" "$r_pid" 2>/dev/null
    wait "$t_pid" "$r_pid" 2>/dev/null
  }
  keycase key_letters "${at[Label2]}" "$("$bin/known_keys" letters 7 "$total")" "$IME_PLAIN" 1
  keycase key_fingering "${menu[3]}" "$("$bin/known_keys" fingering 7 "$total")" "$IME_PLAIN" 1
  codes=$("$bin/known_keys" level1 7 "$total")
  keycase key_level1 "${at[Label13]}" "$codes" "$IME_WUBI86" 2
  keycase key_article "${menu[1]}" "$codes" "$IME_WUBI86" 2
fi
# A short row fails in bench/table.py; the status of the last program ended
# above is not the run's.
exit 0
