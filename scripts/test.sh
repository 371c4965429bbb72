#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The project's tests:
#
#   bash scripts/test.sh          the full gate (.ci/run runs exactly this)
#   bash scripts/test.sh quick    the format check, then the core, ui and ime
#                                 tiers of the debug build
#
# The full gate: the format check; the debug build and every tier of its
# suite (core, windows offscreen, the input-method backends, the package, the
# end-to-end tests against real IBus and Fcitx 5 daemons, Wayland); every fuzz
# target for ten seconds; and the suite again under AddressSanitizer,
# UndefinedBehaviorSanitizer and LeakSanitizer (the sanitize preset: clang,
# build/sanitize, which builds the fuzz targets too).
#
# The sanitize tree is built at the lowest priority from the start, in what
# the debug build leaves of the processors and then beside the debug suite,
# whose end-to-end tests mostly wait on daemons and displays; its suite starts
# as soon as it is built, with the fuzz run beside it. It leaves out the tiers
# whose code its instrumentation never runs: the package test (dpkg, lintian
# and the validators on whatever build it is given) and the layering check (a
# shell script over the sources). Its output goes to build/sanitize/suite.log
# and is shown when it ends.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
tier=${1:-full}
case "$tier" in
full | quick) ;;
*) echo "usage: $0 [quick]" >&2; exit 2 ;;
esac
jobs=$(nproc)
# The suites' end-to-end sessions (one of each framework at a time) mostly
# wait on their daemons, so the suites run twice as many tests as processors.
test_jobs=$((jobs * 2))

bash scripts/deps.sh
bash scripts/check-format.sh
if [ "$tier" = quick ]; then
  cmake --preset debug >/dev/null
  cmake --build --preset debug -j"$jobs"
  exec ctest --preset debug -L '^(core|ui|ime)$' -j"$jobs"
fi

# Any finding ends the test that made it. Leaks are reported except those in
# the suppression file, each one proven to be a system library's own.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitize/lsan.supp:print_suppressions=0"

sanitized() {
  nice -n 19 cmake --preset sanitize >/dev/null
  nice -n 19 cmake --build --preset sanitize -j"$jobs"
  # Ten seconds a target replays the seeds and every past crash and looks a
  # little further (scripts/fuzz.sh without arguments is the long run), at
  # the lowest priority beside the suite, whose end-to-end tests mostly wait
  # and whose bounds on a window's response must not wait on the fuzzers.
  nice -n 9 bash scripts/fuzz.sh --tree build/sanitize 10 >build/sanitize/fuzz.log 2>&1 &
  local fuzz_pid=$! status=0
  ctest --preset sanitize -j"$test_jobs" -LE '^package$' -E '^layers$' || status=$?
  wait "$fuzz_pid" || status=1
  cat build/sanitize/fuzz.log
  return "$status"
}
mkdir -p build/sanitize
sanitized >build/sanitize/suite.log 2>&1 &
sanitize_pid=$!
# shellcheck source=lib/session.sh
. scripts/lib/session.sh
# A failed debug build or suite stops the sanitize run.
trap 'end_tree "$sanitize_pid"; wait "$sanitize_pid" 2>/dev/null || true' EXIT

cmake --preset debug >/dev/null
cmake --build --preset debug -j"$jobs"
debug_status=0
ctest --preset debug -j"$test_jobs" || debug_status=$?

sanitize_status=0
if ((debug_status)); then
  echo "The debug suite failed; the sanitize run is stopped." >&2
  exit "$debug_status"
fi
echo "Waiting for the sanitize build, the fuzz run and the sanitize suite (build/sanitize/suite.log) ..."
wait "$sanitize_pid" || sanitize_status=$?
trap - EXIT
# What the build printed is long and of no interest when it passed.
sed -n '/^Test project/,$p' build/sanitize/suite.log
if ((sanitize_status)); then
  grep -q '^Test project' build/sanitize/suite.log || tail -n 60 build/sanitize/suite.log
  echo "The sanitize run failed (exit $sanitize_status); its whole output is in build/sanitize/suite.log." >&2
  exit "$sanitize_status"
fi
