#!/usr/bin/env bash
# The sound server goes away, or is not there at all when the game starts:
#   device_lost.sh PROBE lost [OUTPUT]  a private PulseAudio server with a
#                                 null sink is stopped under the running game
#   device_lost.sh PROBE missing  the game starts with no server at all (and
#                                 so goes through SDL, which looks for one)
# and a new server is started afterwards. OUTPUT is the way the sound must
# go: frames (fed by frames, the default) or sdl (DORB_AUDIO_OUTPUT=sdl). The game must go on stepping frames
# while silent, say so in one line on stderr, find the new server by itself
# and play through it (its sink's monitor, recorded, holds the title tune).
# Skipped (exit 77) where PulseAudio is not installed.
set -euo pipefail
probe="$1"
mode="${2:-lost}"
output="${3:-frames}"
[ "$mode" = missing ] && output=sdl
here="$(cd "$(dirname "$0")" && pwd)"
for tool in pulseaudio pactl parecord python3; do
    command -v "$tool" > /dev/null || { echo "skipped: $tool not installed"; exit 77; }
done
source "$here/../../scripts/lib/private-pulse.sh"
work="$(mktemp -d)"
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2> /dev/null || true; done
    wait 2> /dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR="$work/run" HOME="$work/home"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
game=""
mkdir -m 700 -p "$XDG_RUNTIME_DIR" "$HOME"

# wait_for WHAT COMMAND...: polls until the command succeeds, while the game
# runs (the probe quits by itself after a minute at most).
wait_for() {
    local what="$1"
    shift
    while ! "$@"; do
        # A game that has ended will not say anything more.
        if [ -n "$game" ] && ! kill -0 "$game" 2> /dev/null; then
            "$@" && return 0
            echo "FAIL: $what"
            cat "$work"/probe.* 2> /dev/null || true
            exit 1
        fi
        sleep 0.05
    done
}
start_server() {
    private_pulse_start "$work" probe
    pids+=("$PRIVATE_PULSE_PID")
}

# The game's only way to the server: the private socket, so that nothing
# else (an autospawned or the user's server) can answer in its place.
export PULSE_SERVER="unix:$XDG_RUNTIME_DIR/pulse/native"
[ "$mode" = missing ] || start_server
# Runs until 180 frames (6 s of the tune) after the sound is found.
DORB_AUDIO_OUTPUT="$output" SDL_AUDIODRIVER=pulseaudio "$probe" 60000 180 > "$work/probe.out" 2> "$work/probe.err" &
game=$!
pids+=("$game")
wait_for "the game never said whether it has sound" grep -q "^sound \(open\|none\)$" "$work/probe.out"
if [ "$mode" = missing ]; then
    grep -q "^sound none$" "$work/probe.out" || { echo "FAIL: sound without a server"; cat "$work"/probe.*; exit 1; }
    wait_for "the missing device was never said" grep -q "^dorb-tumbo: no sound" "$work/probe.err"
    # It plays on silent before the server comes.
    wait_for "no frames stepped without sound" grep -q "^silent " "$work/probe.out"
else
    grep -q "^sound open$" "$work/probe.out" || { echo "FAIL: no sound at the start"; cat "$work"/probe.*; exit 1; }
    # The server goes away under the running game, which notices.
    private_pulse_stop
    wait_for "the lost device was never said" grep -q "sound device lost" "$work/probe.err"
fi

# A new server; the game must find it and play through it.
start_server
parecord --device=probe.monitor --file-format=wav --format=s16le --rate=48000 --channels=1 "$work/heard.wav" &
rec=$!
pids+=("$rec")
rc=0
wait "$game" || rc=$?
kill -INT "$rec"
wait "$rec" 2> /dev/null || true
cat "$work/probe.out" "$work/probe.err"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
[ "$rc" -eq 0 ] || fail "the game ended with status $rc"
found="$(sed -n 's/^sound found at frame //p' "$work/probe.out" | head -1)"
frames="$(sed -n 's/^frames //p' "$work/probe.out")"
[ -n "$found" ] || fail "the sound was never found"
# It quits 180 frames after the sound is found: stepped on, not stalled.
[ -n "$found" ] && [ "${frames:-0}" -ge $((found + 180)) ] || fail "frames stopped at ${frames:-none}, sound found at ${found:-none}"
grep -q "^output $output$" "$work/probe.out" || fail "the sound did not go the $output way"
[ "$(grep -c '^dorb-tumbo:' "$work/probe.err")" -eq 1 ] || fail "not one line on stderr: $(cat "$work/probe.err")"
grep -q "^sound at the end open" "$work/probe.out" || fail "the sound did not come back"
python3 - "$work/heard.wav" <<'PY' || fail "the new server heard nothing"
import struct, sys, wave
w = wave.open(sys.argv[1])
data = w.readframes(w.getnframes())
samples = struct.unpack(f"<{len(data) // 2}h", data)
block = 4800  # 100 ms
loudest = max((sum(x * x for x in samples[i:i + block]) / block) ** 0.5
              for i in range(0, max(1, len(samples) - block), block))
print(f"recorded {len(samples) / 48000:.1f} s after the new server started, loudest 100 ms RMS {loudest:.0f}")
sys.exit(0 if loudest > 300 else 1)
PY
[ "$failures" -eq 0 ] && echo "sound device $mode, then found ($output)"
exit $((failures > 0))
