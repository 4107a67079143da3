#!/usr/bin/env bash
# The core in the real RetroArch under Xvfb (retroarch_play.py says what each
# mode checks): frames (the screenshot is dorb-sim's frame, with and without
# run-ahead), runahead (a held Start and the B that leaves the options
# screen), netplay (two instances on 127.0.0.1 stay in step). Where the
# machine allows it, RetroArch runs in a network namespace of its own with
# only the loopback device, so nothing can reach past 127.0.0.1 whatever it
# tries; its own network features are off in any case. Skipped (77) without
# retroarch, xvfb-run, python3 or (for the modes that press keys) xdotool.
# Usage: retroarch.sh MODE CORE.so DORB-SIM
set -euo pipefail
mode=$1 core=$2 sim=$3
here=$(cd "$(dirname "$0")" && pwd)
tools="retroarch xvfb-run python3"
[ "$mode" = frames ] || tools="$tools xdotool"
for tool in $tools; do
  command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# RetroArch reads the core's description (deterministic save states, which
# run-ahead needs) from its info folder.
mkdir -p "$work/info"
cp "$here/../../src/libretro/dorb_tumbo_libretro.info" "$work/info/"
run=(xvfb-run -a -s "-screen 0 640x480x24" python3 "$here/retroarch_play.py" "$mode" "$core" "$work/info" "$sim" "$work/play")
mkdir -p "$work/play"
if command -v unshare >/dev/null && command -v ip >/dev/null && unshare -rn ip link set lo up 2>/dev/null; then
  echo "in a network namespace with only the loopback device"
  exec unshare -rn sh -c 'ip link set lo up && exec "$@"' sh timeout 150 "${run[@]}"
fi
echo "no network namespace here: RetroArch's own network features are off"
timeout 150 "${run[@]}"
