#!/usr/bin/env bash
# A scripted game through the hotel, end to end in the simulator: the title;
# a game that goes through a door into a subgame and back, scores, loses its
# four lives to the enemies and ends with a new best score, saved and shown
# on the title; then a second game with a lift ride, a door leading nowhere
# (the hero comes back out, the door unused), a subgame door through
# "GET READY", and the menu's Restart back to the title with the cheat's banner.
set -euo pipefail
sim="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/hiscore"

cat > "$work/keys.txt" <<'KEYS'
# first game: fire on the title's second frame
2 F
3 -
# walk left to the door of room 303 (seed 1 puts a subgame behind it) and go in
76 L
108 FD
109 -
# play the subgame: steer and fire in turns
290 LF
295 L
300 F
305 -
310 RF
315 R
320 F
325 -
330 UF
335 U
340 DF
345 D
350 LF
355 L
360 F
365 -
370 RF
375 R
380 F
385 -
390 UF
395 U
400 DF
405 D
410 LF
415 L
420 F
425 -
430 RF
435 R
440 F
445 -
450 UF
455 U
460 DF
465 D
470 LF
475 L
480 F
485 -
490 RF
495 R
500 F
505 -
510 UF
515 U
520 DF
525 D
530 LF
535 L
540 F
545 -
550 RF
555 R
560 F
565 -
570 UF
575 U
580 DF
585 D
590 LF
595 L
600 F
605 -
610 RF
615 R
620 F
625 -
630 UF
635 U
640 DF
645 D
650 LF
655 L
660 F
665 -
670 RF
675 R
680 F
685 -
690 UF
695 U
700 DF
705 D
710 LF
715 L
720 F
725 -
730 RF
735 R
740 F
745 -
750 UF
755 U
760 DF
765 D
770 LF
775 L
780 F
785 -
790 RF
795 R
800 F
805 -
810 UF
815 U
820 DF
825 D
830 LF
835 L
840 F
845 -
850 RF
855 R
860 F
865 -
870 UF
875 U
880 DF
885 D
890 LF
895 L
900 F
905 -
910 RF
915 R
920 F
925 -
930 UF
935 U
940 DF
945 D
950 LF
955 L
960 F
965 -
970 RF
975 R
980 F
985 -
990 UF
995 U
1000 DF
1005 D
1010 LF
1015 L
1020 F
1025 -
1030 RF
1035 R
1040 F
1045 -
1050 UF
1055 U
1060 DF
1065 D
1070 LF
1075 L
1080 F
1085 -
1090 RF
1095 R
1100 F
1105 -
1110 UF
1115 U
1120 DF
1125 D
1130 LF
1135 L
1140 F
1145 -
1150 RF
1155 R
1160 F
1165 -
1170 UF
1175 U
1180 DF
1185 D
1190 LF
1195 L
1200 F
1205 -
1210 RF
1215 R
1220 F
1225 -
1230 UF
1235 U
1240 DF
1245 D
1250 LF
1255 L
1260 F
1265 -
1270 RF
1275 R
1280 F
1285 -
# back in the corridor: stand still until the enemies have taken all four lives
# second game, on the title's second frame after game over
2138 F
2139 -
# walk right to the lift on floor 1 and ride one floor down
2216 R
2229 RF
2230 -
# every door now leads nowhere: it opens, the hero comes back out
2386 poke &HB27A 999
2412 FD
2413 -
# every door leads to the first subgame: through GET READY into it, then Restart
2442 poke &HB27A 4
2442 FD
2443 -
2627 restart
KEYS

"$sim" --seed 1 --frames 2636 --keys "$work/keys.txt" --trace "$work/trace.jsonl" \
    --hiscore-dir "$work/hiscore"

python3 - "$work/trace.jsonl" "$work/hiscore" <<'PY'
import json, os, sys

frames = [json.loads(line) for line in open(sys.argv[1], encoding="utf-8")]
by_frame = {f["frame"]: f for f in frames}
hiscore_file = os.path.join(sys.argv[2], "Hiscore.dat")
failures = []

def check(cond, what):
    if not cond:
        failures.append(what)

def sprite(f, slot):
    return f["sprites"][slot]

def saved_best():
    # The file: the digits, each raised by 0x5B, a check byte, a line break.
    if not os.path.exists(hiscore_file):
        return None
    data = open(hiscore_file, "rb").read().rstrip(b"\r\n")
    return int(bytes(b - 0x5B for b in data[:-1]).decode())

# Runs of scenes: [scene, first frame, number of frames].
runs = []
for f in frames:
    if runs and runs[-1][0] == f["scene"]:
        runs[-1][2] += 1
    else:
        runs.append([f["scene"], f["frame"], 1])
