#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Redraws the committed artwork: the pictures of the application folder (data/)
# and those held with the windows (src/ui/pictures/art/). Needs fonts-noto-cjk, and
# qt6-svg-dev for the scalable icon.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build/pictures"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DWUBI_BUILD_TESTS=OFF -DWUBI_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target wubi-make-pictures -j2
QT_QPA_PLATFORM=offscreen "$build/tools/wubi-make-pictures" "$root/data" "$root/src/ui/pictures/art"
