#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets with clang (libFuzzer, ASan, UBSan) into build/fuzz
# and runs each for the given seconds, two at a time, at low priority.
#
#   bash scripts/fuzz.sh [--tree BUILD_DIR] [seconds-per-target] [target ...]
#
# With --tree, the targets already built in that tree are run instead (the
# sanitize preset builds them; scripts/test.sh runs them from there), and what
# the run writes goes under it. Every target of tests/fuzz/ by default.
# Seeds come from tests/fuzz/corpus/<target>/ (read only); what a run learns
# goes to <tree>/corpus/<target>/, crashing inputs to <tree>/artifacts/<target>/,
# the output to <tree>/logs/<target>.log. Exits non-zero when any target finds
# a fault.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
tree=""
if [ "${1:-}" = --tree ]; then
  tree=${2:?usage: fuzz.sh [--tree BUILD_DIR] [seconds] [target ...]}
  shift 2
fi
seconds=${1:-600}
shift || true
all=()
for f in tests/fuzz/*.cpp; do all+=("$(basename "$f" .cpp)"); done
targets=("${@:-${all[@]}}")
jobs=${FUZZ_JOBS:-2}

if [ -z "$tree" ]; then
  tree=build/fuzz
  cmake -S . -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
    -DWUBI_BUILD_FUZZ=ON -DWUBI_BUILD_TESTS=OFF -DWUBI_BUILD_BENCH=OFF >/dev/null
  cmake --build "$tree" --target wubi_fuzzers -j"$(nproc)"
fi

mkdir -p "$tree/logs"
run() {
  local t=$1 max_len=8192
  # An article fills 327 pages of 100 characters.
  [ "$t" = article_page ] && max_len=140000
  mkdir -p "$tree/corpus/$t" "$tree/artifacts/$t"
  nice -n 10 "$tree/bin/fuzz_$t" -max_total_time="$seconds" -timeout=30 \
    -rss_limit_mb=3072 -max_len="$max_len" -print_final_stats=1 \
    -artifact_prefix="$tree/artifacts/$t/" \
    "$tree/corpus/$t" "tests/fuzz/corpus/$t" >"$tree/logs/$t.log" 2>&1
}

declare -A pid_of=()
failed=()
finish_one() {
  local done_pid t
  wait -n -p done_pid && status=0 || status=$?
  for t in "${!pid_of[@]}"; do
    [ "${pid_of[$t]}" = "$done_pid" ] || continue
    unset "pid_of[$t]"
    local runs
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$tree/logs/$t.log" | grep -o '[0-9]*$' || true)
    if [ "$status" -eq 0 ]; then
      echo "fuzz $t: ${runs:-?} runs in ${seconds}s, nothing found"
    else
      echo "fuzz $t: FAULT (exit $status), see $tree/logs/$t.log and $tree/artifacts/$t/"
      tail -n 40 "$tree/logs/$t.log"
      failed+=("$t")
    fi
  done
}
for t in "${targets[@]}"; do
  [ -f "tests/fuzz/$t.cpp" ] || { echo "no fuzz target $t" >&2; exit 2; }
  while [ "${#pid_of[@]}" -ge "$jobs" ]; do finish_one; done
  run "$t" &
  pid_of[$t]=$!
done
while [ "${#pid_of[@]}" -gt 0 ]; do finish_one; done
if [ "${#failed[@]}" -gt 0 ]; then
  echo "fuzzing found faults in: ${failed[*]}"
  exit 1
fi
