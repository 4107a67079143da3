#!/usr/bin/env bash
# The sound server goes away while the game runs: a private PulseAudio server
# with a null sink is stopped under the running game and a new one started.
# The game must go on stepping frames, say so in one line on stderr, and
# play again through the new server (its sink's monitor, recorded, holds the
# title tune). Skipped (exit 77) where PulseAudio is not installed.
set -euo pipefail
probe="$1"
for tool in pulseaudio pactl parecord python3; do
    command -v "$tool" > /dev/null || { echo "skipped: $tool not installed"; exit 77; }
done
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

# wait_for WHAT COMMAND...: polls until the command succeeds, for at most a
# minute and only while the game runs.
wait_for() {
    local what="$1"
    shift
    for _ in $(seq 600); do
        "$@" && return 0
        # A game that has ended will not say anything more.
        [ -z "$game" ] || kill -0 "$game" 2> /dev/null || break
        sleep 0.1
    done
    echo "FAIL: $what"
    cat "$work"/probe.* 2> /dev/null || true
    exit 1
}
start_server() {
    pulseaudio --daemonize=no --system=false --exit-idle-time=-1 -n \
        --load="module-null-sink sink_name=probe rate=48000 channels=1" \
        --load="module-native-protocol-unix" --log-target=file:"$work/pulse.log" &
    server=$!
    pids+=("$server")
    wait_for "the server never answered" pactl info > /dev/null 2>&1
    pactl set-default-sink probe
}

start_server
SDL_AUDIODRIVER=pulseaudio "$probe" 12000 > "$work/probe.out" 2> "$work/probe.err" &
game=$!
pids+=("$game")
wait_for "the game never said whether it has sound" grep -q "^sound" "$work/probe.out"
grep -q "^sound open" "$work/probe.out" || { echo "FAIL: no sound at the start"; cat "$work/probe.out" "$work/probe.err"; exit 1; }

# The server goes away under the running game, which notices.
kill "$server"
wait "$server" 2> /dev/null || true
wait_for "the lost device was never said" grep -q "sound device lost" "$work/probe.err"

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
frames="$(sed -n 's/^frames //p' "$work/probe.out")"
# 12 s on the title at 30 frames a second: 360 frames; a game that stalled
# while its sound was gone would fall far short.
[ "${frames:-0}" -ge 300 ] || fail "only ${frames:-no} frames stepped in 12 s"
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
[ "$failures" -eq 0 ] && echo "sound device lost and found again"
exit $((failures > 0))
