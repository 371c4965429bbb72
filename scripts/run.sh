#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the tutor (release) and starts it. Only what running needs is built:
# the program, its data files and code tables, and the Wubi 98 engine; the
# tests and benchmarks of the same tree are left for the commands that run them.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" --target wubi-tutor wubi_data wubi98_engine
exec build/release/bin/wubi-tutor
