#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Debian packages from a finished build folder and checks them the way
# Debian 12 will see them, without touching this machine's installed packages:
#  - their control fields and file lists (dpkg-deb --info / --contents), and that
#    they hold exactly what `cmake --install` installs into a DESTDIR;
#  - that every file a packaged configuration names (an input method's table,
#    icon and addon, the menu entry's program and icon, the metainfo's menu
#    entry) is in that package or in a package its Depends reach;
#  - the menu entry (desktop-file-validate), the software-centre metadata
#    (appstreamcli validate --no-net) and the packages themselves (lintian
#    --pedantic, where only overridden tags may remain);
#  - installing and purging them with dpkg in an empty root folder, which must
#    leave nothing behind;
#  - that apt can satisfy their dependencies on a Debian system with nothing
#    installed (a simulation against an empty package status), when apt has
#    package lists.
# usage: scripts/check-package.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
step() { echo "== $*"; }
cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }

# The packages made here never leave this machine. A build that names no
# maintainer gets one for them, as Debian's own tools take it from DEBEMAIL.
if [ -z "$(cache WUBI_PACKAGE_MAINTAINER)" ] && [ -z "${DEBEMAIL:-}" ]; then
  export DEBFULLNAME="Wubi Tutor package check" DEBEMAIL="package-check@wubi-tutor.invalid"
fi

step "cpack -G DEB"
(cd "$tmp" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1) || {
    cat "$tmp/cpack.log" >&2
    exit 1
}
debs=("$tmp"/out/*.deb)
main="$tmp/out/wubi-tutor_$(dpkg-deb -f "${debs[0]}" Version)_$(dpkg --print-architecture).deb"
[ -f "$main" ] || { fail "no package wubi-tutor among: ${debs[*]##*/}"; exit 1; }
printf '   %s\n' "${debs[@]##*/}"

step "control fields"
field() { dpkg-deb -f "$main" "$1"; }
depends=$(field Depends)
for want in libqt6widgets6 libqt6dbus6 libc6 qt6-qpa-plugins qt6-translations-l10n \
    fonts-wqy-zenhei fonts-arphic-uming fonts-arphic-ukai; do
  [[ ", $depends," == *", $want"[\ ,]* ]] || fail "Depends lacks $want: $depends"
done
[[ $(field Recommends) == *"ibus-table-wubi | fcitx5-chinese-addons"* ]] ||
    fail "Recommends lacks the Wubi engines: $(field Recommends)"
# The build's home page, or no field at all.
homepage=$(cache WUBI_HOMEPAGE_URL)
[ "$(field Homepage)" = "$homepage" ] || fail "Homepage '$(field Homepage)' is not '$homepage'"
for deb in "${debs[@]}"; do
  # dpkg owns every file, so removal needs no scripts of ours.
  extra=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -vxE '\./|\./(control|md5sums)' || true)
  [ -z "$extra" ] || fail "${deb##*/} carries maintainer files: $extra"
done

step "contents"
dpkg-deb --contents "$main" | awk '{print $NF}' | sed 's|^\./|/|' >"$tmp/main.list"
for want in /usr/bin/wubi-tutor /usr/share/wubi-tutor/hl.txt /usr/share/wubi-tutor/zg86.jpg \
    /usr/share/wubi-tutor/co862.txt /usr/share/wubi-tutor/co983.txt \
    /usr/share/wubi-tutor/co984.txt /usr/share/wubi-tutor/iden98.txt \
    /usr/share/applications/wubi-tutor.desktop \
    "/usr/share/metainfo/$(cache WUBI_APP_ID).metainfo.xml" \
    /usr/share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/wubi-tutor.png \
    /usr/share/icons/hicolor/scalable/apps/wubi-tutor.svg \
    /usr/share/man/man1/wubi-tutor.1.gz \
    /usr/share/doc/wubi-tutor/copyright /usr/share/doc/wubi-tutor/changelog.Debian.gz; do
  grep -qxF "$want" "$tmp/main.list" || fail "package lacks $want"
