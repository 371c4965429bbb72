# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Helpers the private-desktop scripts share (scripts/ime-session.sh,
# scripts/wayland-session.sh, tests/app/shell_e2e.sh). Sourced, never run.

# Polls "$@" every 0.1 s for at most $1 seconds.
wait_for() {
  local limit=$1; shift
  local deadline=$((SECONDS + limit))
  until "$@" >/dev/null 2>&1; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

# Ends a process and the children it spawned (engines, helpers), by PID.
end_tree() {
  local pid=$1 child
  [ -n "$pid" ] || return 0
  for child in $(pgrep -P "$pid" 2>/dev/null); do end_tree "$child"; done
  kill "$pid" 2>/dev/null || return 0
  for _ in $(seq 1 30); do kill -0 "$pid" 2>/dev/null || return 0; sleep 0.1; done
  kill -9 "$pid" 2>/dev/null
}

# Saves the whole screen of this session (Wayland when WAYLAND_DISPLAY is set,
# else the X display) as the PNG $1. Bounded: a display that no longer
# answers must not keep the session from ending.
grab_screen() {
  local file=$1
  mkdir -p "$(dirname "$file")"
  if [ -n "${WAYLAND_DISPLAY:-}" ]; then
    timeout -k 5 20 grim "$file"
  else
    timeout -k 5 20 import -window root "$file"
  fi
}

# Forgets the screenshot a failed run of this scenario left behind, so that a
# picture found after the run is this run's. WUBI_FAILURE_SHOT names it.
forget_failure_shot() {
  [ -n "${WUBI_FAILURE_SHOT:-}" ] || return 0
  rm -f "$WUBI_FAILURE_SHOT"
  mkdir -p "$(dirname "$WUBI_FAILURE_SHOT")"
}

# After a failure: the screen as the failure left it, unless the scenario
# saved its own picture at the moment it failed.
keep_failure_shot() {
  [ -n "${WUBI_FAILURE_SHOT:-}" ] && [ ! -s "$WUBI_FAILURE_SHOT" ] || return 0
  grab_screen "$WUBI_FAILURE_SHOT" >/dev/null 2>&1 || rm -f "$WUBI_FAILURE_SHOT"
}

# Runs "$@" for at most $1 seconds; the status is the command's, or 124 when
# it was ended for taking too long. A failing or hung command leaves a
# screenshot (keep_failure_shot) taken before anything of it is ended.
run_scenario() {
  local limit=$1; shift
  local pid sleeper finished status
  "$@" &
  pid=$!
  sleep "$limit" &
  sleeper=$!
  wait -n -p finished "$pid" "$sleeper"
  status=$?
  if [ "$finished" = "$pid" ]; then
    end_tree "$sleeper"
    wait "$sleeper" 2>/dev/null
  else
    echo "the command did not end within $limit s" >&2
    keep_failure_shot
    end_tree "$pid"
    wait "$pid" 2>/dev/null
    return 124
  fi
  ((status == 0)) || keep_failure_shot
  return "$status"
}

# Tells where the failure's screenshot is, if there is one.
report_failure_shot() {
  [ -n "${WUBI_FAILURE_SHOT:-}" ] && [ -s "$WUBI_FAILURE_SHOT" ] || return 0
  echo "screenshot of the failure: $WUBI_FAILURE_SHOT" >&2
}
