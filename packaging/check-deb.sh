#!/usr/bin/env bash
# Checks the Debian packages: the game's control fields, that every file lands
# where the desktop looks for it, that the unpacked game answers --version
# with the project's version, that dpkg installs it, the installed game starts
# and plays, and dpkg removes it leaving nothing (all in a scratch root with
# its own dpkg database, never the real system's); the RetroArch core's
# package (where the core is built): its fields, the core where RetroArch
# looks, exporting only the libretro entry points, installed and removed the
# same way; and that lintian finds no error in either.
#
# usage: check-deb.sh BUILD_DIR [DEB]
# The core's package is looked for beside DEB (libretro-dorb-tumbo_*.deb).
# The version and the application id come from BUILD_DIR/packaging/facts.
# Without DEB, BUILD_DIR is first packed with CPack into a scratch directory
# (stripped, as `make package` does), so the test needs no second build.
# Exits 77 (skipped) when dpkg, dpkg-deb or lintian is not installed.
set -euo pipefail

for tool in dpkg dpkg-deb lintian; do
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
  deb=$(ls "$work"/out/dorb-tumbo_*.deb)
else
  deb=$2
fi
core_deb=$(ls "$(dirname "$deb")"/libretro-dorb-tumbo_"$version"_*.deb 2> /dev/null | head -n1 || true)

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

# Installed with dpkg into a scratch root: its own directory tree and its own
# dpkg database (--root sets both), so the real system is never touched. The
# libraries the package depends on are not in that database: their check is
# lifted; the program runs on the system's own. A maintainer script would
# run chrooted in the scratch root, where it fails: never on the real system.
inst="$work/inst"
admin="$inst/var/lib/dpkg"
mkdir -p "$admin/info" "$admin/updates"
touch "$admin/status" "$admin/available"
scratch_dpkg() { dpkg --root="$inst" --log=/dev/null --force-not-root --force-depends "$@"; }
if ! scratch_dpkg --install "$deb" > "$work/dpkg.log" 2>&1; then
  bad "dpkg --install failed: $(cat "$work/dpkg.log")"
else
  status=$(dpkg-query --admindir="$admin" -W -f='${Status}' dorb-tumbo 2>&1) || true
  [ "$status" = "install ok installed" ] || bad "after dpkg --install the status is '$status'"
  # Every file of the package where it belongs, and the ones checked above.
  while read -r f; do
    [ -e "$inst$f" ] || bad "dpkg lists $f but it is not there"
  done < <(dpkg-query --admindir="$admin" -L dorb-tumbo)
  [ -x "$inst/usr/games/dorb-tumbo" ] || bad "not installed: /usr/games/dorb-tumbo"
  [ -f "$inst/usr/share/applications/$id.desktop" ] || bad "not installed: the desktop entry"

  # The installed game starts and steps frames: its frame log (DORB_FRAME_LOG)
  # says the first frame was shown and a period followed. It is waited for,
  # for a minute at most, then stopped. Its home is a scratch one.
  out=$(QT_QPA_PLATFORM=offscreen "$inst/usr/games/dorb-tumbo" --version) || bad "installed --version failed"
  [ "$out" = "dorb-tumbo $version" ] || bad "installed --version says '$out'"
  mkdir -p "$work/home"
  log="$work/frames.log"
  env -i PATH="$PATH" HOME="$work/home" SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=offscreen DORB_FRAME_LOG="$log" \
    "$inst/usr/games/dorb-tumbo" > "$work/game.out" 2> "$work/game.err" &
  game=$!
  started=""
  for _ in $(seq 1200); do
    if grep -q "first frame shown" "$log" 2> /dev/null && grep -q "^[0-9]" "$log"; then started=1; break; fi
    kill -0 "$game" 2> /dev/null || break
    sleep 0.05
  done
  kill "$game" 2> /dev/null || true
  wait "$game" 2> /dev/null || true
  [ -n "$started" ] || bad "the installed game did not start and play: $(cat "$work/game.err")"

  # Removed (and purged): nothing of it is left but dpkg's own database.
  scratch_dpkg --purge dorb-tumbo > "$work/dpkg.log" 2>&1 || bad "dpkg --purge failed: $(cat "$work/dpkg.log")"
  status=$(dpkg-query --admindir="$admin" -W -f='${Status}' dorb-tumbo 2>/dev/null) || true
  [ -z "$status" ] || [ "$status" = "unknown ok not-installed" ] || bad "after dpkg --purge the status is '$status'"
  left=$(cd "$inst" && find . -mindepth 1 -not -path ./var -not -path ./var/lib -not -path './var/lib/dpkg*')
  [ -z "$left" ] || bad "dpkg --purge left: $left"
