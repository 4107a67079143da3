#!/bin/bash
# dorb-sim's trace: one JSON line per frame with every field of the contract,
# all 32 sprite slots, 24 doors, 11 flags, texts in UTF-8; the seed and the
# script decide the game; pokes and restarts act before their frame's keys.
set -euo pipefail
SIM="$1"
DIR="$(mktemp -d)"
trap 'rm -rf "$DIR"' EXIT
cd "$DIR"

"$SIM" --seed 1 --frames 3 --trace t.jsonl
python3 - t.jsonl <<'PY'
import json, sys
raw = open(sys.argv[1], "rb").read()
text = raw.decode("utf-8")  # strict: a Latin-1 byte such as a bare 0xB0 fails here
lines = text.split("\n")
assert lines[-1] == "", "the trace ends with a line break"
lines = lines[:-1]
assert len(lines) == 3, f"{len(lines)} lines for 3 frames"
fields = ["frame", "scene", "tick", "score", "lives", "hiscore", "cheat", "museumPage", "doorsLeft",
          "doors", "viewX", "viewY", "velX", "velY", "facing", "scrollPos", "logoSlide", "flags", "sprites"]
slot_fields = ["slot", "visible", "x", "y", "col", "row", "inWorld", "text"]
for n, line in enumerate(lines, 1):
    d = json.loads(line)
    missing = [f for f in fields if f not in d]
    assert not missing, f"frame {n} lacks {missing}"
    assert d["frame"] == n
    for f in fields:
        if f not in ("doors", "flags", "sprites"):
            assert type(d[f]) is int, f"{f} is not a whole number"
    assert len(d["doors"]) == 24 and all(type(v) is int for v in d["doors"])
    assert len(d["flags"]) == 11 and all(type(v) is int for v in d["flags"])
    assert [s["slot"] for s in d["sprites"]] == list(range(32))
    for s in d["sprites"]:
        assert sorted(s) == sorted(slot_fields), s
        assert type(s["inWorld"]) is bool and type(s["text"]) is str
    assert d["scene"] == 600 and d["viewX"] == 291 and d["viewY"] == 405, "restarted to the title"
    # Any text holding the font's dot shows it as the degree sign.
    for s in d["sprites"]:
        assert "\u00b0" in s["text"] or all(ord(c) < 128 for c in s["text"]), s["text"]
PY

# Same seed and script, same trace; another seed, another door table.
cat > script.txt <<'S'
# hold right, then fire with down; a comment after a line too
1 R      # right
5 -
5 poke 9061 496
8 FD

9 restart
S
"$SIM" --seed 7 --frames 12 --keys script.txt --trace a.jsonl
"$SIM" --seed 7 --frames 12 --keys script.txt --trace b.jsonl
cmp a.jsonl b.jsonl
python3 - a.jsonl <<'PY'
import json, sys
frames = [json.loads(l) for l in open(sys.argv[1], encoding="utf-8")]
assert len(frames) == 12
assert [f["cheat"] for f in frames] == [0] * 4 + [4] * 8, "the poke acts from frame 5 on"
assert frames[8]["scene"] == 600 and frames[8]["tick"] in (0, 1), "restart at frame 9"
PY

# A poke line with quoted words: the value box is cut to three characters,
# and the mode-5 door code writes its number into all 24 doors.
cat > poke.txt <<'S'
2 poke "&HB27A" "12345"
3 poke "" ""
4 poke 7429 " 9"
S
"$SIM" --frames 4 --keys poke.txt --trace p.jsonl
python3 - p.jsonl <<'PY'
import json, sys
frames = [json.loads(l) for l in open(sys.argv[1], encoding="utf-8")]
assert frames[0]["cheat"] == 0
assert frames[1]["cheat"] == 5 and frames[1]["doors"] == [123] * 24, frames[1]["doors"]
assert frames[2]["cheat"] == 5 and frames[2]["doors"] == [123] * 24
PY

# The best-score file: read from --hiscore-dir, never touched without it.
mkdir hs
printf '\x8c\x8d\x8b\x93\r\n' > hs/Hiscore.dat   # "120" scrambled, check byte 147
"$SIM" --frames 1 --hiscore-dir hs --trace h.jsonl
python3 -c "import json,sys; d=json.loads(open('h.jsonl').readline()); assert d['hiscore']==120, d['hiscore']"
"$SIM" --frames 1 --trace n.jsonl
python3 -c "import json,sys; d=json.loads(open('n.jsonl').readline()); assert d['hiscore']==0"
test ! -e Hiscore.dat
echo "sim contract ok"
