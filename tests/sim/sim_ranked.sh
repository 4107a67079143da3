#!/bin/bash
# dorb-sim --verify FILE --ranked: a replay held to the online board's rules
# for a ranked game, one line with the board's verdict, exit 0 when it would
# be accepted and 1, with the board's reason, when it would be refused.
set -uo pipefail
SIM="$1"
DIR="$(mktemp -d)"
trap 'rm -rf "$DIR"' EXIT
cd "$DIR"
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# One game from start-up: fire on the title, then nothing until it is over
# (seed 5: game over at frame 574), and a few frames of its game over.
printf '2 F\n3 -\n' > game.keys
"$SIM" --seed 5 --frames 590 --keys game.keys --record game.replay || fail "record the game"
out="$("$SIM" --verify game.replay --ranked)"
rc=$?
[ "$rc" -eq 0 ] && [[ "$out" =~ ^accepted:\ score\ 0\ in\ 590\ frames$ ]] || fail "an honest ranked game -> $rc: $out"

# Each way of spoiling it, and the start of the reason the board gives.
check() {
    local file="$1" reason="$2" what="$3"
    out="$("$SIM" --verify "$file" --ranked 2>&1)"
    rc=$?
    [ "$rc" -eq 1 ] && [ "$(echo "$out" | wc -l)" -eq 1 ] && [[ "$out" == "refused: $reason"* ]] ||
        fail "$what -> $rc (want 1, 'refused: $reason...'): $out"
}
# The spoilt replays are recorded as the game writes them, so that only the
# rule under test is broken.
record() { "$SIM" --seed 5 --frames "$2" --keys "$1.keys" --record "$1.replay" ${3:-} || fail "record $1"; }
printf '2 F\n3 -\n100 restart\n102 F\n103 -\n' > restarted.keys; record restarted 700
printf '2 F\n3 -\n5 poke 9061 496\n' > poked.keys; record poked 590
printf '[play]\nspeed=80\n' > slow.ini
cp game.keys slow.keys; record slow 590 "--settings slow.ini"
cp game.keys cut.keys; record cut 300
printf '2 F\n3 -\n800 F\n801 -\n' > twice.keys; record twice 1000
printf '1 -\n' > none.keys; record none 300
check restarted.replay "a restart" "a restart"
check poked.replay "a cheat entry" "a poke"
check slow.replay "played below 100% speed" "a game played at 80%"
check cut.replay "the game is not over at the replay's last frame" "cut before its game over"
check twice.replay "more than one game" "a second game from the title"
check none.replay "no game was played" "the title alone"
sed 's/^# score 0$/# score 900/' game.replay > lied.replay
check lied.replay "the header says score 900, the game gives 0" "a header lying about the score"
sed 's/^# start \([0-9]*\)$/# start 40/' game.replay > moved.replay
check moved.replay "the header says the game began at frame 40" "a header lying about the start"
sed 's/^# game .*/# game 0.9/' game.replay > foreign.replay
check foreign.replay "another version of the game" "another play version"
head -c 40 game.replay > damaged.replay
check damaged.replay "damaged replay" "a file cut in its header"

# The plain --verify is untouched by the ranked rules: a restarted run's
# replay still matches its score.
"$SIM" --verify restarted.replay > /dev/null || fail "plain --verify of a restarted run"
"$SIM" --ranked > /dev/null 2>&1
[ $? -eq 2 ] || fail "--ranked without --verify is refused"

[ "$failures" -eq 0 ] && echo "ranked verdicts through dorb-sim: all good"
exit $((failures > 0))
