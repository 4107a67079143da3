#!/usr/bin/env bash
# Checks the Debian package: its control fields, that every file lands where
# the desktop looks for it, that the unpacked game answers --version with the
# project's version, and that lintian finds no error.
#
# usage: check-deb.sh BUILD_DIR [DEB]
# The version and the application id come from BUILD_DIR/packaging/facts.
# Without DEB, BUILD_DIR is first packed with CPack into a scratch directory
# (stripped, as `make package` does), so the test needs no second build.
# Exits 77 (skipped) when dpkg-deb or lintian is not installed.
set -euo pipefail

for tool in dpkg-deb lintian; do
  command -v "$tool" > /dev/null || { echo "SKIPPED: $tool is not installed (scripts/install-deps installs it)"; exit 77; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build=$1
# shellcheck source=/dev/null
. "$build/packaging/facts"  # sets version and id
if [ $# -lt 2 ]; then
  cpack=${CPACK:-cpack}
  (cd "$build" && "$cpack" -G DEB -B "$work/out" > "$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
  deb=$(ls "$work"/out/*.deb)
else
  deb=$2
fi

fail=0
bad() { echo "FAIL: $*"; fail=1; }

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = dorb-tumbo ] || bad "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || bad "Version: $(field Version), want $version"
[ "$(field Section)" = games ] || bad "Section: $(field Section)"
[ -n "$(field Maintainer)" ] || bad "no Maintainer"
# Dependencies come from the libraries the program links.
field Depends | grep -q 'libqt6widgets6' || bad "Depends lacks Qt Widgets: $(field Depends)"
field Depends | grep -q 'libc6' || bad "Depends lacks libc6: $(field Depends)"

root="$work/root"
dpkg-deb -x "$deb" "$root"
for f in usr/games/dorb-tumbo \
         "usr/share/applications/$id.desktop" \
         "usr/share/metainfo/$id.metainfo.xml" \
         usr/share/doc/dorb-tumbo/copyright \
         usr/share/doc/dorb-tumbo/changelog.gz \
         usr/share/man/man6/dorb-tumbo.6.gz; do
  [ -f "$root/$f" ] || bad "missing $f"
done
for size in 16 32 48 128 256; do
  [ -f "$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png" ] || bad "missing ${size}px icon"
done
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/$id.metainfo.xml" \
  || bad "the metainfo's newest release is not $version"

# The unpacked program runs and names the version.
out=$(QT_QPA_PLATFORM=offscreen "$root/usr/games/dorb-tumbo" --version) || bad "--version failed"
[ "$out" = "dorb-tumbo $version" ] || bad "--version says '$out'"

# Lintian: errors fail the check; warnings and notes are shown.
echo "lintian $(basename "$deb"):"
lintian --fail-on error --display-info "$deb" || bad "lintian reports errors"
echo "package size: $(stat -c %s "$deb") bytes"
exit $fail