scenes = [r[0] for r in runs]
expected = [600, 602, 0, 2, 3, 7, 500, 501, 0, 1, 602, 0, 1, 602, 0, 1, 602, 0, 1, 601,
            600, 602, 0, 503, 0, 2, 0, 2, 3, 4, 600]
if scenes != expected:
    print("scene order", scenes)
    sys.exit(1)
run = lambda i: runs[i]
first = lambda i: by_frame[runs[i][1]]
after = lambda i: by_frame[runs[i][1] + runs[i][2]]  # the frame that left the run

# The trace shows a scene from the frame that set it; its own steps count
# ticks from 1, and the change comes on the tick the rules name.
lengths = {602: 74, 503: 134, 1: 30, 601: 200, 2: 29, 3: 151, 7: 999, 500: 141, 501: 10}
for scene, start, n in runs[:-1]:
    if scene in lengths:
        check(n == lengths[scene], f"scene {scene} from frame {start} lasted {n} frames")

# Title set-up.
f1 = by_frame[1]
check(sprite(f1, 1)["text"] == "! PUSH FIRE TO START !", "banner")
check(sprite(f1, 2)["text"] == "HI°SCORE 0" and sprite(f1, 2)["x"] == 95, "best score line")
check(f1["doorsLeft"] == 24, "fresh door table")

# First game: the door of room 303 (floor 1, column 2) into subgame 7 and back.
door = 1 * 6 + 2
check(first(3)["doors"][door] == 7, "seed 1 puts subgame 7 behind room 303")
check(sprite(by_frame[run(3)[1] + 8], 1)["visible"] == 0, "hero through the door")
tv = by_frame[run(4)[1] + 70]
check((tv["viewX"], tv["viewY"]) == (0, 405), "television room")
check((sprite(tv, 10)["x"], sprite(tv, 10)["y"]) == (140, 185), "hero walked to the television")
over = by_frame[run(6)[1] + 3]
check(sprite(over, 11)["text"] == "GAME OVER" and sprite(over, 11)["visible"] == 1, "subgame over text")
check(sprite(after(6), 10)["x"] == 2 and sprite(after(6), 10)["visible"] == 0, "hero walked away")
back = after(7)
score = back["score"]
check(score > 0, "the subgame scored")
check(back["doors"][door] == -1 and back["doorsLeft"] == 23, "door used up")
check((back["viewX"], back["viewY"]) == (first(3)["viewX"], first(3)["viewY"]), "corridor view back")
check(sprite(back, 1)["visible"] == 1, "hero shown in the corridor")

# Four lives: the counter reads 2, 1, 0 after the first three catches.
readies = [r for r in runs if r[0] == 602]
check([by_frame[r[1]]["lives"] for r in readies] == [3, 2, 1, 0, 3], "lives at each ready")
go = by_frame[run(19)[1] + 1]
check(sprite(go, 11)["text"] == "GAME OVER!" and go["viewY"] == 405, "game over screen")
check(go["hiscore"] == score, "new best score")

# Saved, and shown centred on the next title.
title = by_frame[run(20)[1] + 1]
text = "HI°SCORE " + str(score)
check(sprite(title, 2)["text"] == text, "title shows the new best score")
check(sprite(title, 2)["x"] == (290 - 10 * len(text)) // 2, "best score centred")
check(saved_best() == score, "best score on disk")

# Second game: the lift ride, one floor down, X kept, hidden in between.
ride = run(23)
start, end = by_frame[ride[1]], after(23)
check(sprite(start, 1)["y"] == 148 and sprite(end, 1)["y"] == 249, "ride moves one floor")
for fr in range(ride[1], ride[1] + ride[2]):
    f = by_frame[fr]
    tick, hero = f["tick"], sprite(f, 1)
    check(hero["x"] == 326, f"hero X during the ride, frame {fr}")
    want = 2 if tick <= 10 or tick >= 120 else 0
    check(hero["visible"] == want, f"hero shown {hero['visible']} at ride tick {tick}")

# The door that leads nowhere: back in the corridor, hero shown, door kept.
out = after(25)
check(out["scene"] == 0 and sprite(out, 1)["visible"] == 1, "hero back out of the door")
check(out["doors"] == [999] * 24 and out["doorsLeft"] == 24, "door not used up")

# The subgame door: "GET READY", then scene 4.
blink = by_frame[run(28)[1] + 73]
check(sprite(blink, 11)["text"] == "GET READY" and sprite(blink, 11)["visible"] == 1, "GET READY")

# Restart: the title names the cheat that is on; the best score stays.
last = frames[-1]
check(sprite(last, 1)["text"] == "! EVER THE SAME ROOM !", "cheat banner")
check(sprite(last, 2)["text"] == text and saved_best() == score, "best score kept")

if failures:
    print("hotel game trace check failed:")
    for f in failures:
        print("  -", f)
    sys.exit(1)
print("hotel game trace: ok")
PY