done
outside=$(grep -vE '^/(usr/?.*)?$' "$tmp/main.list" || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"

step "the packages hold what cmake --install installs"
DESTDIR="$tmp/destdir" cmake --install "$build" --prefix /usr >/dev/null
(cd "$tmp/destdir" && find . ! -type d | sed 's|^\.||' | sort) >"$tmp/installed.list"
for deb in "${debs[@]}"; do
  dpkg-deb --contents "$deb" | grep -v '^d' | awk '{print $NF}' | sed 's|^\./|/|'
done | sort >"$tmp/packaged.list"
diff -u "$tmp/installed.list" "$tmp/packaged.list" >"$tmp/list.diff" ||
    fail "installed and packaged files differ:$(printf '\n'; cat "$tmp/list.diff")"

step "files the packaged configurations name"
# Where a name is looked up: an input method's table relative to Fcitx 5's
# data folder, its addon among Fcitx 5's addons, icons in the icon theme, an
# ibus-table icon in ibus-table's icons, a program on the PATH.
icon() { echo "/usr/share/icons/hicolor/[^/]+/apps/$1\\.(png|svg)"; }
named() { # package folder -> lines "regex<TAB>what names it"
  local dir=$1 f value
  for f in "$dir"/usr/share/fcitx5/inputmethod/*.conf; do
    [ -e "$f" ] || continue
    value=$(sed -n 's/^File=//p' "$f")
    [ -n "$value" ] && { [[ $value == /* ]] || value=/usr/share/fcitx5/$value; printf '%s\t%s\n' "$value" "${f#"$dir"} File"; }
    value=$(sed -n 's/^Addon=//p' "$f")
    [ -n "$value" ] && printf '%s\t%s\n' "/usr/share/fcitx5/addon/$value.conf" "${f#"$dir"} Addon"
    value=$(sed -n 's/^Icon=//p' "$f")
    [ -n "$value" ] && printf '%s\t%s\n' "$(icon "$value")" "${f#"$dir"} Icon"
  done
  for f in "$dir"/usr/share/ibus-table/tables/*.db; do
    [ -e "$f" ] || continue
    value=$(sqlite3 "$f" "SELECT val FROM ime WHERE attr = 'icon'")
    [ -n "$value" ] && printf '%s\t%s\n' "/usr/share/ibus-table/icons/$value" "${f#"$dir"} icon"
  done
  for f in "$dir"/usr/share/applications/*.desktop; do
    [ -e "$f" ] || continue
    value=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$f" | head -n1)
    [[ $value == /* ]] || value=/usr/bin/$value
    printf '%s\t%s\n' "$value" "${f#"$dir"} Exec"
    printf '%s\t%s\n' "$(icon "$(sed -n 's/^Icon=//p' "$f" | head -n1)")" "${f#"$dir"} Icon"
  done
  for f in "$dir"/usr/share/metainfo/*.xml; do
    [ -e "$f" ] || continue
    value=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$f")
    printf '%s\t%s\n' "/usr/share/applications/$value" "${f#"$dir"} launchable"
    value=$(sed -n 's|.*<binary>\(.*\)</binary>.*|\1|p' "$f")
    printf '%s\t%s\n' "/usr/bin/$value" "${f#"$dir"} binary"
  done
}
# The files of the installed packages a Depends field reaches, alternatives
# and dependencies of dependencies included.
reach() {
  local queue seen="" name
  queue=$(tr ',|' '\n\n' <<<"$1" | sed 's/(.*)//; s/:.*//; s/ //g' | grep . || true)
  while [ -n "$queue" ]; do
    name=$(head -n1 <<<"$queue"); queue=$(tail -n +2 <<<"$queue")
    [[ " $seen " == *" $name "* ]] && continue
    seen+=" $name"
    dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q 'install ok installed' || continue
    dpkg-query -L "$name" 2>/dev/null
    queue+=$'\n'$(dpkg-query -W -f='${Depends},${Pre-Depends}' "$name" | tr ',|' '\n\n' |
        sed 's/(.*)//; s/:.*//; s/ //g' | grep . || true)
  done
}
for deb in "${debs[@]}"; do
  package=$(dpkg-deb -f "$deb" Package)
  mkdir -p "$tmp/named"
  dpkg-deb -x "$deb" "$tmp/named/$package"
  depends=$(dpkg-deb -f "$deb" Depends)
  { dpkg-deb --contents "$deb" | awk '{print $NF}' | sed 's|^\./|/|'
    for sibling in "${debs[@]}"; do
      name=$(dpkg-deb -f "$sibling" Package)
      [[ ", $depends," == *", $name"[\ ,]* ]] &&
          dpkg-deb --contents "$sibling" | awk '{print $NF}' | sed 's|^\./|/|'
    done
    reach "$depends"
  } >"$tmp/reach.$package"
  while IFS=$'\t' read -r wanted what; do
    grep -qxE "$wanted" "$tmp/reach.$package" ||
        fail "$package: $what names $wanted, in neither the package nor what it depends on"
  done < <(named "$tmp/named/$package")
done

step "desktop-file-validate, appstreamcli validate"
dpkg-deb -x "$main" "$tmp/unpacked"
desktop-file-validate "$tmp/unpacked/usr/share/applications/wubi-tutor.desktop" ||
    fail "desktop entry"
metainfo="$tmp/unpacked/usr/share/metainfo/$(cache WUBI_APP_ID).metainfo.xml"
appstreamcli validate --no-net --pedantic "$metainfo" || fail "metainfo"
if [ -n "$homepage" ]; then
  grep -qF "<url type=\"homepage\">$homepage</url>" "$metainfo" ||
      fail "metainfo home page is not $homepage"
else
  ! grep -qE '<url|<image' "$metainfo" || fail "metainfo names an address the build did not set"
fi

step "lintian --pedantic"
# The tags drawn on purpose are overridden inside the package, with reasons;
# any other tag, pedantic ones included, fails.
# Whether /usr/share outweighs the program depends on the build: an optimised
# program is small beside its data, a debug one is not, so only a release
# package must draw the size tag its override is for.
lintian --pedantic --display-info --fail-on none --tag-display-limit 0 "${debs[@]}" >"$tmp/lintian.out" 2>&1 ||
    fail "lintian could not check the packages"
cat "$tmp/lintian.out"
allowed='^$'
[[ $(cache CMAKE_BUILD_TYPE) == Rel* ]] ||
    allowed='^I: wubi-tutor: unused-override arch-dep-package-has-big-usr-share( |$)'
if grep -E '^[EWIP]: ' "$tmp/lintian.out" | grep -vE "$allowed" >&2; then
  fail "lintian"
fi

step "dpkg install and purge in an empty root"
droot="$tmp/root"
mkdir -p "$droot/var/lib/dpkg/info" "$droot/var/lib/dpkg/updates"
touch "$droot/var/lib/dpkg/status"
dpkg_root() {
  dpkg --root="$droot" --log="$tmp/dpkg-root.log" --force-depends,script-chrootless,not-root "$@" >"$tmp/dpkg.log" 2>&1 ||
      { cat "$tmp/dpkg.log" >&2; return 1; }
}
dpkg_root -i "${debs[@]}" || fail "dpkg could not install"
[ -x "$droot/usr/bin/wubi-tutor" ] || fail "dpkg did not install the program"
dpkg_root --purge $(for d in "${debs[@]}"; do dpkg-deb -f "$d" Package; done) || fail "dpkg could not purge"
left=$(cd "$droot" && find . ! -type d ! -path './var/lib/dpkg/*' | head)
[ -z "$left" ] || fail "purge left files: $left"

step "dependencies on a Debian with nothing installed (apt-get --simulate)"
if compgen -G '/var/lib/apt/lists/*_Packages*' >/dev/null; then
  : >"$tmp/empty-status"
  apt-get install --simulate --no-install-recommends -o Debug::NoLocking=1 \
      -o Dir::State::status="$tmp/empty-status" "${debs[@]}" >"$tmp/apt.log" 2>&1 ||
      fail "apt cannot satisfy the dependencies:$(printf '\n'; tail -20 "$tmp/apt.log")"
  # apt skips a recommended package it cannot find, so each is looked up.
  for deb in "${debs[@]}"; do
    for name in $(dpkg-deb -f "$deb" Recommends | tr ',|' '\n\n' | awk '{print $1}'); do
      [[ $name == wubi-tutor* ]] && continue
      apt-cache show "$name" >/dev/null 2>&1 || fail "recommended $name is not in Debian"
    done
  done
else
  echo "   skipped: no apt package lists (run apt-get update)"
fi

if ((failures)); then
  echo "package check: $failures failed" >&2
  exit 1
fi
echo "package check: all passed"
