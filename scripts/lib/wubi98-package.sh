# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# The Wubi 98 engines as their package installs them, for a private session:
# the package is made from a build folder, unpacked into a private root, and
# the daemons of the session are pointed at that root the way each framework
# lets a user add a data folder, so they find the packaged files at the same
# places below the root as an installed system has them below /.

# wubi98_package_root BUILD_DIR DIR: makes the packages of BUILD_DIR with
# CPack into DIR/debs and unpacks wubi-tutor-wubi98 into DIR/root.
wubi98_package_root() {
  local build=$1 dir=$2 deb
  mkdir -p "$dir/debs" "$dir/root"
  (
    # These packages never leave the session: a build that names no maintainer
    # gets one, as Debian's own tools take it from DEBEMAIL.
    if [ -z "${DEBEMAIL:-}" ] && ! grep -q '^WUBI_PACKAGE_MAINTAINER:[A-Z]*=.' "$build/CMakeCache.txt"; then
      export DEBFULLNAME="Wubi Tutor session" DEBEMAIL="session@wubi-tutor.invalid"
    fi
    cd "$dir" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$dir/debs"
  ) || return 1
  deb=$(compgen -G "$dir/debs/wubi-tutor-wubi98_*_all.deb") || {
    echo "no wubi-tutor-wubi98 package among: $(ls "$dir/debs")" >&2
    return 1
  }
  dpkg-deb -x "$deb" "$dir/root"
}

# wubi98_point_at ROOT VIEW: exports what the daemons started afterwards read.
# Fcitx 5 reads its input methods and tables from fcitx5/ in every XDG data
# folder. ibus-table reads only its own data folder, which its launcher fixes;
# VIEW gets a copy of that folder made of links (the system's tables beside the
# root's) and an IBus component that starts the engine on it.
wubi98_point_at() {
  local root=$1 view=$2 entry
  export XDG_DATA_DIRS="$root/usr/share:${XDG_DATA_DIRS:-/usr/local/share:/usr/share}"

  mkdir -p "$view/component" "$view/ibus-table/tables"
  for entry in /usr/share/ibus-table/*; do
    [ "${entry##*/}" = tables ] || ln -s "$entry" "$view/ibus-table/"
  done
  for entry in /usr/share/ibus-table/tables/* "$root"/usr/share/ibus-table/tables/*; do
    [ -e "$entry" ] && ln -sf "$entry" "$view/ibus-table/tables/"
  done
  cat >"$view/ibus-engine-table" <<LAUNCHER
#!/bin/sh
export IBUS_TABLE_LOCATION=$view/ibus-table IBUS_TABLE_LIB_LOCATION=/usr/libexec
exec /usr/bin/python3 /usr/share/ibus-table/engine/main.py "\$@"
LAUNCHER
  chmod +x "$view/ibus-engine-table"
  for entry in /usr/share/ibus/component/*.xml; do
    if [ "${entry##*/}" = table.xml ]; then
      sed -e "s|/usr/libexec/ibus-engine-table|$view/ibus-engine-table|g" \
        -e "s|/usr/share/ibus-table/tables|$view/ibus-table/tables|g" "$entry" >"$view/component/table.xml"
    else
      ln -s "$entry" "$view/component/"
    fi
  done
  export IBUS_COMPONENT_PATH=$view/component
}
