#!/bin/bash
# The golden runs' sound: dorb-sim plays every run of scripts/check-same-play
# (the door visits, the scripted hotel game, the long random games) and
# writes its trace; the frames' sound events go to dorb-sound-golden, which
# checks that each is heard in its frame and that the mix has no DC.
#   golden_sounds.sh DORB_SIM DORB_SOUND_GOLDEN
set -euo pipefail
SIM="$(realpath "$1")"
CHECK="$(realpath "$2")"
GOLDEN="$(cd "$(dirname "$0")/../golden" && pwd)"
DIR="$(mktemp -d)"
trap 'rm -rf "$DIR"' EXIT

runs=()
for keys in "$GOLDEN"/keys/door_*.keys; do
    name="$(basename "$keys" .keys)"
    runs+=("$name 1 3000" "$name 5 3000")
done
runs+=("hotel_game 1 4000")
for n in 1 2 3 4; do runs+=("random_$n $n 12000"); done

files=()
for run in "${runs[@]}"; do
    read -r name seed frames <<< "$run"
    "$SIM" --seed "$seed" --frames "$frames" --keys "$GOLDEN/keys/$name.keys" --trace "$DIR/trace.jsonl"
    python3 -c '
import json, sys
frames = [json.loads(line) for line in open(sys.argv[1])]
print(len(frames))
for i, f in enumerate(frames):
    if f["sounds"]: print(i + 1, " ".join(f["sounds"]))
' "$DIR/trace.jsonl" > "$DIR/$name-$seed.events"
    files+=("$DIR/$name-$seed.events")
done
"$CHECK" "${files[@]}"
