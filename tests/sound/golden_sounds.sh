#!/bin/bash
# The golden runs' sound: dorb-sim plays every run of scripts/check-same-play
# (the door visits, the scripted hotel game, the long random games) and
# writes its trace; each run's sound events go to dorb-sound-golden, which
# checks that each is heard in its frame and that the mix has no DC. The
# runs share nothing and go side by side.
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

# One run: its trace, read as it is written, gives the frame count and each
# frame's sound events.
# The "sounds" field ends every trace line (a quote inside a sprite's text is
# escaped), so it is found from the end without parsing the whole line.
one_run() {
    set -o pipefail
    local name="$1" seed="$2" frames="$3"
    "$SIM" --seed "$seed" --frames "$frames" --keys "$GOLDEN/keys/$name.keys" --trace /dev/stdout |
        python3 -c '
import json, sys
count, lines = 0, []
for line in sys.stdin:
    count += 1
    sounds = json.loads(line[line.rindex("\"sounds\":[") + 9:-2])
    if sounds: lines.append(f"{count} " + " ".join(sounds))
print(count)
for line in lines: print(line)
' > "$DIR/$name-$seed.events" || return 1
    # Each run is listened to on its own: every event heard, no DC.
    "$CHECK" "$DIR/$name-$seed.events" > "$DIR/$name-$seed.heard" ||
        { echo "$name seed $seed:"; cat "$DIR/$name-$seed.heard"; return 1; }
}
export -f one_run
export SIM CHECK GOLDEN DIR
# The runs share nothing: side by side, one per core, the longest first.
printf '%s\n' "${runs[@]}" | sort -k3,3nr | xargs -P "$(nproc)" -L 1 bash -c 'one_run "$@"' _

for run in "${runs[@]}"; do
    read -r name seed _ <<< "$run"
    echo "$name seed $seed: $(tr '\n' ' ' < "$DIR/$name-$seed.heard" | grep -o 'largest DC [^)]*)') $(tail -n1 "$DIR/$name-$seed.heard")"
done