fi

# The core's package, where the build has the core.
debs=("$deb")
if [ -n "$core_deb" ]; then
  debs+=("$core_deb")
  cfield() { dpkg-deb -f "$core_deb" "$1"; }
  [ "$(cfield Package)" = libretro-dorb-tumbo ] || bad "core Package: $(cfield Package)"
  [ "$(cfield Version)" = "$version" ] || bad "core Version: $(cfield Version), want $version"
  cfield Depends | grep -q 'libstdc++6' || bad "core Depends lacks libstdc++6: $(cfield Depends)"
  cfield Depends | grep -q 'qt6' && bad "the core depends on Qt: $(cfield Depends)"
  multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
  croot="$work/core-root"
  dpkg-deb -x "$core_deb" "$croot"
  so="$croot/usr/lib/$multiarch/libretro/dorb_tumbo_libretro.so"
  for f in "usr/lib/$multiarch/libretro/dorb_tumbo_libretro.so" \
           usr/share/libretro/info/dorb_tumbo_libretro.info \
           usr/share/doc/libretro-dorb-tumbo/copyright \
           usr/share/doc/libretro-dorb-tumbo/changelog.gz; do
    [ -f "$croot/$f" ] || bad "core package misses $f"
  done
  if [ -f "$so" ]; then
    exported=$(nm -D --defined-only "$so" | awk '{ print $3 }')
    echo "$exported" | grep -qx retro_run || bad "the packed core does not export retro_run"
    others=$(echo "$exported" | grep -v '^retro_' || true)
    [ -z "$others" ] || bad "the packed core exports more than retro_*: $others"
  fi
  grep -q "display_version = \"$version\"" "$croot/usr/share/libretro/info/dorb_tumbo_libretro.info" \
    || bad "the core's .info does not name version $version"
  if scratch_dpkg --install "$core_deb" > "$work/dpkg.log" 2>&1; then
    status=$(dpkg-query --admindir="$admin" -W -f='${Status}' libretro-dorb-tumbo 2>&1) || true
    [ "$status" = "install ok installed" ] || bad "after dpkg --install the core's status is '$status'"
    [ -f "$inst/usr/lib/$multiarch/libretro/dorb_tumbo_libretro.so" ] || bad "dpkg did not install the core"
    scratch_dpkg --purge libretro-dorb-tumbo > "$work/dpkg.log" 2>&1 || bad "dpkg --purge of the core failed: $(cat "$work/dpkg.log")"
    left=$(cd "$inst" && find . -mindepth 1 -not -path ./var -not -path ./var/lib -not -path './var/lib/dpkg*')
    [ -z "$left" ] || bad "dpkg --purge of the core left: $left"
  else
    bad "dpkg --install of the core failed: $(cat "$work/dpkg.log")"
  fi
elif [ -f "$build/dorb_tumbo_libretro.so" ]; then
  bad "the core is built but no libretro-dorb-tumbo package was packed"
fi

# Lintian: errors fail the check; warnings and notes are shown.
for d in "${debs[@]}"; do
  echo "lintian $(basename "$d"):"
  lintian --fail-on error --display-info "$d" || bad "lintian reports errors in $(basename "$d")"
  echo "package size: $(stat -c %s "$d") bytes"
done
exit $fail
