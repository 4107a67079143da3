#!/usr/bin/env bash
# A scripted game through the hotel, end to end in the simulator: the title,
# a game with a lift ride and four lives lost to the enemies, game over and
# back to the title, then a second game that opens a door leading nowhere
# (the hero comes back out) and a subgame door through "GET READY", and the
# menu's Restart back to the title with the cheat's banner.
set -euo pipefail
sim="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/hiscore"

cat > "$work/keys.txt" <<'KEYS'
# first game: fire on the title's second frame
2 F
3 -
# walk right to the lift on floor 1 and ride one floor down
80 R
93 RF
94 -
# walk left into the enemy of floor 2; then stand still and be caught
228 L
229 -
# second game, after game over and the title
941 F
942 -
1015 L
# every door leads nowhere: it opens, the hero comes back out
1040 poke &HB27A 999
1047 FD
1048 -
# every door leads to the first subgame
1077 poke &HB27A 4
1077 FD
1078 -
1262 restart
KEYS

"$sim" --seed 1 --frames 1270 --keys "$work/keys.txt" --trace "$work/trace.jsonl" \
    --hiscore-dir "$work/hiscore"

python3 - "$work/trace.jsonl" "$work/hiscore" <<'PY'
import json, os, sys

frames = [json.loads(line) for line in open(sys.argv[1], encoding="utf-8")]
by_frame = {f["frame"]: f for f in frames}
failures = []

def check(cond, what):
    if not cond:
        failures.append(what)

# Runs of scenes: (scene, first frame, number of frames).
runs = []
for f in frames:
    if runs and runs[-1][0] == f["scene"]:
        runs[-1][2] += 1
    else:
        runs.append([f["scene"], f["frame"], 1])
scenes = [r[0] for r in runs]
expected = [600, 602, 0, 503, 0, 1, 602, 0, 1, 602, 0, 1, 602, 0, 1, 601,
            600, 602, 0, 2, 0, 2, 3, 4, 600]
check(scenes == expected, f"scene order {scenes}")

# The trace shows a scene from the frame that set it; the scene's own steps
# then count ticks 1.. and the change comes on the tick named by the rules.
lengths = {602: 74, 503: 134, 1: 30, 601: 200, 2: 29, 3: 151}
for scene, first, n in runs[:-1]:
    if scene in lengths:
        check(n == lengths[scene], f"scene {scene} from frame {first} lasted {n} frames")

def sprite(f, slot):
    return f["sprites"][slot]

# Title set-up.
f1 = by_frame[1]
check(sprite(f1, 1)["text"] == "! PUSH FIRE TO START !", "banner")
check(sprite(f1, 2)["text"] == "HI°SCORE 0" and sprite(f1, 2)["x"] == 95, "best score line")
check(f1["doorsLeft"] == 24, "fresh door table")

# The lift ride: one floor down, X kept, hidden in between.
ride = next(r for r in runs if r[0] == 503)
start, end = by_frame[ride[1]], by_frame[ride[1] + ride[2]]
check(sprite(start, 1)["y"] == 148 and sprite(end, 1)["y"] == 249, "ride moves one floor")
for fr in range(ride[1], ride[1] + ride[2]):
    f = by_frame[fr]
    tick, hero = f["tick"], sprite(f, 1)
    check(hero["x"] == 326, f"hero X during the ride, frame {fr}")
    want = 2 if tick <= 10 or tick >= 120 else 0
    check(hero["visible"] == want, f"hero shown {hero['visible']} at ride tick {tick}")

# Four lives: the counter reads 2, 1, 0 after the first three catches.
readies = [r for r in runs if r[0] == 602]
check([by_frame[r[1]]["lives"] for r in readies] == [3, 2, 1, 0, 3], "lives at each ready")
over = next(r for r in runs if r[0] == 601)
check(sprite(by_frame[over[1] + 1], 11)["text"] == "GAME OVER!", "game over text")
check(by_frame[over[1] + 1]["viewY"] == 405, "game over shows the title picture")

# Back on the title: no best score was beaten, so none was written.
title2 = runs[16]
f = by_frame[title2[1] + 1]
check(sprite(f, 2)["text"] == "HI°SCORE 0", "second title best score")
check(not os.path.exists(os.path.join(sys.argv[2], "Hiscore.dat")), "no best-score file")

# The door that leads nowhere: back in the corridor, hero shown, door kept.
nowhere = runs[19]
back = by_frame[nowhere[1] + nowhere[2]]
check(back["scene"] == 0 and sprite(back, 1)["visible"] == 1, "hero back out of the door")
check(back["doors"] == [999] * 24 and back["doorsLeft"] == 24, "door not used up")
check(sprite(by_frame[nowhere[1] + 10], 1)["visible"] == 0, "hero gone through the door")

# The subgame door: "GET READY" in the television room, then scene 4.
ready = runs[22]
walk = by_frame[ready[1] + 70]
check(walk["viewX"] == 0 and walk["viewY"] == 405, "television room view")
check(sprite(walk, 10)["x"] == 140 and sprite(walk, 10)["y"] == 185, "hero at the television")
blink = by_frame[ready[1] + 73]
check(sprite(blink, 11)["text"] == "GET READY" and sprite(blink, 11)["visible"] == 1, "GET READY")

# Restart: the title names the cheat that is on.
last = frames[-1]
check(last["scene"] == 600 and sprite(last, 1)["text"] == "! EVER THE SAME ROOM !", "cheat banner")

if failures:
    print("hotel game trace check failed:")
    for f in failures:
        print("  -", f)
    sys.exit(1)
print("hotel game trace: ok")
PY
