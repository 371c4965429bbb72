#!/usr/bin/env bash
# Makes the Debian packages from a finished build folder and checks them the way
# Debian 12 will see them, without touching this machine's installed packages:
#  - their control fields and file lists (dpkg-deb --info / --contents), and that
#    they hold exactly what `cmake --install` installs into a DESTDIR;
#  - the menu entry (desktop-file-validate), the software-centre metadata
#    (appstreamcli validate --no-net) and the packages themselves (lintian);
#  - installing and purging them with dpkg in an empty root folder, which must
#    leave nothing behind;
#  - that apt can satisfy their dependencies on a Debian system with nothing
#    installed (a simulation against an empty package status), when apt has
#    package lists.
# usage: scripts/check-package.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
step() { echo "== $*"; }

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
homepage=$(sed -n 's/.*kHomePageAddress = "\(.*\)";/\1/p' "$root/src/core/about/Links.h")
[ "$(field Homepage)" = "$homepage" ] || fail "Homepage $(field Homepage) is not $homepage"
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
    /usr/share/metainfo/org.example.wubi_tutor.metainfo.xml \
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

step "desktop-file-validate, appstreamcli validate"
dpkg-deb -x "$main" "$tmp/unpacked"
desktop-file-validate "$tmp/unpacked/usr/share/applications/wubi-tutor.desktop" ||
    fail "desktop entry"
metainfo="$tmp/unpacked/usr/share/metainfo/org.example.wubi_tutor.metainfo.xml"
appstreamcli validate --no-net --pedantic "$metainfo" || fail "metainfo"
grep -qF "<url type=\"homepage\">$homepage</url>" "$metainfo" ||
    fail "metainfo home page is not $homepage"

step "lintian"
# The tags drawn on purpose are overridden inside the package, with reasons.
lintian --fail-on error,warning --tag-display-limit 0 "${debs[@]}" 2>"$tmp/lintian.err" || {
  cat "$tmp/lintian.err" >&2
  fail "lintian"
}

step "dpkg install and purge in an empty root"
droot="$tmp/root"
mkdir -p "$droot/var/lib/dpkg/info" "$droot/var/lib/dpkg/updates"
touch "$droot/var/lib/dpkg/status"
dpkg_root() {
  dpkg --root="$droot" --force-depends,script-chrootless,not-root "$@" >"$tmp/dpkg.log" 2>&1 ||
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
