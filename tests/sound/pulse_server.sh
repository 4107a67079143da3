#!/usr/bin/env bash
# The game's sound through a real PulseAudio server: a private server with a
# null sink, the probe played through SDL's pulse driver, the sink's monitor
# recorded with parecord, and the recording must hold the title tune and the
# jump, and the latency from an event to the speaker must stay under 30 ms.
# Skipped (exit 77) where PulseAudio is not installed.
set -euo pipefail
probe="$1"
here="$(cd "$(dirname "$0")" && pwd)"
for tool in pulseaudio pactl pacat parecord; do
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
# A private server: its own runtime directory and home, never the user's.
source "$here/../../scripts/lib/private-pulse.sh"
export XDG_RUNTIME_DIR="$work/run" HOME="$work/home"
private_pulse_start "$work" probe
pids+=("$PRIVATE_PULSE_PID")
# A fresh null sink stalls new streams for about two seconds: a silent
# warm-up stream keeps it running, and the recording starts after it.
pacat --playback --raw --format=s16le --rate=48000 --channels=1 < /dev/zero &
pids+=($!)
sleep 2.5
parecord --device=probe.monitor --file-format=wav --format=s16le --rate=48000 --channels=1 "$work/heard.wav" &
rec=$!
pids+=($rec)
sleep 0.5
SDL_AUDIODRIVER=pulseaudio DORB_AUDIO_STATS=1 "$probe" 5000 1500 > "$work/probe.txt" 2> "$work/probe.err" &
game=$!
pids+=($game)
# While the game plays, the server's own account of the stream: how much
# sound waits in its buffer and in the sink, read twice a second (the
# game's stream only, not the warm-up stream's), from two seconds in, once
# the stream has settled (a new stream first reports its whole start-up).
sleep 2
while kill -0 "$game" 2> /dev/null; do
    pactl list sink-inputs 2> /dev/null | awk -v pid="$game" '
        /^Sink Input #/ { b = ""; s = "" }
        /Buffer Latency/ { b = $3 }
        /Sink Latency/ { s = $3 }
        /application.process.id = / { gsub(/"/, "", $3); if ($3 == pid && b != "") print (b + s) / 1000 }' >> "$work/server-ms.txt"
    sleep 0.5
done
wait "$game" || { cat "$work/probe.txt" "$work/probe.err"; exit 1; }
cat "$work/probe.txt" "$work/probe.err"
grep -q "^sound open" "$work/probe.txt"
# Latency from a frame's event to the speaker: the wait for the audio
# thread's next block (the game's own figure) plus the server's buffers.
python3 - "$work/probe.err" "$work/server-ms.txt" <<'PY'
import re, sys
stats = re.search(r"wait mean ([0-9.]+) ms max ([0-9.]+) ms", open(sys.argv[1]).read())
server = [float(x) for x in open(sys.argv[2]).read().split()]
if not stats or not server:
    sys.exit("FAIL: no latency figures (game stats or server readings missing)")
mean_wait, max_wait = float(stats[1]), float(stats[2])
server.sort()
typical_server, worst_server = server[len(server) // 2], server[-1]
mean, worst = mean_wait + typical_server, max_wait + worst_server
print(f"latency: mean {mean:.1f} ms, worst {worst:.1f} ms (wait {mean_wait:.1f}/{max_wait:.1f} ms, "
      f"server buffers {typical_server:.1f} ms, at most {worst_server:.1f} ms, {len(server)} readings)")
if mean >= 30:
    sys.exit("FAIL: mean latency 30 ms or more")
PY
sleep 0.5
kill -INT "$rec"
wait "$rec" 2> /dev/null || true
python3 "$here/heard.py" "$work/heard.wav"
