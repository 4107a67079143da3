#!/usr/bin/env bash
# A whole visit through a door to each of The Turk, Star Dust, The Reflex,
# Wild Waffers and Res Q and back to the corridor, played by dorb-sim: the
# cheat that puts one content behind every door sends the hero to game N;
# he walks to the door left of the lift, opens it, watches the game run out
# (Res Q's diver sinks into the rock and ends it early) and comes back.
set -euo pipefail
sim="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for game in 4 5 6 7 8; do
    cat > "$work/keys.txt" <<KEYS
1 -
2 F
3 -
76 poke &HB27A $game
77 L
112 FD
113 -
KEYS
    "$sim" --seed 1 --frames 1500 --keys "$work/keys.txt" --trace "$work/trace.jsonl"
    python3 - "$work/trace.jsonl" "$game" <<'PY'
import json, sys

path, game = sys.argv[1], int(sys.argv[2])
captions = {4: "THE TURK", 5: "STAR°DUST", 6: "THE REFLEX", 7: "WILD WAFFERS", 8: "RES Q"}
frames = [json.loads(line) for line in open(path)]

def fail(message):
    sys.exit(f"game {game}: {message}")

# The scenes in the order they are entered.
order = []
for f in frames:
    if not order or order[-1] != f["scene"]:
        order.append(f["scene"])
expected = [600, 602, 0, 2, 3, game, 500, 501, 0]
if order[: len(expected)] != expected:
    fail(f"scenes {order[:12]}, wanted {expected}")

by_frame = {f["frame"]: f for f in frames}
if set(by_frame[76]["doors"]) != {game}:
    fail(f"doors after the poke: {by_frame[76]['doors']}")

# The get-ready scene hands over at the end of its frame (tick 0); the
# game's own updates follow with ticks 1, 2, ...
play = [f for f in frames if f["scene"] == game and f["tick"] >= 1]
first, last = play[0], play[-1]
if first["tick"] != 1 or first["sprites"][30]["text"] != captions[game]:
    fail(f"set-up frame: tick {first['tick']} caption {first['sprites'][30]['text']!r}")
if first["sprites"][20]["visible"]:
    fail("time counter shown on the set-up frame")
if play[1]["sprites"][20]["text"] != "TIME 997":
    fail(f"first play frame shows {play[1]['sprites'][20]['text']!r}")
if game != 8:
    if len(play) != 998 or last["sprites"][20]["text"] != "TIME 1":
        fail(f"{len(play)} frames, last counter {last['sprites'][20]['text']!r}")
else:
    # Sunk into the rock: hauled out and over well before the time is up.
    if len(play) >= 998 or last["tick"] != 998 or last["flags"][1] != 1:
        fail(f"Res Q ran {len(play)} frames, last tick {last['tick']}")
    if last["sprites"][20]["text"] == "TIME 1":
        fail("Res Q's counter should freeze before 1")
before = by_frame[111]
back = next(f for f in frames if f["scene"] == 0 and f["frame"] > last["frame"])
if back["lives"] != before["lives"]:
    fail("a subgame changed the lives")
if back["doorsLeft"] != before["doorsLeft"] - 1:
    fail(f"doors left {before['doorsLeft']} -> {back['doorsLeft']}")
if any(f["scene"] == game and f["sprites"][10]["col"] not in (4, 5) for f in play):
    fail("hero below the television left his two cells")
print(f"game {game}: {len(play)} frames, score {last['score']}, back at frame {back['frame']}")
PY
done
