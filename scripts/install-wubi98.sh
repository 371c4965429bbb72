#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the tutor's Wubi 98 input method for the current user, from a build
# tree, into the folders IBus and Fcitx 5 read from the user's data folder:
#
#   bash scripts/install-wubi98.sh [BUILD_DIR]
#
# BUILD_DIR defaults to build/release, else build/debug. System-wide, the
# package wubi-tutor-wubi98 puts the engine where both frameworks find it.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-}
if [ -z "$build" ]; then
  for candidate in "$here/build/release" "$here/build/debug"; do
    [ -d "$candidate/wubi98" ] && { build=$candidate; break; }
  done
fi
engine=${build:+$build/wubi98}
if [ -z "$engine" ] || [ ! -d "$engine" ]; then
  echo "install-wubi98: no built engine; build first (bash scripts/run.sh), or name the build folder" >&2
  exit 1
fi

data=${XDG_DATA_HOME:-$HOME/.local/share}
installed=0

if [ -f "$engine/wubi98.db" ]; then
  # ibus-table lists the tables of byo-tables in the user's data folder, but
  # starts an engine from ~/.ibus/byo-tables: the table goes in both.
  mkdir -p "$data/ibus-table/byo-tables" "$HOME/.ibus/byo-tables"
  install -m 644 "$engine/wubi98.db" "$data/ibus-table/byo-tables/wubi98.db"
  ln -sf "$data/ibus-table/byo-tables/wubi98.db" "$HOME/.ibus/byo-tables/wubi98.db"
  installed=1
  cat <<'TEXT'
IBus: installed the table "wubi98" (五笔98). Refresh IBus's list of engines with
  ibus write-cache && ibus restart
then add 中文 → 五笔98 under IBus Preferences → Input Method.
TEXT
fi

if [ -f "$engine/wubi98.main.dict" ]; then
  # The input method names its dictionary relative to Fcitx 5's data folders,
  # the user's among them: the same files as a system-wide install.
  mkdir -p "$data/fcitx5/table" "$data/fcitx5/inputmethod"
  install -m 644 "$engine/wubi98.main.dict" "$data/fcitx5/table/wubi98.main.dict"
  install -m 644 "$here/tools/wubi98/wubi98.conf" "$data/fcitx5/inputmethod/wubi98.conf"
  installed=1
  cat <<'TEXT'
Fcitx 5: installed the input method "五笔98" (wubi98). Restart Fcitx 5
  fcitx5 -r -d
then add 五笔98 in Fcitx 5 Configuration (uncheck "Only Show Current Language"
if it is not listed).
TEXT
fi

if [ "$installed" = 0 ]; then
  echo "install-wubi98: $engine holds no compiled table (install ibus-table and libime-bin, then rebuild)" >&2
  exit 1
fi
echo "Then choose 98版 under 系统说明 in the tutor and open the practice window again."
