#!/usr/bin/env bash
# The game's sound through a real PulseAudio server: a private server with a
# null sink, the probe played through it, the sink's monitor recorded with
# parecord, and the recording must hold the title tune and the jump, and the
# latency from an event to the speaker must stay under 30 ms.
#   pulse_server.sh PROBE frames   the frame-fed stream (the game's own way)
#   pulse_server.sh PROBE sdl      SDL's pulse driver and its audio thread
# Skipped (exit 77) where PulseAudio is not installed.
set -euo pipefail
probe="$1"
output="${2:-frames}"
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
# until_true WHAT COMMAND...: polls until the command succeeds, for ten
# seconds at most.
until_true() {
    local what="$1" i
    shift
    for i in $(seq 200); do
        "$@" && return 0
        sleep 0.05
    done
    echo "FAIL: $what"
    exit 1
}
# A fresh null sink keeps a two-second buffer, which stalls a new stream: a
# silent warm-up stream asking for a short one brings it down first.
pacat --playback --raw --format=s16le --rate=48000 --channels=1 --latency-msec=50 < /dev/zero &
pids+=($!)
sink_runs_short() {
    pactl list sinks 2> /dev/null | awk '
        function check() { if (name == "probe" && state == "RUNNING" && configured != "" && configured < 100000) found = 1 }
        /^Sink #/ { check(); name = ""; state = ""; configured = "" }
        /^\tName: / { name = $2 }
        /^\tState: / { state = $2 }
        /^\tLatency: .* configured / { configured = $5 }
        END { check(); exit !found }'
}
until_true "the null sink never ran with a short buffer" sink_runs_short
# The recording, once the monitor delivers.
parecord --device=probe.monitor --file-format=wav --format=s16le --rate=48000 --channels=1 "$work/heard.wav" &
rec=$!
pids+=($rec)
recording() { [ "$(stat -c %s "$work/heard.wav" 2> /dev/null || echo 0)" -gt 4096 ]; }
until_true "the monitor was never recorded" recording
DORB_AUDIO_OUTPUT="$output" SDL_AUDIODRIVER=pulseaudio DORB_AUDIO_STATS=1 "$probe" 5000 1500 > "$work/probe.txt" 2> "$work/probe.err" &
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
# Latency from a frame's event to the speaker, checked against the server's
# own account of the stream's buffers.
python3 - "$output" "$work/probe.err" "$work/server-ms.txt" <<'PY'
import re, sys
output, err = sys.argv[1], open(sys.argv[2]).read()
server = sorted(float(x) for x in open(sys.argv[3]).read().split())
if not server:
    sys.exit("FAIL: no readings of the server's buffers")
typical_server, worst_server = server[len(server) // 2], server[-1]
readings = f"server buffers {typical_server:.1f} ms, at most {worst_server:.1f} ms, {len(server)} readings"
if output == "frames":
    # What pulse said was queued ahead of each frame's first sample as it
    # was written. The server, read at any moment, holds that plus the part
    # of the last frame not yet played (a frame at most): its readings must
    # not say that the game's figures are too low.
    stats = re.search(r"fed by frames, (\d+) frames, queue mean ([0-9.]+) ms max ([0-9.]+) ms", err)
    if not stats:
        sys.exit("FAIL: the game did not feed the server by frames")
    frames, mean, worst = int(stats[1]), float(stats[2]), float(stats[3])
    print(f"latency: mean {mean:.1f} ms, worst {worst:.1f} ms over {frames} frames ({readings})")
    if frames < 200:
        sys.exit("FAIL: too few frames fed")
    frame_ms, slack_ms = 33, 10
    if typical_server > mean + frame_ms or worst_server > worst + frame_ms + slack_ms:
        sys.exit("FAIL: the server holds more than the game says")
    if mean >= 30:
        sys.exit("FAIL: mean latency 30 ms or more")
else:
    # The wait for the audio thread's next block (the game's own figure)
    # plus the server's buffers.
    stats = re.search(r"wait mean ([0-9.]+) ms max ([0-9.]+) ms", err)
    if not stats:
        sys.exit("FAIL: no latency figures from the game")
    mean_wait, max_wait = float(stats[1]), float(stats[2])
    mean, worst = mean_wait + typical_server, max_wait + worst_server
    print(f"latency: mean {mean:.1f} ms, worst {worst:.1f} ms (wait {mean_wait:.1f}/{max_wait:.1f} ms, {readings})")
    if mean >= 30:
        sys.exit("FAIL: mean latency 30 ms or more")
PY
sleep 0.5
kill -INT "$rec"
wait "$rec" 2> /dev/null || true
# A stream that drops out drops out every few frames; a machine busy for a
# moment may cost the stream fed by frames a frame or two, and SDL's thread,
# woken for every 10.7 ms block, a few more.
python3 "$here/heard.py" "$work/heard.wav" "$([ "$output" = sdl ] && echo 8 || echo 2)"
