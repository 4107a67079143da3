#!/usr/bin/env bash
# Whole visits of the three side rooms through a hotel door: each script runs
# its full length whatever keys are held, the hero walks the same way every
# time, and the way back marks the door used.
set -euo pipefail
command -v jq > /dev/null || { echo "skipped: jq is not installed (scripts/install-deps installs it)"; exit 77; }
sim="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Start a game, make every door lead to the room, walk left to the door at
# x 232 and open it; the room starts at frame 153. With `busy`, keys are
# pressed all through the room.
visit() {
    local room=$1 busy=$2 out=$3
    {
        printf '3 F\n4 -\n85 poke &HB27A %s\n90 L\n97 -\n124 FD\n125 -\n' "$room"
        if [ "$busy" = 1 ]; then
            for f in $(seq 160 12 440); do
                printf '%d FU\n%d L\n%d RD\n%d -\n' "$f" $((f + 3)) $((f + 6)) $((f + 9))
            done
        fi
    } > "$dir/keys"
    "$sim" --seed "$4" --frames 480 --keys "$dir/keys" --trace "$out"
}

for pair in 103:206 104:206 105:303; do
    room=${pair%:*}
    length=${pair#*:}
    visit "$room" 0 "$dir/quiet" 3
    visit "$room" 1 "$dir/busy" 11
    frames=$(jq -r "select(.scene == $room) | .frame" "$dir/quiet" | wc -l)
    [ "$frames" = "$length" ] || fail "room $room lasted $frames frames, not $length"
    busyFrames=$(jq -r "select(.scene == $room) | .frame" "$dir/busy" | wc -l)
    [ "$busyFrames" = "$length" ] || fail "room $room with keys lasted $busyFrames frames"
    # The hero (slot 11) does the same thing with or without keys.
    hero='select(.scene == '"$room"') | [.tick, .sprites[11].x, .sprites[11].y, .sprites[11].col, .sprites[11].visible] | @csv'
    cmp -s <(jq -r "$hero" "$dir/quiet") <(jq -r "$hero" "$dir/busy") || fail "room $room: keys changed the hero's walk"
    # He enters at the right, stands by the furniture, and leaves.
    [ "$(jq -r "select(.scene == $room and .tick == 1) | .sprites[11].x" "$dir/quiet")" = 250 ] || fail "room $room: entry"
    [ "$(jq -r "select(.scene == $room and .tick == 75) | .sprites[11].x" "$dir/quiet")" = 102 ] || fail "room $room: by the furniture"
    back=$(jq -c 'select(.scene == 0 and .frame > 300)' "$dir/busy" | sed -n 1p)
    [ -n "$back" ] || fail "room $room: never back in the corridor"
    [ "$(jq '.doorsLeft' <<<"$back")" = 23 ] || fail "room $room: doors left $(jq '.doorsLeft' <<<"$back")"
    [ "$(jq '.doors[8]' <<<"$back")" = -1 ] || fail "room $room: the door is not marked used"
done

# The bedroom's caption stays from its first frame to its last, and the
# shadows show only while they haunt the room.
visit 105 0 "$dir/bed" 5
captions=$(jq -r 'select(.scene == 105 and .tick >= 1) | .sprites[30].text' "$dir/bed" | sort | uniq -c | awk '{$1=$1; print}')
[ "$captions" = "302 DORB NIGHTMARE" ] || fail "caption: $captions"
early=$(jq -r 'select(.scene == 105 and .tick >= 1 and .tick < 95) | .sprites[12].visible + .sprites[13].visible + .sprites[14].visible' "$dir/bed" | sort -u)
[ "$early" = 0 ] || fail "shadows shown before they haunt"
[ "$(jq -r 'select(.scene == 105 and .tick == 150) | .sprites[12].visible * .sprites[13].visible * .sprites[14].visible' "$dir/bed")" = 1 ] || fail "shadows hidden while haunting"
echo "side rooms ok"
