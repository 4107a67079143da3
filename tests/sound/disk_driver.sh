#!/usr/bin/env bash
# The game's audio thread without any sound server: SDL's disk driver writes
# what the callback renders to a file, which must hold the title tune and,
# after a quiet stretch in the corridor, the jump.
set -euo pipefail
probe="$1"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/out.raw" DORB_AUDIO_STATS=1 \
    "$probe" 3000 1500 > "$work/probe.txt" 2> "$work/probe.err" || { cat "$work/probe.txt" "$work/probe.err"; exit 1; }
cat "$work/probe.txt"
grep -v CRITICAL "$work/probe.err" || true
grep -q "^sound open" "$work/probe.txt"
python3 "$here/heard.py" "$work/out.raw"
