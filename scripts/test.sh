#!/usr/bin/env bash
# Builds everything (debug) and runs every test: core, windows (offscreen) and
# the end-to-end input-method tests against real IBus and Fcitx 5 daemons.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/deps.sh
cmake --preset debug >/dev/null
cmake --build --preset debug -j"$(nproc)"
ctest --preset debug -j"$(nproc)"
