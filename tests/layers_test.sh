#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Each layer includes only itself and the layers below it:
#   core < ime, ui < windows < app
# (the core cannot include Qt at all: its library links none).
set -u
src=${1:?usage: layers_test.sh SRC_DIR}
fail=0
check() { # layer, regex of forbidden includes
  local hits
  hits=$(grep -rnE "#include [\"<]($2)" "$src/$1" 2>/dev/null)
  if [ -n "$hits" ]; then
    echo "src/$1 includes what lies above it or beside it:"; echo "$hits"; fail=1
  fi
}
check core 'ime/|ui/|windows/|app/|Q[A-Za-z]+[>"]|qt'
check ime 'ui/|windows/|app/|QWidget|QtWidgets|QtGui|QGui'
check ui 'ime/|windows/|app/'
check windows 'ime/|app/'
exit $fail
