#!/usr/bin/env bash
# Startup benchmark: time from starting the tutor to its first window being
# mapped, and its resident memory 3 s after the practice window shows, against a
# minimal Qt 6 QMdiArea program measured in the same run, interleaved, on a
# private X server with no window manager. Prints the medians and the ratios.
#
#   bash bench/startup.sh [BIN_DIR] [RUNS]
#
# BIN_DIR is a build's bin folder holding wubi-tutor, minimal_mdi and launchwatch
# (default build/release/bin; configure with -DCMAKE_BUILD_TYPE=Release).
# With WUBI_BENCH_BREAKDOWN=1 it then runs each program once more and lists what
# is resident at the same moment, by mapping (font files, libraries, heap,
# anonymous memory), largest first.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bin=${1:-build/release/bin}
runs=${2:-15}
for exe in wubi-tutor minimal_mdi launchwatch; do
  [ -x "$bin/$exe" ] || { echo "missing $bin/$exe (build the release preset first)" >&2; exit 2; }
done

# Xvfb picks a free display and tells us which.
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -f "$fifo"' EXIT
read -r display <"$fifo"
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
unset QT_IM_MODULE XMODIFIERS

# The practice window shows 1 s after the splash maps; the minimal program shows
# its child window with its first map.
measure() { # name hold_seconds program
  "$bin/launchwatch" -H "$2" -- "$3" | sed -n 's/.*map_ms=\([0-9.]*\).*rss_kb=\([0-9]*\).*/\1 \2/p'
}
tutor=() minimal=()
for ((i = 0; i < runs; i++)); do
  tutor+=("$(measure tutor 4 "$bin/wubi-tutor")")
  minimal+=("$(measure minimal 3 "$bin/minimal_mdi")")
done

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
column() { printf '%s\n' "${@:2}" | awk -v c="$1" '{print $c}' | median; }
t_map=$(column 1 "${tutor[@]}") t_rss=$(column 2 "${tutor[@]}")
m_map=$(column 1 "${minimal[@]}") m_rss=$(column 2 "${minimal[@]}")
awk -v tm="$t_map" -v mm="$m_map" -v tr="$t_rss" -v mr="$m_rss" -v n="$runs" 'BEGIN {
  printf "runs %d each, medians\n", n
  printf "time to map:  tutor %.1f ms, minimal %.1f ms, ratio %.2f (target <= 1.2)\n", tm, mm, tm / mm
  printf "resident:     tutor %.1f MB, minimal %.1f MB, ratio %.2f (target <= 1.3)\n", tr / 1024, mr / 1024, tr / mr
}'

# Resident kilobytes by mapping: file-backed pages count in full for every
# page the program touched or the kernel mapped around it.
breakdown() { # program hold_seconds
  "$1" >/dev/null 2>&1 &
  local pid=$!
  sleep "$2"
  printf '%s: %s\n' "${1##*/}" "$(grep VmRSS "/proc/$pid/status")"
  awk '/^[0-9a-f]+-[0-9a-f]+ / { name = NF >= 6 ? $6 : "[anonymous]" }
       /^Rss:/ { kb[name] += $2 }
       END { for (n in kb) if (kb[n] >= 100) printf "%8d kB  %s\n", kb[n], n }' \
    "/proc/$pid/smaps" | sort -rn | head -20
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}
if [ "${WUBI_BENCH_BREAKDOWN:-0}" = 1 ]; then
  breakdown "$bin/wubi-tutor" 4
  breakdown "$bin/minimal_mdi" 3
fi
