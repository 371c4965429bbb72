#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command as a native Wayland client on a private headless compositor,
# with a real input-method daemon and a Wubi 86 engine, as a learner's GNOME or
# KDE Wayland session would:
#
#   scripts/wayland-session.sh ibus|fcitx5 COMMAND [ARGS...]
#
# It starts sway headless (no GPU: pixman renderer, no Xwayland) on a private
# runtime folder, a private session bus, HOME and XDG folders, LANG=zh_CN.UTF-8
# and the daemon, the way scripts/ime-session.sh does on X11; then runs the
# command with QT_QPA_PLATFORM=wayland, WAYLAND_DISPLAY set and no DISPLAY, so
# nothing can fall back to X11. The command also sees what ime-session.sh
# gives it (IME_FRAMEWORK, IME_WUBI86, IME_PLAIN, IME_SESSION_DIR, ...) and:
#   SWAYSOCK            the compositor's IPC socket (swaymsg -t get_tree)
#   WAYLAND_SCALE       the output's scale
# Keys come from outside through the compositor: wtype (virtual keyboard).
#
# sway refuses to run as root. As root the script creates a throw-away user,
# copies the command's program and the folder named by WUBI_APP_DIR into a
# folder that user owns (a build tree under /root is not readable by it), runs
# everything as that user, and removes the user at the end.
#
# WAYLAND_SCALE (a whole number, default 1) is the output scale; IME_SESSION_TIMEOUT (seconds,
# default 120) bounds the command; WUBI_FAILURE_SHOT keeps the screen of a failure, as in
# scripts/ime-session.sh. The exit status is the command's, or 2 when
# the session did not come up. A missing tool is a failure, never a skip.
set -uo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
log() { echo "wayland-session: $*" >&2; }

# shellcheck source=lib/session.sh
. "$here/lib/session.sh"

# The session proper, run as the user who owns $session.
as_user() {
  local framework=$1; shift
  local session=$WAYLAND_SESSION_DIR
  export IME_SESSION_DIR=$session
  export HOME=$session/home
  export XDG_CONFIG_HOME=$HOME/.config XDG_CACHE_HOME=$HOME/.cache XDG_DATA_HOME=$HOME/.local/share
  export XDG_RUNTIME_DIR=$session/runtime
  mkdir -p "$XDG_CONFIG_HOME/fcitx5" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  export WAYLAND_SCALE=${WAYLAND_SCALE:-1}

  # The desktop is 1280x1024 in layout pixels at every scale.
  # Fixed-size windows (the splash) and dialogs float centred, as on a
  # stacking desktop; the rest tile, so the frame fills the output.
  cat >"$session/sway.conf" <<CONF
xwayland disable
output HEADLESS-1 resolution $((1280 * WAYLAND_SCALE))x$((1024 * WAYLAND_SCALE)) scale $WAYLAND_SCALE
default_border none
focus_on_window_activation focus
CONF
  sway_pid="" keyboard_pid=""
  WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    sway -c "$session/sway.conf" >"$session/sway.log" 2>&1 &
  sway_pid=$!
  trap 'end_tree "$keyboard_pid"; end_tree "$sway_pid"' EXIT
  socket_up() { compgen -G "$XDG_RUNTIME_DIR/wayland-[0-9]" && compgen -G "$XDG_RUNTIME_DIR/sway-ipc.*.sock"; }
  wait_for 15 socket_up || { log "sway did not start"; cat "$session/sway.log" >&2; return 2; }
  WAYLAND_DISPLAY=$(basename "$(compgen -G "$XDG_RUNTIME_DIR/wayland-[0-9]" | head -n1)")
  SWAYSOCK=$(compgen -G "$XDG_RUNTIME_DIR/sway-ipc.*.sock" | head -n1)
  export WAYLAND_DISPLAY SWAYSOCK
  wait_for 10 swaymsg -t get_outputs || { log "sway does not answer"; return 2; }
  # A headless seat has no keyboard of its own. Each wtype run brings one and
  # takes it away again, and a client that sees the seat's keyboard come and go
  # misses the keys; one virtual keyboard that stays, as a real one does,
  # keeps the seat's keyboard in place for the runs in between.
  wtype -s 2000000000 &
  keyboard_pid=$!

  # Qt's IBus and Fcitx plugins talk to the daemon over D-Bus: Qt 6.4 speaks
  # text-input v1, v2 and v4 to a compositor, sway only v3, so the protocol
  # route is closed here. Fcitx 5's own Wayland add-ons would grab the seat's
  # keyboard as sway's input method; they stay off, so the D-Bus route is the one tested.
  cat >"$XDG_CONFIG_HOME/fcitx5/config" <<CONF
[Behavior/DisabledAddons]
0=wayland
1=waylandim
CONF
  export QT_QPA_PLATFORM=wayland LANG=zh_CN.UTF-8
  unset DISPLAY LC_ALL LANGUAGE IBUS_ADDRESS XAUTHORITY
  # The daemon, its engine and the command: the X11 session's own steps.
  dbus-run-session -- bash "$session/scripts/ime-session.sh" --inner "$framework" "$@"
}

if [ "${1:-}" = --as-user ]; then
  shift
  as_user "$@"
  exit $?
fi

