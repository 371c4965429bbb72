#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on a private headless desktop with a real input-method daemon
# and a Wubi 86 engine enabled:
#
#   scripts/ime-session.sh ibus|fcitx5 COMMAND [ARGS...]
#
# It starts Xvfb on a free display, a private session bus, a private HOME and
# XDG folders, LANG=zh_CN.UTF-8 and the daemon; waits (bounded) until the
# daemon answers on D-Bus with the engine listed; runs the command; then ends
# everything it started by PID. The command sees DISPLAY, QT_IM_MODULE and:
#   IME_FRAMEWORK  ibus or fcitx5
#   IME_WUBI86     the Wubi 86 engine's id (table:wubi-jidian86 or wbx)
#   IME_PLAIN      the plain US layout's id (xkb:us::eng or keyboard-us)
#   IME_SESSION_DIR the private folder (logs: daemon.log, xvfb.log)
#   IME_DAEMON_PID the daemon's process id (a test may freeze it)
#   IME_ENABLED    the learner's enabled engines, in order, space-separated
# With IME_WUBI_ENABLED=no the Wubi 86 engine stays installed but is left out
# of the learner's list, which holds the plain layout and one other entry
# (IBus: the German layout; Fcitx 5: pinyin).
# With IME_WUBI98_BUILD set to a build folder, the project's Wubi 98 engine of
# that build is installed into the private HOME (scripts/install-wubi98.sh) and
# enabled too; with IME_WUBI98_PACKAGE set to a build folder, its Wubi 98
# package is made, unpacked into a private root and the daemon pointed at it
# (scripts/lib/wubi98-package.sh). Either way the command also sees:
#   IME_WUBI98     the Wubi 98 engine's id (table:wubi98 or wubi98)
# The exit status is the command's, or 2 when the desktop did not come up.
# IME_SESSION_TIMEOUT (seconds, default 120) bounds the command. When the
# command fails or overruns and WUBI_FAILURE_SHOT names a PNG file, the screen
# is kept there (unless the command saved it itself when it failed) before the
# desktop goes, and its path printed; a passing run leaves no file.
set -uo pipefail

log() { echo "ime-session: $*" >&2; }

# shellcheck source=lib/session.sh
. "$(dirname "${BASH_SOURCE[0]}")/lib/session.sh"

inner() { # runs inside dbus-run-session
  local framework=$1; shift
  daemon_pid=""
  trap 'end_tree "$daemon_pid"' EXIT
  case "$framework" in
  ibus)
    export QT_IM_MODULE=ibus GTK_IM_MODULE=ibus XMODIFIERS=@im=ibus
    export IME_WUBI86=table:wubi-jidian86 IME_PLAIN=xkb:us::eng
    local engines="'$IME_PLAIN', '$IME_WUBI86'" wanted=$IME_WUBI86
    IME_ENABLED="$IME_PLAIN $IME_WUBI86"
    if [ "${IME_WUBI_ENABLED:-yes}" = no ]; then
      engines="'$IME_PLAIN', 'xkb:de::ger'" IME_ENABLED="$IME_PLAIN xkb:de::ger"
    fi
    if [ -n "${IME_WUBI98_BUILD:-}${IME_WUBI98_PACKAGE:-}" ]; then
      export IME_WUBI98=table:wubi98
      engines+=", '$IME_WUBI98'" wanted=$IME_WUBI98 IME_ENABLED+=" $IME_WUBI98"
    fi
    # The learner's enabled engines live in GSettings (dconf on this bus).
    gsettings set org.freedesktop.ibus.general preload-engines "[$engines]" ||
      log "could not write preload-engines"
    # -t refresh: engine names follow this session's LANG.
    ibus-daemon --panel=disable --emoji-extension=disable --config=disable -t refresh \
      >"$IME_SESSION_DIR/daemon.log" 2>&1 &
    daemon_pid=$!
    ibus_ready() {
      local address
      address=$(ibus address 2>/dev/null) && [[ "$address" == unix:* ]] || return 1
      gdbus call --timeout 1 --address "$address" --dest org.freedesktop.IBus \
        --object-path /org/freedesktop/IBus --method org.freedesktop.IBus.GetEnginesByNames \
        "['$wanted']" 2>/dev/null | grep -q "$wanted"
    }
    wait_for 20 ibus_ready || { log "ibus-daemon did not answer with $wanted"; return 2; }
    ;;
  fcitx5)
    export QT_IM_MODULE=fcitx GTK_IM_MODULE=fcitx XMODIFIERS=@im=fcitx
    export IME_WUBI86=wbx IME_PLAIN=keyboard-us
    local wanted=$IME_WUBI86 second=$IME_WUBI86 extra="" listing=InputMethodGroupInfo
    if [ "${IME_WUBI_ENABLED:-yes}" = no ]; then
      # The engine must still be loaded: wait for it among all the daemon has.
      second=pinyin listing=AvailableInputMethods
    fi
    IME_ENABLED="$IME_PLAIN $second"
    if [ -n "${IME_WUBI98_BUILD:-}${IME_WUBI98_PACKAGE:-}" ]; then
      export IME_WUBI98=wubi98
      wanted=$IME_WUBI98 IME_ENABLED+=" $IME_WUBI98"
      extra=$'\n[Groups/0/Items/2]\nName=wubi98\nLayout=\n'
    fi
    mkdir -p "$XDG_CONFIG_HOME/fcitx5"
    cat >"$XDG_CONFIG_HOME/fcitx5/profile" <<PROFILE
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=$second

