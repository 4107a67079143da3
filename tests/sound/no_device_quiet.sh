#!/usr/bin/env bash
# With no sound device at all the game says so in its one line on stderr and
# nothing else while it looks for one, round after round: no lines of the
# sound libraries it tries. No server answers (the private socket is empty)
# and ALSA is pointed at a card that no machine has, so the run is the same
# with or without a sound card.
#   no_device_quiet.sh PROBE
set -euo pipefail
probe="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -m 700 -p "$work/run" "$work/home"
# Seven seconds: the device is looked for about once a second (every 30
# frames), so at least five rounds of looking after the first try.
env -u SDL_AUDIODRIVER -u DORB_AUDIO_OUTPUT XDG_RUNTIME_DIR="$work/run" HOME="$work/home" \
    PULSE_SERVER="unix:$work/run/no-server" ALSA_CARD=NoSuchCard QT_QPA_PLATFORM=offscreen \
    "$probe" 7000 > "$work/probe.out" 2> "$work/probe.err"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
grep -q "^sound at the end none$" "$work/probe.out" || fail "a sound device was found"
frames="$(sed -n 's/^frames //p' "$work/probe.out")"
[ "${frames:-0}" -ge 180 ] || fail "only ${frames:-no} frames stepped: too few rounds of looking"
lines="$(wc -l < "$work/probe.err")"
[ "$lines" -eq 1 ] && grep -q "^dorb-tumbo: no sound: .*playing on silent until a device comes$" "$work/probe.err" ||
    fail "stderr is not the game's one line ($lines lines)"
cat "$work/probe.out" "$work/probe.err"
[ "$failures" -eq 0 ] && echo "no device: the game's one line over $frames frames, nothing else"
exit $((failures > 0))
