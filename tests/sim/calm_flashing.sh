#!/bin/bash
# Calm flashing measured: over every door visit of tests/golden/keys (frames
# 300 to 1400, and wider where the visit is: from the door opening, through
# GET READY and the subgame, bar, side room or museum behind it, to the hero
# back in the corridor, the frames found in the run's trace, and the
# corridor around it where the hero walks and jumps),
# scripts/flash-check finds at most three flashes in any second with calm
# flashing on, at zoom 3 and at zoom 4 (full screen on a 1080-line screen:
# the threshold area of the WCAG general-flash rule at each size); and the
# trace with it on is the trace with it off.
set -euo pipefail
SIM="$(realpath "$1")"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
DIR="$(mktemp -d)"
trap 'rm -rf "$DIR"' EXIT
# The Debian python3 has the packages install-deps installs; a python3 of
# another kind earlier on the PATH may not.
PY=python3
python3 -c 'import numpy, PIL' 2>/dev/null || PY=/usr/bin/python3
if ! "$PY" -c 'import numpy, PIL' 2>/dev/null; then
    echo "needs python3-numpy and python3-pil (scripts/install-deps installs them)" >&2
    exit 1
fi
printf '[display]\ncalmFlashing=true\n' > "$DIR/calm.ini"
# One door visit: its frames found in its trace, then the flash analysis;
# the visit's lines go to its own file. It counts as failed until the
# analysis passes, so a visit that stops on any error fails too.
visit() {
    local keys="$1" out="$DIR/$(basename "$1").out"
    touch "$out.failed"
    {
        "$SIM" --seed 1 --frames 3000 --keys "$keys" --trace "$DIR/$(basename "$keys").jsonl"
        # The first frame of the door opening (scene 2) to the first back in the corridor.
        read -r first last < <("$PY" - "$DIR/$(basename "$keys").jsonl" <<'PY'
import json, sys
scenes = [json.loads(line)["scene"] for line in open(sys.argv[1])]
first = scenes.index(2)
last = next(i for i in range(first, len(scenes)) if scenes[i] == 0)
print(min(first + 1, 300), max(last + 1, 1400))
PY
)
        "$PY" "$ROOT/scripts/flash-check" "$SIM" "$keys" 1 "$first" "$last" 3,4 -- --settings "$DIR/calm.ini" &&
            rm "$out.failed"
    } > "$out" 2>&1
}
# The visits side by side, as many at once as there are processors.
jobs=$(nproc 2> /dev/null || echo 2)
for keys in "$ROOT"/tests/golden/keys/door_*.keys; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
    visit "$keys" &
done
wait
status=0
for keys in "$ROOT"/tests/golden/keys/door_*.keys; do
    cat "$DIR/$(basename "$keys").out"
    [ -e "$DIR/$(basename "$keys").out.failed" ] && status=1
done
# The picture alone changes: the same trace with calm flashing on and off.
keys="$ROOT/tests/golden/keys/door_5.keys"
"$SIM" --seed 1 --frames 600 --keys "$keys" --trace "$DIR/plain.jsonl"
"$SIM" --seed 1 --frames 600 --keys "$keys" --trace "$DIR/calm.jsonl" --settings "$DIR/calm.ini"
cmp -s "$DIR/plain.jsonl" "$DIR/calm.jsonl" || { echo "calm flashing changed the trace"; status=1; }
exit $status
