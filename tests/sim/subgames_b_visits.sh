#!/bin/bash
# A whole visit through a door to each of 99 Red Balloons, Eggie Chuck, Jay
# Walk and Laser Tumbo and back to the corridor, driven by the simulator: the
# poke turns every door into the game, the hero walks left to the third door
# and opens it. Eggie Chuck's man walks right into the first bird and Jay
# Walk's man walks up into the traffic, so those two end early; the other two
# play to the end of the counter, scoring as they go.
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

for scene in 9 10 11 12; do
    case $scene in
        9) caption="99 RED BALLOONS"; play="R"; slot=20 ;;
        10) caption="EGGIE CHUCK"; play="R"; slot=20 ;;
        11) caption="JAY WALK"; play="U"; slot=20 ;;
        12) caption="LASER TUMBO"; play="F"; slot=11 ;;
    esac
    cat > "$DIR/keys.txt" <<KEYS
2 F
3 -
5 poke &HB27A $scene
78 L
110 DF
111 -
300 $play
KEYS
    "$SIM" --seed 3 --frames 1450 --keys "$DIR/keys.txt" --trace "$DIR/trace.json"
    trace="$DIR/trace.json"

    order=$(jq -r '.scene' "$trace" | uniq | tr '\n' ' ')
    want="600 602 0 2 3 $scene 500 501 0 "
    expect "scene $scene: road through the door" "${order:0:${#want}}" "$want"
    expect "scene $scene: caption" \
        "$(jq -r "select(.scene == $scene and .tick == 1) | .sprites[30].text" "$trace")" "$caption"
    first=$(jq -c "select(.scene == $scene and .tick == 2)" "$trace")
    expect "scene $scene: first counter" "$(jq -r ".sprites[$slot].text" <<<"$first")" "TIME 997"

    ticks=$(jq -r "select(.scene == $scene and .tick > 0) | .tick" "$trace" | wc -l)
    last=$(jq -c "select(.scene == $scene)" "$trace" | tail -1)
    lives=$(jq -r "select(.scene == $scene) | .lives" "$trace" | sort -u | tr '\n' ' ')
    expect "scene $scene: lives untouched" "$lives" "$(jq -r 'select(.scene == 3) | .lives' "$trace" | sort -u) "
    case $scene in
        10|11)
            # Caught or run over: carried off to the left, then the early end
            # with the counter frozen short of 1.
            expect "scene $scene: last tick" "$(jq -r '.tick' <<<"$last")" 998
            if (( ticks >= 998 )); then echo "FAIL: scene $scene did not end early"; exit 1; fi
            counter=$(jq -r ".sprites[$slot].text" <<<"$last")
            if [[ "$counter" == "TIME 1" ]]; then echo "FAIL: scene $scene counter ran out"; exit 1; fi
            man=$([[ $scene == 10 ]] && echo 27 || echo 11)
            expect "scene $scene: carried off to the left" \
                "$(( $(jq -r ".sprites[$man].x" <<<"$last") <= 33 ))" 1
            expect "scene $scene: no score" "$(jq -r '.score' <<<"$last")" 0
            ;;
        9|12)
            expect "scene $scene: updates before the end" "$ticks" 998
            expect "scene $scene: last counter" "$(jq -r ".sprites[$slot].text" <<<"$last")" "TIME 1"
            ;;
    esac
    if [[ $scene == 12 ]]; then
        # Held fire from a standing turret hits invaders as they sway over it.
        score=$(jq -r '.score' <<<"$last")
        expect "scene 12: some hits, ten each" "$(( score >= 10 && score % 10 == 0 ))" 1
        expect "scene 12: the rows rest at Y 111, 128, 143" \
            "$(jq -r '[.sprites[13].y, .sprites[18].y, .sprites[23].y] | join(" ")' <<<"$last")" \
            "111 128 143"
    fi

    returned=$(jq -r 'select(.scene == 501) | .frame' "$trace" | tail -1)
    back=$(jq -c "select(.frame == $returned + 1)" "$trace")
    expect "scene $scene: back in the corridor" "$(jq -r '.scene' <<<"$back")" 0
    expect "scene $scene: doors left" "$(jq -r '.doorsLeft' <<<"$back")" 23
    expect "scene $scene: hero shown" "$(jq -r '.sprites[1].visible' <<<"$back")" 1
    expect "scene $scene: game slots hidden after the visit" \
        "$(jq -r '[.sprites[11:30][] | select(.visible != 0)] | length' <<<"$back")" 0
done
echo "all four visits made"