framework=${1:-}
case "$framework" in
ibus | fcitx5) shift ;;
*) echo "usage: $0 ibus|fcitx5 COMMAND [ARGS...]" >&2; exit 2 ;;
esac
[ $# -gt 0 ] || { echo "usage: $0 ibus|fcitx5 COMMAND [ARGS...]" >&2; exit 2; }
for tool in sway swaymsg wtype grim dbus-run-session gsettings gdbus; do
  command -v "$tool" >/dev/null || { log "$tool is missing (bash scripts/deps.sh)"; exit 2; }
done
compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so" >/dev/null ||
  { log "Qt's Wayland platform is missing (qt6-wayland)"; exit 2; }
[ "$framework" = ibus ] && { command -v ibus-daemon >/dev/null || { log "ibus-daemon is missing"; exit 2; }; }
[ "$framework" = fcitx5 ] && { command -v fcitx5 >/dev/null || { log "fcitx5 is missing"; exit 2; }; }
locale -a 2>/dev/null | grep -qix 'zh_CN.utf8' || { log "the zh_CN.UTF-8 locale is missing (bash scripts/deps.sh)"; exit 2; }

session=$(mktemp -d -t wayland-session.XXXXXX)
chmod 755 "$session"
mkdir -p "$session/scripts/lib"
cp "$here/wayland-session.sh" "$here/ime-session.sh" "$session/scripts/"
cp "$here/lib/session.sh" "$session/scripts/lib/"
user=""
cleanup() {
  if [ -n "$user" ]; then
    userdel --force "$user" 2>/dev/null
  fi
  [ -n "${IME_KEEP_SESSION_DIR:-}" ] || rm -rf "$session"
}
trap cleanup EXIT

passed_env=(WAYLAND_SESSION_DIR="$session" WAYLAND_SCALE="${WAYLAND_SCALE:-1}"
  IME_SESSION_TIMEOUT="${IME_SESSION_TIMEOUT:-120}" PATH="$PATH")
for name in WUBI_APP_DIR WUBI_SCREENSHOT_DIR IME_WUBI98_BUILD QT_SCALE_FACTOR QT_LOGGING_RULES \
  ASAN_OPTIONS UBSAN_OPTIONS; do
  [ -n "${!name:-}" ] && passed_env+=("$name=${!name}")
done
# The leak checker's suppression file, copied where the session's user can read it.
if [[ "${LSAN_OPTIONS:-}" =~ suppressions=([^:]*) ]]; then
  cp "${BASH_REMATCH[1]}" "$session/lsan.supp"
  passed_env+=("LSAN_OPTIONS=${LSAN_OPTIONS/${BASH_REMATCH[1]}/$session/lsan.supp}")
elif [ -n "${LSAN_OPTIONS:-}" ]; then
  passed_env+=("LSAN_OPTIONS=$LSAN_OPTIONS")
fi

forget_failure_shot
if [ "$(id -u)" -ne 0 ]; then
  [ -n "${WUBI_FAILURE_SHOT:-}" ] && passed_env+=("WUBI_FAILURE_SHOT=$WUBI_FAILURE_SHOT")
  env "${passed_env[@]}" bash "$session/scripts/wayland-session.sh" --as-user "$framework" "$@"
  status=$?
  report_failure_shot
  exit $status
fi

user="wubi-wl-$$"
useradd --no-create-home --home-dir "$session/home" --shell /usr/sbin/nologin "$user" ||
  { log "could not create the user $user"; user=""; exit 2; }
# The program and the application folder, where the user can read them.
command=("$@")
if [ -f "${command[0]}" ]; then
  mkdir -p "$session/bin"
  cp "${command[0]}" "$session/bin/"
  command[0]=$session/bin/$(basename "${command[0]}")
fi
if [ -n "${WUBI_APP_DIR:-}" ] && [ -d "$WUBI_APP_DIR" ]; then
  # Its data files only: in a build tree the folder also holds every program.
  mkdir -p "$session/app"
  find "$WUBI_APP_DIR" -maxdepth 1 -type f ! -perm -u+x -exec cp {} "$session/app/" \;
  passed_env+=("WUBI_APP_DIR=$session/app")
fi
if [ -n "${WUBI_SCREENSHOT_DIR:-}" ]; then
  mkdir -p "$WUBI_SCREENSHOT_DIR"
  mkdir -p "$session/shots"
  passed_env+=("WUBI_SCREENSHOT_DIR=$session/shots")
fi
# The failure's screenshot, first where the session's user may write it.
[ -n "${WUBI_FAILURE_SHOT:-}" ] && passed_env+=("WUBI_FAILURE_SHOT=$session/failure.png")
chown -R "$user" "$session"
runuser -u "$user" -- env -i "${passed_env[@]}" \
  bash "$session/scripts/wayland-session.sh" --as-user "$framework" "${command[@]}"
status=$?
if [ -n "${WUBI_SCREENSHOT_DIR:-}" ]; then
  cp "$session"/shots/* "$WUBI_SCREENSHOT_DIR"/ 2>/dev/null
fi
if [ -n "${WUBI_FAILURE_SHOT:-}" ] && [ -s "$session/failure.png" ]; then
  cp "$session/failure.png" "$WUBI_FAILURE_SHOT"
  report_failure_shot
fi
exit $status
