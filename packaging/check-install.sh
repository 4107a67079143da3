#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks that the game, its menu
# entry, its AppStream description and every icon size land where they belong.
# usage: check-install.sh CMAKE BUILD_DIR APP_ID
set -euo pipefail
cmake=$1 build=$2 id=$3
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix" > /dev/null

fail=0
need() { [ -e "$prefix/$1" ] || { echo "missing: $1"; fail=1; }; }
need bin/dorb-tumbo
[ -x "$prefix/bin/dorb-tumbo" ] || { echo "not executable: bin/dorb-tumbo"; fail=1; }
need "share/applications/$id.desktop"
need "share/metainfo/$id.metainfo.xml"
for size in 16 32 48 128 256; do
  icon="share/icons/hicolor/${size}x${size}/apps/$id.png"
  need "$icon"
  [ -e "$prefix/$icon" ] || continue
  # A PNG whose header says it is size x size.
  sig=$(od -An -tx1 -N8 "$prefix/$icon" | tr -d ' \n')
  [ "$sig" = "89504e470d0a1a0a" ] || { echo "not a PNG: $icon"; fail=1; continue; }
  w=$(od -An -tu1 -j16 -N4 "$prefix/$icon" | awk '{print $1*16777216+$2*65536+$3*256+$4}')
  h=$(od -An -tu1 -j20 -N4 "$prefix/$icon" | awk '{print $1*16777216+$2*65536+$3*256+$4}')
  [ "$w" = "$size" ] && [ "$h" = "$size" ] || { echo "$icon is ${w}x${h}"; fail=1; }
done
# The menu entry starts the installed program and shows the installed icon.
grep -qx "Exec=dorb-tumbo" "$prefix/share/applications/$id.desktop" || { echo "Exec line"; fail=1; }
grep -qx "Icon=$id" "$prefix/share/applications/$id.desktop" || { echo "Icon line"; fail=1; }
exit $fail
