#!/usr/bin/env bash
# The game's sound through a real PulseAudio server: a private server with a
# null sink, the probe played through SDL's pulse driver, the sink's monitor
# recorded with parecord, and the recording must hold the title tune and the
# jump. Skipped (exit 77) where PulseAudio is not installed.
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
SDL_AUDIODRIVER=pulseaudio DORB_AUDIO_STATS=1 "$probe" 5000 1500 > "$work/probe.txt" 2> "$work/probe.err" ||
    { cat "$work/probe.txt" "$work/probe.err"; exit 1; }
cat "$work/probe.txt" "$work/probe.err"
grep -q "^sound open" "$work/probe.txt"
sleep 0.5
kill -INT "$rec"
wait "$rec" 2> /dev/null || true
python3 "$here/heard.py" "$work/heard.wav"
