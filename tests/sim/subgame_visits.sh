#!/usr/bin/env bash
# A whole visit through a door to each of the fourteen subgames (scenes 4 to
# 17) and back to the corridor, driven by dorb-sim: the poke turns every door
# into the game, the hero walks left to the third door, opens it, plays with
# the game's keys and comes back. Some games end early: Res Q's diver sinks
# into the rock, Eggie Chuck's man walks into the first bird, Jay Walk's man
# into the traffic, The Wall's head into a cactus or out of the grid.
set -euo pipefail
sim="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# scene, keys held from frame 300 on ("-" for none), frame they are let go
# (0: held to the end)
games=(
    "4 - 0" "5 - 0" "6 - 0" "7 - 0" "8 - 0"
    "9 R 0" "10 R 0" "11 U 0" "12 F 0"
    "13 F 310" "14 RF 310" "15 U 310" "16 U 310" "17 R 310"
)

for row in "${games[@]}"; do
    read -r scene play release <<<"$row"
    {
        echo "2 F"
        echo "3 -"
        echo "5 poke &HB27A $scene"
        echo "78 L"
        echo "110 DF"
        echo "111 -"
        echo "300 $play"
        if (( release > 0 )); then echo "$release -"; fi
    } > "$work/keys.txt"
    "$sim" --seed 3 --frames 1450 --keys "$work/keys.txt" --trace "$work/trace.jsonl"
    python3 - "$work/trace.jsonl" "$scene" <<'PY'
import json, sys

path, game = sys.argv[1], int(sys.argv[2])

# What each game shows and how its visit ends with the keys of its row.
# end: "full" plays all 999 updates; otherwise the name of the early end.
GAMES = {
    4: dict(caption="THE TURK", timer=20, end="full"),
    5: dict(caption="STAR°DUST", timer=20, end="full"),
    6: dict(caption="THE REFLEX", timer=20, end="full"),
    7: dict(caption="WILD WAFFERS", timer=20, end="full"),
    8: dict(caption="RES Q", timer=20, end="sunk"),
    9: dict(caption="99 RED BALLOONS", timer=20, end="full"),
    10: dict(caption="EGGIE CHUCK", timer=20, end="carried off", man=27),
    11: dict(caption="JAY WALK", timer=20, end="carried off", man=11),
    12: dict(caption="LASER TUMBO", timer=11, end="full"),
    13: dict(caption="HILLS ARE ALIVE", timer=20, end="full"),
    14: dict(caption="OUTLAND", timer=20, end="full"),
    15: dict(caption="THE WALL", timer=20, end="crashed"),
    16: dict(caption="WIPE OUT", timer=20, end="full"),
    17: dict(caption="SCOUT", timer=20, end="full"),
}
g = GAMES[game]
frames = [json.loads(line) for line in open(path)]
by_frame = {f["frame"]: f for f in frames}


def fail(message):
    sys.exit(f"FAIL: scene {game} ({g['caption']}): {message}")


# The scenes in the order they came: door, get ready, the game, its end,
# back in the corridor.
order = []
for f in frames:
    if not order or order[-1] != f["scene"]:
        order.append(f["scene"])
expected = [600, 602, 0, 2, 3, game, 500, 501, 0]
if order[: len(expected)] != expected:
    fail(f"scenes {order[:12]}, wanted {expected}")
if set(by_frame[5]["doors"]) != {game}:
    fail(f"doors after the poke: {by_frame[5]['doors']}")

# The get-ready scene hands over at the end of its frame (tick 0); the
# game's own updates follow with ticks 1, 2, ...
timer = g["timer"]
play = [f for f in frames if f["scene"] == game and f["tick"] >= 1]
first, last = play[0], play[-1]
if first["tick"] != 1 or first["sprites"][30]["text"] != g["caption"]:
    fail(f"set-up frame: tick {first['tick']} caption {first['sprites'][30]['text']!r}")
if first["sprites"][timer]["visible"]:
    fail("time counter shown on the set-up frame")
if play[1]["tick"] != 2 or play[1]["sprites"][timer]["text"] != "TIME 997":
    fail(f"first play frame shows {play[1]['sprites'][timer]['text']!r}")
if any(f["sprites"][10]["col"] not in (4, 5) for f in play):
    fail("hero below the television left his two cells")

counter = last["sprites"][timer]["text"]
if g["end"] == "full":
    if len(play) != 998 or counter != "TIME 1":
        fail(f"{len(play)} updates before the end, last counter {counter!r}")
else:
    # An early end: the clock jumps to 998 and the counter freezes short of 1.
    if len(play) >= 998 or last["tick"] != 998:
        fail(f"no early end: {len(play)} updates, last tick {last['tick']}")
    if counter == "TIME 1":
        fail("the counter ran out")
if g["end"] == "sunk" and last["flags"][1] != 1:
    fail("Res Q's diver was not hauled out of the rock")
if g["end"] == "carried off":
    if last["sprites"][g["man"]]["x"] > 33:
        fail(f"not carried off to the left: X {last['sprites'][g['man']]['x']}")
    if last["score"] != 0:
        fail(f"scored {last['score']}")
if g["end"] == "crashed":
    # The head runs up through the two cleared cells and on until a cactus
    # or the top of the grid stops it, 10 a step.
    if not (20 <= last["score"] <= 70 and last["score"] % 10 == 0):
        fail(f"score {last['score']}, wanted 20 to 70 in tens")
if game == 12:
    # Held fire from a standing turret hits invaders as they sway over it.
    if last["score"] < 10 or last["score"] % 10 != 0:
        fail(f"score {last['score']}, wanted some hits of ten")
    rows = [last["sprites"][s]["y"] for s in (13, 18, 23)]
    if rows != [111, 128, 143]:
        fail(f"the rows rest at Y {rows}, wanted 111, 128, 143")

# Back in the corridor with the door used, the lives untouched, the hero
# shown and nothing of the game left on screen.
opened = next(f for f in frames if f["scene"] == 2)
before = by_frame[opened["frame"] - 1]
get_ready = [f for f in frames if f["scene"] == 3]
if {f["lives"] for f in frames if f["scene"] == game} != {get_ready[0]["lives"]}:
    fail("a subgame changed the lives")
returned = [f for f in frames if f["scene"] == 501][-1]
back = by_frame[returned["frame"] + 1]
if back["scene"] != 0:
    fail(f"scene {back['scene']} after the return, wanted the corridor")
if back["lives"] != before["lives"]:
    fail("the visit changed the lives")
if back["doorsLeft"] != before["doorsLeft"] - 1 or back["doorsLeft"] != 23:
    fail(f"doors left {before['doorsLeft']} -> {back['doorsLeft']}")
if back["sprites"][1]["visible"] != 1:
    fail("hero hidden back in the corridor")
shown = [s for s in range(11, 30) if back["sprites"][s]["visible"] != 0]
if shown:
    fail(f"game slots {shown} still shown after the visit")
print(f"scene {game}: {len(play)} updates, score {last['score']}, back at frame {back['frame']}")
PY
done
echo "all fourteen visits made"
