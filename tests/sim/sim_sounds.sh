#!/bin/bash
# The sound of a whole game, through dorb-sim: each moment's event is named in
# the trace's "sounds" exactly on the frames where that moment happens, and
# the WAV written by --audio has sound at the start of those frames. The same
# run twice gives the same WAV; --audio changes neither trace nor pictures.
set -euo pipefail
SIM="$(realpath "$1")"
DIR="$(mktemp -d)"
trap 'rm -rf "$DIR"' EXIT
cd "$DIR"

# Title for two seconds; a game; a jump; every door made Laser Tumbo by the
# cheat; in through the nearest door, shooting; then standing still in the
# corridor until the enemies have taken every life.
cat > game.keys <<'KEYS'
60 F
61 -
137 U
138 -
160 poke &HB27A 12
161 L
196 FD
197 -
380 F
385 -
400 F
405 -
420 RF
430 F
440 LF
450 F
460 -
480 F
485 -
500 RF
510 F
520 LF
530 F
540 -
560 F
565 -
KEYS
# Pictures across the run: the title, the corridor, the subgame, the end.
shots="1,60,200,400,450,900,2000,4000"
"$SIM" --seed 4 --frames 4000 --keys game.keys --trace trace.jsonl --audio game.wav --png heard --png-frames "$shots"
"$SIM" --seed 4 --frames 4000 --keys game.keys --trace plain.jsonl --png plain --png-frames "$shots"
cmp -s trace.jsonl plain.jsonl || { echo "--audio changed the trace"; exit 1; }
[ "$(ls heard | wc -l)" -eq 8 ] || { echo "--png wrote $(ls heard | wc -l) pictures, not 8"; exit 1; }
diff -r heard plain > /dev/null || { echo "--audio changed the pictures"; exit 1; }
"$SIM" --seed 4 --frames 4000 --keys game.keys --audio again.wav
cmp -s game.wav again.wav || { echo "the same run gave another sound"; exit 1; }

python3 - trace.jsonl game.wav <<'PY'
import json, struct, sys, wave
frames = [json.loads(line) for line in open(sys.argv[1])]
w = wave.open(sys.argv[2])
assert (w.getframerate(), w.getnchannels(), w.getsampwidth()) == (48000, 1, 2)
PER_FRAME = 1584
assert w.getnframes() == PER_FRAME * len(frames), (w.getnframes(), len(frames))
data = w.readframes(w.getnframes())
samples = struct.unpack(f"<{len(data) // 2}h", data)

def rms(a, b):
    piece = samples[a:b]
    return (sum(x * x for x in piece) / max(1, len(piece))) ** 0.5

def moment(i, f):
    prev = frames[i - 1] if i else None
    return {
        "TitleShown": f["scene"] == 600 and f["tick"] == 1,
        "Jump": f["scene"] == 0 and f["velY"] == -10,
        "CheatAccepted": i + 1 == 160,
        "DoorOpen": f["scene"] == 2 and f["tick"] == 1,
        "SubgameSetUp": f["scene"] == 12 and f["tick"] == 1,
        "LaserFire": None,  # in the subgame, whenever a shot leaves the turret
        "ScoreAdded": prev is not None and f["score"] > prev["score"],
        "Caught": f["scene"] == 1 and f["tick"] == 1,
        "GameOver": f["scene"] == 601 and f["tick"] == 1,
    }

failures = []
seen = {}
for i, f in enumerate(frames):
    for name, expected in moment(i, f).items():
        raised = name in f["sounds"]
        if raised:
            seen.setdefault(name, []).append(i + 1)
        if expected is not None and raised != expected:
            failures.append(f"frame {i + 1}: {name} {'raised' if raised else 'missing'} (scene {f['scene']} tick {f['tick']})")
    if "LaserFire" in f["sounds"] and f["scene"] != 12:
        failures.append(f"frame {i + 1}: LaserFire outside Laser Tumbo")
for name in moment(0, frames[0]):
    if name not in seen:
        failures.append(f"{name} never raised")
        continue
    # The frame's sound starts on its first sample: the first 20 ms are heard.
    first = seen[name][0]
    start = (first - 1) * PER_FRAME
    level = rms(start, start + 960)
    print(f"{name:14} frames {seen[name][:6]}{'...' if len(seen[name]) > 6 else ''}  first 20 ms RMS {level:.0f}")
    if level < 300:
        failures.append(f"{name}: nothing heard at frame {first}")
for line in failures[:20]:
    print("FAIL", line)
sys.exit(1 if failures else 0)
PY
