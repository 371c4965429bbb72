#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times the input-method catalogue against real IBus and Fcitx 5 daemons and
# with none running. Usage: bench/ime_bench.sh [BUILD_DIR] (default build/release).
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build/release}
bench=$build/bin/ime_bench
[ -x "$bench" ] || { echo "build ime_bench first ($bench)" >&2; exit 2; }
args=(--benchmark_min_time=0.2)
rc=0
for framework in ibus fcitx5; do
  echo "=== $framework"
  "$root/scripts/ime-session.sh" "$framework" "$bench" "${args[@]}" 2>/dev/null || rc=1
done
echo "=== no daemon"
empty=$(mktemp -d)
env -u DISPLAY -u IBUS_ADDRESS QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$empty" \
  DBUS_SESSION_BUS_ADDRESS="unix:path=$empty/no-bus" "$bench" "${args[@]}" || rc=1
rm -rf "$empty"
exit $rc
