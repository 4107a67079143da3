#!/bin/bash
# Calm flashing measured: over every door visit of tests/golden/keys (the
# GET READY walk, the subgame or room behind the door and the way back),
# scripts/flash-check finds at most three flashes in any second with calm
# flashing on, at zoom 3 (the threshold area of the WCAG general-flash rule
# at that size); and the trace with it on is the trace with it off.
set -euo pipefail
SIM="$(realpath "$1")"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
DIR="$(mktemp -d)"
trap 'rm -rf "$DIR"' EXIT
if ! python3 -c 'import numpy, PIL' 2>/dev/null; then
    echo "needs python3-numpy and python3-pil (scripts/install-deps installs them)" >&2
    exit 1
fi
printf '[display]\ncalmFlashing=true\n' > "$DIR/calm.ini"
FIRST="${CALM_FIRST_FRAME:-100}"
LAST="${CALM_LAST_FRAME:-1500}"
status=0
for keys in "$ROOT"/tests/golden/keys/door_*.keys; do
    if ! python3 "$ROOT/scripts/flash-check" "$SIM" "$keys" 1 "$FIRST" "$LAST" 3 -- --settings "$DIR/calm.ini"; then
        status=1
    fi
done
# The picture alone changes: the same trace with calm flashing on and off.
keys="$ROOT/tests/golden/keys/door_5.keys"
"$SIM" --seed 1 --frames 600 --keys "$keys" --trace "$DIR/plain.jsonl"
"$SIM" --seed 1 --frames 600 --keys "$keys" --trace "$DIR/calm.jsonl" --settings "$DIR/calm.ini"
cmp -s "$DIR/plain.jsonl" "$DIR/calm.jsonl" || { echo "calm flashing changed the trace"; status=1; }
exit $status
