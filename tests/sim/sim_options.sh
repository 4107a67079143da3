#!/bin/bash
# The options through dorb-sim: --settings reads the desktop's ini file and
# writes it back when the script changes an option on the options screen
# (opened by a "menu options" line, worked by "key" and "tap" lines); each
# volume reaches the WAV at its level; a key added on the keys page is in
# the file and works in the next run; the trace of a run with the options
# at their defaults is the run without --settings.
set -euo pipefail
SIM="$(realpath "$1")"
DIR="$(mktemp -d)"
trap 'rm -rf "$DIR"' EXIT
cd "$DIR"
fail() { echo "FAIL: $*" >&2; exit 1; }

# The title tune alone (music) for 100 frames, then a game's first seconds:
# READY!'s jingle (music) and the corridor's steps and the lift (effects).
cat > play.keys <<'KEYS'
100 F
101 -
180 L
260 R
340 LF
345 -
KEYS
rms() {  # RMS of the samples of frames $2..$3 (1584 a frame) of WAV $1
    python3 - "$@" <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()[44:]
a, b = (int(sys.argv[2]) - 1) * 1584, int(sys.argv[3]) * 1584
s = struct.unpack('<%dh' % (len(data) // 2), data)[a:b]
print((sum(v * v for v in s) / max(1, len(s))) ** 0.5)
PY
}
run() {  # name, then the ini's lines
    local name="$1"; shift
    printf '%s\n' "$@" > "$name.ini"
    "$SIM" --seed 3 --frames 400 --keys play.keys --settings "$name.ini" --audio "$name.wav" --trace "$name.jsonl"
}
run full
run half '[sound]' 'music=5'
run nomusic '[sound]' 'music=0'
run quieteffects '[sound]' 'music=0' 'effects=3'
run silent '[sound]' 'music=0' 'effects=0'
"$SIM" --seed 3 --frames 400 --keys play.keys --audio plain.wav --trace plain.jsonl
cmp -s full.jsonl plain.jsonl || fail "the default settings changed the trace"
cmp -s full.wav plain.wav || fail "the default settings changed the sound"
for v in half nomusic quieteffects silent; do cmp -s full.jsonl "$v.jsonl" || fail "the volume changed the play ($v)"; done
python3 - "$(rms full.wav 10 95)" "$(rms half.wav 10 95)" "$(rms nomusic.wav 10 95)" \
    "$(rms nomusic.wav 180 400)" "$(rms quieteffects.wav 180 400)" "$(rms silent.wav 1 400)" <<'PY' || fail "volumes"
import sys
full, half, nomusic_title, effects, quiet, silent = map(float, sys.argv[1:])
print(f"title tune at 10: {full:.0f}, at 5: {half:.0f}, at 0: {nomusic_title:.0f}; effects at 10: {effects:.0f}, at 3: {quiet:.0f}; all at 0: {silent:.0f}")
assert full > 500, "the title tune plays"
assert abs(half / full - 0.5) < 0.02, "music at 5 is half as loud"
assert nomusic_title == 0, "music at 0 is silent on the title"
assert effects > 200, "the effects play with the music off"
assert abs(quiet / effects - 0.3) < 0.02, "effects at 3 are three tenths as loud"
assert silent == 0, "both at 0: silence"
PY

# The options screen from the script: the music down twice, calm flashing
# on, then Pause given F5 on the keys page. Written back to the file.
printf '[sound]\non=true\n' > mine.ini
cat > change.keys <<'KEYS'
20 menu options
21 key Left
21 key Left
22 key Down
22 key Down
22 key Down
22 key Down
23 key Right
24 tap 20 172
25 key Down
25 key Down
25 key Down
25 key Down
25 key Down
26 key Right
27 key F5
28 key Esc
29 key Esc
KEYS
"$SIM" --frames 40 --keys change.keys --settings mine.ini --trace change.jsonl
grep -qx 'music=8' mine.ini || fail "music not written: $(cat mine.ini)"
grep -qx 'calmFlashing=true' mine.ini || fail "calm flashing not written"
grep -qx 'pause=P, F5' mine.ini || fail "F5 not added to pause: $(grep pause= mine.ini)"
# The game waited while the screen was open (frames 20 to 29) and goes on after.
python3 - change.jsonl <<'PY' || fail "the game did not wait on the options screen"
import json, sys
ticks = [json.loads(l)["tick"] for l in open(sys.argv[1])]
assert ticks[18] == ticks[27], ticks[15:32]
assert ticks[28] > ticks[27], ticks[15:32]
PY
# The next run reads F5 as a pause key: the game stands still after it.
printf '5 key F5\n' > f5.keys
"$SIM" --frames 10 --keys f5.keys --settings mine.ini --trace f5.jsonl
python3 - f5.jsonl <<'PY' || fail "F5 does not pause in the next run"
import json, sys
ticks = [json.loads(l)["tick"] for l in open(sys.argv[1])]
assert ticks[3] == ticks[9] and ticks[2] < ticks[3], ticks
PY
# Pad buttons from the script ("pad NAME" lines): on the keys page's pad
# rows pause gets Y and fire takes Back over from pause; in the file by
# SDL's names, and in the next run Y pauses.
printf '[display]\nzoom=2\n' > pad.ini
cat > pad.keys <<'KEYS'
20 menu options
21 tap 20 172
22 pad dpup
22 pad dpup
22 pad dpup
22 pad dpup
23 pad dpright
24 pad Y
25 pad dpup
26 pad dpright
27 pad back
28 pad b
29 pad start
KEYS
"$SIM" --frames 40 --keys pad.keys --settings pad.ini --trace pad.jsonl
grep -qx 'pause=y' pad.ini || fail "pause's buttons: $(grep -A3 '^\[pad\]' pad.ini)"
grep -qx 'fire=a, b, back' pad.ini || fail "fire's buttons: $(grep -A3 '^\[pad\]' pad.ini)"
grep -qx 'zoom=2' pad.ini || fail "the other settings were not kept"
printf '5 pad y\n' > y.keys
"$SIM" --frames 10 --keys y.keys --settings pad.ini --trace y.jsonl
python3 - y.jsonl <<'PY' || fail "Y does not pause in the next run"
import json, sys
ticks = [json.loads(l)["tick"] for l in open(sys.argv[1])]
assert ticks[3] == ticks[9] and ticks[2] < ticks[3], ticks
PY
printf '5 pad paddle9\n' > badpad.keys
if "$SIM" --frames 10 --keys badpad.keys 2>err.txt; then fail "a bad pad button was accepted"; fi
grep -q "paddle9" err.txt || fail "the message does not name the button"

# A damaged script line is refused by name.
printf '5 key Nokey\n' > bad.keys
if "$SIM" --frames 10 --keys bad.keys 2>err.txt; then fail "a bad key name was accepted"; fi
grep -q "Nokey" err.txt || fail "the message does not name the key"
printf '5 menu quit\n' > bad2.keys
if "$SIM" --frames 10 --keys bad2.keys 2>/dev/null; then fail "a bad menu entry was accepted"; fi
echo ok
