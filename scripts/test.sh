#!/usr/bin/env bash
# Builds everything (debug) and runs every test: core, windows (offscreen) and
# the end-to-end input-method tests against real IBus and Fcitx 5 daemons.
# Then a short run of every fuzz target (clang, build/fuzz), and the whole
# suite again under AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer (the sanitize preset, build/sanitize).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/deps.sh
cmake --preset debug >/dev/null
cmake --build --preset debug -j"$(nproc)"
ctest --preset debug -j"$(nproc)"

# Ten seconds a target replays the seeds and every past crash and looks a
# little further; scripts/fuzz.sh without arguments is the long run.
bash scripts/fuzz.sh 10

# Any finding ends the test that made it. Leaks are reported except those in
# the suppression file, each one proven to be a system library's own.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitize/lsan.supp:print_suppressions=0"
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j"$(nproc)"
ctest --preset sanitize -j"$(nproc)"
