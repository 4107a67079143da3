#!/bin/bash
# dorb-sim's pictures: --png writes exactly the listed frames, screen-sized;
# --export-sheets writes both sheets at their sizes and runs no game.
set -euo pipefail
SIM="$1"
DIR="$(mktemp -d)"
trap 'rm -rf "$DIR"' EXIT
cd "$DIR"

# PNG width and height from the header.
size() { python3 -c "import struct,sys; d=open(sys.argv[1],'rb').read(24); assert d[:8]==b'\x89PNG\r\n\x1a\n'; print('%dx%d' % struct.unpack('>II', d[16:24]))" "$1"; }

"$SIM" --seed 2 --frames 12 --png shots --png-frames 1,3,5-7,12,40
ls shots >list.txt
expected=$(printf 'frame-%05d.png\n' 1 3 5 6 7 12)
if [ "$(cat list.txt)" != "$expected" ]; then
    echo "wrong frames written:"; cat list.txt; exit 1
fi
for f in shots/*.png; do
    [ "$(size "$f")" = "290x230" ] || { echo "$f is $(size "$f")"; exit 1; }
done
# Frames past --frames are never written; a later run with more frames adds them.
"$SIM" --seed 2 --frames 40 --png shots --png-frames 40
test -e shots/frame-00040.png

"$SIM" --export-sheets sheets --trace never.jsonl
[ "$(size sheets/back.png)" = "1305x636" ]
[ "$(size sheets/sprites.png)" = "1061x601" ]
test ! -e never.jsonl   # exporting runs no game
# The sprite sheet is exported as painted: its colour key still yellow at (0, 0).
python3 - sheets/sprites.png <<'PY'
import sys, zlib, struct
data = open(sys.argv[1], "rb").read()
pos, idat, width, ctype = 8, b"", 0, 0
while pos < len(data):
    n, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + n]
    if kind == b"IHDR":
        width, _, depth, ctype = struct.unpack(">IIBB", body[:10])
    if kind == b"IDAT":
        idat += body
    pos += 12 + n
raw = zlib.decompress(idat)
bpp = {2: 3, 6: 4}[ctype]
# First pixel of the first row: filter byte, then RGB (filters leave pixel 0 of
# row 0 unchanged for None/Sub/Up/Paeth; Average halves nothing above row 0).
f = raw[0]
r, g, b = raw[1], raw[2], raw[3]
assert f in (0, 1, 2, 4) and (r, g, b) == (255, 255, 0), (f, r, g, b)
PY
echo "sim png ok"
