#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a line of C or C++ changed since this branch left main, or not
# yet committed, is not laid out as .clang-format says, and prints how it
# should read. Lines nobody changed are left alone: some tables are laid out
# by hand. `git clang-format $(git merge-base HEAD main)` applies the layout.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
if ! git rev-parse --git-dir >/dev/null 2>&1; then
  echo "format check: not a git checkout, nothing to compare"
  exit 0
fi
# A clone of main compares with itself, and a shallow clone without main's
# history with nothing: only what is not committed counts.
base=HEAD
for ref in main origin/main; do
  if git rev-parse -q --verify "$ref^{commit}" >/dev/null &&
    fork=$(git merge-base HEAD "$ref" 2>/dev/null); then
    base=$fork
    break
  fi
done
bad=0
changes=$(git clang-format --diff --extensions c,cc,cpp,h,hpp "$base" 2>&1) || bad=1
if [[ "$changes" == *"diff --git"* ]]; then
  echo "$changes"
  bad=1
fi
# New files git does not track yet are all new lines.
while IFS= read -r -d '' file; do
  clang-format --dry-run --Werror "$file" || bad=1
done < <(git ls-files -z --others --exclude-standard -- '*.c' '*.cpp' '*.h')
if ((bad)); then
  echo "format check: the lines above are not laid out as .clang-format says" >&2
  exit 1
fi
echo "format check: changed lines are formatted"
