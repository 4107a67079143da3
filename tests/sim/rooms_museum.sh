#!/usr/bin/env bash
# Museum visits through a hotel door: two cards a visit, the next visit
# carrying on at the following card, held fire turning one card only, the
# counters hidden on the cards and back afterwards, the door used; and the
# card browser of cheat mode 4, which fire cannot leave.
set -euo pipefail
command -v jq > /dev/null || { echo "skipped: jq is not installed (scripts/install-deps installs it)"; exit 77; }
sim="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
at() { jq -c "select(.frame == $1) | $2" "$dir/trace"; }

# Every door a museum door; open the door at x 232 (the museum starts at
# frame 153, its first card drawn at 154). Fire is held for a while on the
# first card: one card turns. The second press leaves.
cat > "$dir/keys" <<'KEYS'
3 F
4 -
85 poke &HB27A 600
90 L
97 -
124 FD
125 -
170 F
190 -
200 F
201 -
KEYS
"$sim" --seed 3 --frames 215 --keys "$dir/keys" --trace "$dir/trace"

[ "$(at 160 '[.scene, .museumPage, .sprites[12].text, .sprites[6].visible, .sprites[7].visible]')" = '[603,0,"WELCOME TO THE DORB TUMBO",0,0]' ] \
    || fail "first card: $(at 160 '[.scene, .museumPage, .sprites[12].text]')"
[ "$(at 189 '[.scene, .museumPage]')" = '[603,1]' ] || fail "held fire: $(at 189 '[.scene, .museumPage]')"
[ "$(at 200 '[.scene, .museumPage, .sprites[6].visible, .sprites[7].visible]')" = '[501,2,1,1]' ] \
    || fail "leaving: $(at 200 '[.scene, .museumPage, .sprites[6].visible]')"
[ "$(at 212 '[.scene, .doorsLeft, .doors[8]]')" = '[0,23,-1]' ] || fail "door used: $(at 212 '[.scene, .doorsLeft, .doors[8]]')"

# The same again with cheat mode 1 typed during the door opening (the doors
# keep their museum), so the door stays open for a second visit straight
# away: it shows cards 2 and 3 and leaves card 4 for the next one.
cat > "$dir/keys" <<'KEYS'
3 F
4 -
85 poke &HB27A 600
90 L
97 -
124 FD
125 -
130 poke 7429 9
170 F
190 -
200 F
201 -
220 FD
221 -
280 F
281 -
290 F
291 -
KEYS
"$sim" --seed 3 --frames 300 --keys "$dir/keys" --trace "$dir/trace"
[ "$(at 212 '[.scene, .cheat, .doorsLeft, .doors[8]]')" = '[0,1,24,600]' ] || fail "cheat 1 keeps the door: $(at 212 '[.scene, .doorsLeft, .doors[8]]')"
[ "$(at 260 '[.scene, .museumPage, .sprites[12].text]')" = '[603,2,"HERE YOU ARE A SHOT OF"]' ] \
    || fail "second visit: $(at 260 '[.scene, .museumPage, .sprites[12].text]')"
[ "$(at 285 '[.scene, .museumPage]')" = '[603,3]' ] || fail "second card of the second visit"
[ "$(at 290 '[.scene, .museumPage]')" = '[501,4]' ] || fail "second visit leaving: $(at 290 '[.scene, .museumPage]')"

# Cheat mode 4 while on a card: twenty presses turn twenty cards, wrapping
# from 15 to 0, and the museum stays.
{
    printf '3 F\n4 -\n85 poke &HB27A 600\n90 L\n97 -\n124 FD\n125 -\n156 poke 9061 496\n'
    for k in $(seq 0 19); do printf '%d F\n%d -\n' $((160 + 4 * k)) $((162 + 4 * k)); done
} > "$dir/keys"
"$sim" --seed 3 --frames 250 --keys "$dir/keys" --trace "$dir/trace"
[ "$(at 250 '[.scene, .cheat, .museumPage]')" = '[603,4,4]' ] || fail "browser: $(at 250 '[.scene, .cheat, .museumPage]')"
pages=$(jq -r 'select(.frame >= 154) | .museumPage' "$dir/trace" | uniq | tr '\n' ' ')
[ "$pages" = "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 0 1 2 3 4 " ] || fail "browser pages: $pages"
echo "museum ok"
