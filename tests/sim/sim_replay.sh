#!/bin/bash
# Replays through dorb-sim: --record writes the replay of a run, --keys plays
# it back to the same trace (seed and frames taken from its header), --verify
# tells a match (0), a mismatch (1) and a foreign or damaged file (2) in one
# line, and --demo alone brings the demo to the idle title.
set -uo pipefail
SIM="$1"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
DIR="$(mktemp -d)"
trap 'rm -rf "$DIR"' EXIT
cd "$DIR"
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# A run with restarts and cheat pokes, and the scripted hotel game with an
# About opening added (it draws from the game's generator).
cp "$ROOT/tests/golden/keys/random_2.keys" random.keys
{ cat "$ROOT/tests/golden/keys/hotel_game.keys"; echo "200 about"; echo "900 about"; } > hotel.keys
for run in "random 2 6000" "hotel 1 1300"; do
    set -- $run
    "$SIM" --seed "$2" --frames "$3" --keys "$1.keys" --trace "$1.trace" --record "$1.replay" || fail "$1: record"
    "$SIM" --keys "$1.replay" --trace "$1.again" || fail "$1: play back"
    cmp -s "$1.trace" "$1.again" || fail "$1: the replay's trace differs from the run's"
    out="$("$SIM" --verify "$1.replay")"
    rc=$?
    [ "$rc" -eq 0 ] && [ "$(echo "$out" | wc -l)" -eq 1 ] || fail "$1: verify a true replay -> $rc: $out"
done
grep -q "^[0-9]* about$" hotel.replay || fail "About openings are recorded"

# verify: each edit of the recorded file and the exit status it must give.
edit() { sed "$1" hotel.replay > edited.replay; }
check() {
    local want="$1" what="$2"
    out="$("$SIM" --verify edited.replay 2>&1)"
    rc=$?
    [ "$rc" -eq "$want" ] && [ "$(echo "$out" | wc -l)" -eq 1 ] || fail "verify $what -> $rc (want $want): $out"
}
edit 's/^# score \([0-9]*\)/# score 9\1/';   check 1 "a raised score"
edit '/ about$/d';                           check 1 "About openings left out"
edit 's/^# game .*/# game 0.9/';             check 2 "another game version"
edit '8,$s/^\([0-9]*\) -$/\1 x/';            check 2 "a damaged key line"
head -c 60 hotel.replay > edited.replay;     check 2 "a file cut in the header"
printf '1 F\n' > edited.replay;              check 2 "a key script without a header"

# Without --demo every run is as before; with it, 20 s on the title shows the demo.
"$SIM" --seed 4 --frames 700 --png plain --png-frames 650 || fail "plain run"
"$SIM" --seed 4 --frames 700 --png demo --png-frames 650 --demo || fail "demo run"
cmp -s plain/frame-00650.png demo/frame-00650.png && fail "--demo shows no demo on the idle title"
"$SIM" --seed 4 --frames 700 --trace plain.trace || fail "plain trace"
"$SIM" --seed 4 --frames 600 --trace demo.trace --demo || fail "demo trace"
cmp -s <(head -600 plain.trace) demo.trace || fail "before the demo the live game is unchanged"

[ "$failures" -eq 0 ] && echo "replays through dorb-sim: all good"
exit $((failures > 0))
