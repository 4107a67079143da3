#!/usr/bin/env bash
# A whole bar visit through a hotel door: the door leads to the instruction
# card, the bar and its game-over card, one well-timed jump scores a drink,
# and the way back marks the door used.
set -euo pipefail
command -v jq > /dev/null || { echo "skipped: jq is not installed (scripts/install-deps installs it)"; exit 77; }
sim="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

# Start a game, make every door a bar door, walk left to the door at x 232
# and open it. The bar starts at frame 353 (set-up 354, play from 355); a
# jump begins at 400 and fire goes down on its fourth update, at the
# barman's height; a second press at the top of the jump scores nothing.
cat > "$dir/keys" <<'KEYS'
3 F
4 -
85 poke &HB27A 100
90 L
97 -
124 FD
125 -
400 U
401 -
403 F
404 -
409 F
410 -
KEYS
"$sim" --seed 7 --frames 1600 --keys "$dir/keys" --trace "$dir/trace"

fail() { echo "FAIL: $*"; exit 1; }
at() { jq -c "select(.frame == $1) | $2" "$dir/trace"; }

# The scenes in order and how long each lasts.
jq -r '.scene' "$dir/trace" | uniq -c | awk '{print $2":"$1}' > "$dir/runs"
order=$(awk -F: '{printf "%s ", $1}' "$dir/runs")
[[ "$order" == *"2 100 101 102 501 0"* ]] || fail "scene order: $order"
grep -qx "100:200" "$dir/runs" || fail "instruction card length: $(cat "$dir/runs")"
grep -qx "101:999" "$dir/runs" || fail "bar length: $(cat "$dir/runs")"
grep -qx "102:200" "$dir/runs" || fail "game-over card length: $(cat "$dir/runs")"

[ "$(at 352 '.sprites[11].text')" = '"JUMP OVER THE DRUNK AND"' ] || fail "first card line"
[ "$(at 355 '.sprites[20].text')" = '"TIME 997"' ] || fail "timer at the first play frame: $(at 355 '.sprites[20].text')"
[ "$(at 1351 '.sprites[20].text')" = '"TIME 1"' ] || fail "timer at the last play frame"
[ "$(at 1353 '.sprites[11].text')" = '"GAME OVER!"' ] || fail "game-over card"
[ "$(at 403 '.score')" = 10 ] || fail "the drink on the fourth jump update: $(at 403 '.score')"
[ "$(at 403 '.sprites[14].visible')" = 9 ] || fail "the bubble shows"
[ "$(at 1600 '.score')" = 10 ] || fail "only one drink: $(at 1600 '.score')"

# Back in the corridor: the door is used and one door fewer is left.
back=$(jq -c 'select(.scene == 0 and .frame > 1400)' "$dir/trace" | sed -n 1p)
[ -n "$back" ] || fail "never back in the corridor"
[ "$(jq '.doorsLeft' <<<"$back")" = 23 ] || fail "doors left: $(jq '.doorsLeft' <<<"$back")"
[ "$(jq '.doors[8]' <<<"$back")" = -1 ] || fail "the bar door is not marked used: $(jq -c '.doors' <<<"$back")"
[ "$(jq '.viewY' <<<"$back")" -lt 405 ] || fail "the view is not back on the hotel"
echo "bar visit ok"