[Groups/0/Items/0]
Name=$IME_PLAIN
Layout=

[Groups/0/Items/1]
Name=$second
Layout=
$extra
[GroupOrder]
0=Default
PROFILE
    # Without ibusfrontend fcitx5 does not pose as IBus, so the test sees one framework.
    fcitx5 -D --disable=ibusfrontend >"$IME_SESSION_DIR/daemon.log" 2>&1 &
    daemon_pid=$!
    # Ask the bus for the owner first: a call to org.fcitx.Fcitx5 itself would
    # make the bus start a second fcitx5 from its service file.
    fcitx_ready() {
      gdbus call --timeout 1 --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.GetNameOwner org.fcitx.Fcitx5 >/dev/null 2>&1 || return 1
      local args=()
      [ "$listing" = InputMethodGroupInfo ] && args=(Default)
      gdbus call --timeout 1 --session --dest org.fcitx.Fcitx5 --object-path /controller \
        --method "org.fcitx.Fcitx.Controller1.$listing" "${args[@]}" 2>/dev/null |
        grep -q "'$wanted'"
    }
    wait_for 20 fcitx_ready || { log "fcitx5 did not answer with $wanted"; return 2; }
    ;;
  esac
  export IME_FRAMEWORK=$framework IME_DAEMON_PID=$daemon_pid IME_ENABLED
  run_scenario "${IME_SESSION_TIMEOUT:-120}" "$@"
}

if [ "${1:-}" = --inner ]; then
  shift
  inner "$@"
  exit $?
fi

framework=${1:-}
case "$framework" in
ibus | fcitx5) shift ;;
*) echo "usage: $0 ibus|fcitx5 COMMAND [ARGS...]" >&2; exit 2 ;;
esac
[ $# -gt 0 ] || { echo "usage: $0 ibus|fcitx5 COMMAND [ARGS...]" >&2; exit 2; }
for tool in Xvfb dbus-run-session gsettings gdbus xdotool import; do
  command -v "$tool" >/dev/null || { log "$tool is missing (bash scripts/deps.sh)"; exit 2; }
done
[ "$framework" = ibus ] && { command -v ibus-daemon >/dev/null || { log "ibus-daemon is missing"; exit 2; }; }
[ "$framework" = fcitx5 ] && { command -v fcitx5 >/dev/null || { log "fcitx5 is missing"; exit 2; }; }
locale -a 2>/dev/null | grep -qix 'zh_CN.utf8' || { log "the zh_CN.UTF-8 locale is missing (bash scripts/deps.sh)"; exit 2; }

IME_SESSION_DIR=$(mktemp -d -t ime-session.XXXXXX)
export IME_SESSION_DIR
xvfb_pid=""
cleanup() {
  end_tree "$xvfb_pid"
  [ -n "${IME_KEEP_SESSION_DIR:-}" ] || rm -rf "$IME_SESSION_DIR"
}
trap cleanup EXIT

exec 3>"$IME_SESSION_DIR/display"
# -noreset: by default the server resets whenever its last client leaves, and
# refuses connections meanwhile. An IBus session keeps no client of its own,
# so a program starting between two xdotool runs found no display.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset >"$IME_SESSION_DIR/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
wait_for 10 test -s "$IME_SESSION_DIR/display" || { log "Xvfb did not start"; exit 2; }
export DISPLAY=":$(head -n1 "$IME_SESSION_DIR/display")"
wait_for 10 xdotool getmouselocation || { log "Xvfb on $DISPLAY does not answer"; exit 2; }

export HOME=$IME_SESSION_DIR/home
export XDG_CONFIG_HOME=$HOME/.config XDG_CACHE_HOME=$HOME/.cache XDG_DATA_HOME=$HOME/.local/share
export XDG_RUNTIME_DIR=$IME_SESSION_DIR/runtime
mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
if [ -n "${IME_WUBI98_BUILD:-}" ]; then
  bash "$(dirname "$0")/install-wubi98.sh" "$IME_WUBI98_BUILD" >"$IME_SESSION_DIR/install-wubi98.log" 2>&1 ||
    { log "could not install the Wubi 98 engine of $IME_WUBI98_BUILD"; cat "$IME_SESSION_DIR/install-wubi98.log" >&2; exit 2; }
fi
if [ -n "${IME_WUBI98_PACKAGE:-}" ]; then
  # shellcheck source=lib/wubi98-package.sh
  . "$(dirname "${BASH_SOURCE[0]}")/lib/wubi98-package.sh"
  wubi98_package_root "$IME_WUBI98_PACKAGE" "$IME_SESSION_DIR/wubi98" >"$IME_SESSION_DIR/wubi98-package.log" 2>&1 ||
    { log "could not make the Wubi 98 package of $IME_WUBI98_PACKAGE"; cat "$IME_SESSION_DIR/wubi98-package.log" >&2; exit 2; }
  wubi98_point_at "$IME_SESSION_DIR/wubi98/root" "$IME_SESSION_DIR/wubi98/view"
fi
export LANG=zh_CN.UTF-8
unset LC_ALL LANGUAGE IBUS_ADDRESS WAYLAND_DISPLAY

forget_failure_shot
dbus-run-session -- "$0" --inner "$framework" "$@"
status=$?
report_failure_shot
exit $status
