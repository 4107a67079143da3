#!/bin/bash
# A whole visit through a door to each of Hills Are Alive, Outland, The Wall,
# Wipe Out and Scout and back to the corridor, driven by the simulator: the
# poke turns every door into the game, the hero walks left to the third door
# and opens it.
set -euo pipefail
SIM="$1"
DIR=$(mktemp -d)
trap 'rm -rf "$DIR"' EXIT

expect() {  # expect WHAT ACTUAL EXPECTED
    if [[ "$2" != "$3" ]]; then
        echo "FAIL: $1: got '$2', want '$3'"
        exit 1
    fi
}

for scene in 13 14 15 16 17; do
    case $scene in
        13) caption="HILLS ARE ALIVE"; play="F" ;;
        14) caption="OUTLAND"; play="RF" ;;
        15) caption="THE WALL"; play="U" ;;
        16) caption="WIPE OUT"; play="U" ;;
        17) caption="SCOUT"; play="R" ;;
    esac
    cat > "$DIR/keys.txt" <<KEYS
2 F
3 -
5 poke &HB27A $scene
78 L
110 DF
111 -
300 $play
310 -
KEYS
    "$SIM" --seed 3 --frames 1450 --keys "$DIR/keys.txt" --trace "$DIR/trace.json"
    trace="$DIR/trace.json"

    # The scenes in the order they came: door, get ready, the game, its end,
    # back in the corridor.
    order=$(jq -r '.scene' "$trace" | uniq | tr '\n' ' ')
    want="600 602 0 2 3 $scene 500 501 0 "
    expect "scene $scene: road through the door" "${order:0:${#want}}" "$want"

    expect "scene $scene: caption" \
        "$(jq -r "select(.scene == $scene and .tick == 1) | .sprites[30].text" "$trace")" "$caption"
    ticks=$(jq -r "select(.scene == $scene and .tick > 0) | .tick" "$trace" | wc -l)
    last=$(jq -c "select(.scene == $scene)" "$trace" | tail -1)
    if [[ $scene == 15 ]]; then
        # The head runs up through the two cleared cells and on until a cactus
        # or the top of the grid stops it: an early end, 10 a step.
        expect "scene 15: last tick" "$(jq -r '.tick' <<<"$last")" 998
        score=$(jq -r '.score' <<<"$last")
        expect "scene 15: score of 20 to 70 in tens" \
            "$(( score >= 20 && score <= 70 && score % 10 == 0 ))" 1
    else
        expect "scene $scene: updates before the end" "$ticks" 998
        expect "scene $scene: last counter" "$(jq -r '.sprites[20].text' <<<"$last")" "TIME 1"
    fi
    # Back in the corridor with the door used, the hero shown and nothing of
    # the game left on screen.
    returned=$(jq -r 'select(.scene == 501) | .frame' "$trace" | tail -1)
    back=$(jq -c "select(.frame == $returned + 1)" "$trace")
    expect "scene $scene: back in the corridor" "$(jq -r '.scene' <<<"$back")" 0
    expect "scene $scene: doors left" "$(jq -r '.doorsLeft' <<<"$back")" 23
    expect "scene $scene: hero shown" "$(jq -r '.sprites[1].visible' <<<"$back")" 1
    expect "scene $scene: game slots shown after the visit" \
        "$(jq -r '[.sprites[11:30][] | select(.visible != 0)] | length' <<<"$back")" 0
done
echo "all five visits made"
