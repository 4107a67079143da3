#!/bin/bash
# The hall of fame through dorb-sim: games entered from many copies at once
# all kept, ranked with ties in the order they were entered, every entry's
# replay giving its score under --verify, a damaged or foreign hall refused
# in one line and left as it is, an entry whose replay disagrees left out,
# slow and cheated games not entered, the initials entry worked by keys, pad
# buttons and taps, and the daily challenge's run the same by --daily and by
# the menu, with its own table and its day in the replay.
set -uo pipefail
SIM="$(realpath "$1")"
HOTEL="$(cd "$(dirname "$0")/../golden/keys" && pwd)/hotel_game.keys"
DIR="$(mktemp -d)"
trap 'rm -rf "$DIR"' EXIT
cd "$DIR"
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
# The scripted hotel game reaches its game over at frame 1937 with seed 1.
GAME_OVER=1937
play() {  # play DIR SEED [ARGS...]: the hotel game, 6000 frames
    local dir="$1" seed="$2"
    shift 2
    "$SIM" --seed "$seed" --frames 6000 --keys "$HOTEL" --hiscore-dir "$dir" --today 2027-01-04 "$@"
}
entries() { "$SIM" --print-hall --hiscore-dir "$1" "${@:2}"; }

# Twelve games one after the other, and the same twelve by twelve copies at once.
mkdir one many
for s in $(seq 1 12); do play one "$s" --initials "$(printf "\\x$(printf %x $((64 + s)))NN")" 2>>err.txt; done
pids=()
for s in $(seq 1 12); do
    play many "$s" --initials "$(printf "\\x$(printf %x $((64 + s)))NN")" 2>>err.txt &
    pids+=($!)
done
for p in "${pids[@]}"; do wait "$p" || fail "a copy saving at the same time failed"; done
[ -s err.txt ] && fail "saving said: $(head -1 err.txt)"
entries one > one.txt
entries many > many.txt
[ "$(wc -l < one.txt)" -ge 5 ] || fail "too few games entered: $(cat one.txt)"
cut -d' ' -f2,3 one.txt | sort > one.set
cut -d' ' -f2,3 many.txt | sort > many.set
cmp -s one.set many.set || fail "copies saving at once lost entries: $(diff one.set many.set | tr '\n' ' ')"
# Ranked by score, equal scores in the order they were entered (seed 5 before 10).
sort -k3,3nr -s one.txt | cmp -s - one.txt || fail "not ranked by score: $(cat one.txt)"
grep -q '^3 ENN 110 ' one.txt && grep -q '^4 JNN 110 ' one.txt || fail "the tie is not in entry order: $(cat one.txt)"
# The best score's file is still the best score's alone, as it always was:
# 220 scrambled, its check byte and a line break.
printf '\x8d\x8d\x8b\x94\r\n' | cmp -s - one/Hiscore.dat || fail "Hiscore.dat is not the best score alone"
# Every entry's replay plays its game to its score.
while read -r rank initials score date file; do
    out="$("$SIM" --verify "$file")" || fail "entry $rank's replay: $out"
    [ "$out" = "score $score, as the replay says" ] || fail "entry $rank's replay says '$out'"
done < many.txt
# Eleven entries and more: the table keeps ten.
for s in $(seq 13 40); do play one "$s" --initials ZZZ 2>/dev/null; done
[ "$(entries one | wc -l)" -le 10 ] || fail "more than ten entries kept"

# A replay that does not give its entry's score: the entry is not shown.
cp -r many tampered
top="$(head -1 many.txt | cut -d' ' -f5 | xargs basename)"
sed -i 's/^# score \(.*\)$/# score 1\1/' "tampered/$top"
entries tampered | grep -q "$top" && fail "an entry whose replay disagrees is shown"
[ "$(entries tampered | wc -l)" -eq $(($(wc -l < many.txt) - 1)) ] || fail "tampering one replay hid others"
# Its header as it was but its moves gone: played through, it does not give
# its score, and --print-hall leaves it out too.
cp -r many moves-gone
grep '^#' "many/$top" > "moves-gone/$top"
entries moves-gone | grep -q "$top" && fail "an entry whose replay plays another score is printed"
[ "$(entries moves-gone | wc -l)" -eq $(($(wc -l < many.txt) - 1)) ] || fail "an emptied replay hid others"

# A damaged, a foreign and a linked hall: refused in one line, kept as it is.
for kind in damaged foreign link; do
    mkdir "$kind"
    case $kind in
        damaged) printf '# dorb-tumbo hall 1\nnext 1\nentry what\n' > $kind/Hall.dat ;;
        foreign) printf 'scores of another game\n' > $kind/Hall.dat ;;
        link) printf '# dorb-tumbo hall 1\nnext 1\n' > target; ln -s "$DIR/target" $kind/Hall.dat ;;
    esac
    before="$(cat $kind/Hall.dat)"
    play $kind 1 --initials ANN 2> err-$kind.txt
    [ "$(grep -c 'hall of fame' err-$kind.txt)" -eq 1 ] || fail "$kind hall: not told in one line: $(cat err-$kind.txt)"
    [ "$(wc -l < err-$kind.txt)" -eq 1 ] || fail "$kind hall: more than one line: $(cat err-$kind.txt)"
    [ "$(cat $kind/Hall.dat)" = "$before" ] || fail "$kind hall was overwritten"
    ls $kind/Hall-*.replay >/dev/null 2>&1 && fail "$kind hall: a replay was written beside it"
    [ -s $kind/Hiscore.dat ] || fail "$kind hall: the best score was not saved"
done
[ -L link/Hall.dat ] || fail "the link was replaced"

# A slow game and a cheated one: not entered.
mkdir slow cheat
printf '[play]\nspeed=50\n' > slow.ini
play slow 1 --settings slow.ini 2>/dev/null
{ echo '1 poke "7429" "9"'; cat "$HOTEL"; } > cheat.keys
"$SIM" --seed 1 --frames 6000 --keys cheat.keys --hiscore-dir cheat --today 2027-01-04 2>/dev/null
[ -z "$(entries slow)" ] || fail "a slow game was entered: $(entries slow)"
[ -z "$(entries cheat)" ] || fail "a cheated game was entered: $(entries cheat)"

# The initials entry at the game over, worked three ways; "AAA" is offered
# in an empty hall, the last initials after that.
initials_case() {  # NAME EXPECTED LINES...
    local name="$1" want="$2"
    shift 2
    mkdir "$name"
    { cat "$HOTEL"; for line in "$@"; do echo "$line"; done; } > $name.keys
    "$SIM" --seed 1 --frames 6000 --keys $name.keys --hiscore-dir $name --today 2027-01-04 --ask-initials \
        --trace $name.jsonl 2>/dev/null
    got="$(entries $name | cut -d' ' -f2)"
    [ "$got" = "$want" ] || fail "initials by $name: '$got', not '$want'"
    # The game over waits for the entry, then goes on to the title.
    tail -1 $name.jsonl | grep -q '"scene":600' || fail "initials by $name: the game did not go on"
}
f=$((GAME_OVER + 5))
initials_case keys CB. "$f key Up" "$f key Up" "$f key Return" "$f key Up" "$f key Return" "$f key Down" \
    "$f key Return" "$f key Return"
initials_case typed BOB "$f key B" "$f key O" "$f key B" "$f key Return"
initials_case pad .AB "$f pad dpdown" "$f pad dpright" "$f pad dpright" "$f pad dpup" "$f pad dpright" "$f pad a"
initials_case taps BA. "$f tap 55 75" "$f tap 150 170" "$f tap 220 120"
# Not finished: the game over waits.
initials_case waiting "" "$f key Up"

# The daily challenge: the same run by --daily and by the menu, in its own
# table, its replay naming its day and giving its score.
mkdir daily menu
"$SIM" --daily 2027-01-04 --frames 6000 --keys "$HOTEL" --hiscore-dir daily --initials DAY --trace daily.jsonl 2>/dev/null
{ echo "1 menu daily"; cat "$HOTEL"; } > menu.keys
"$SIM" --today 2027-01-04 --frames 6000 --keys menu.keys --hiscore-dir menu --initials DAY --trace menu.jsonl 2>/dev/null
cmp -s daily.jsonl menu.jsonl || fail "the menu's daily challenge plays another game than --daily"
[ -z "$(entries daily)" ] || fail "a daily game went to the main table"
line="$(entries daily --daily 2027-01-04)"
[ -n "$line" ] || fail "the daily game is not in the day's table"
file="$(echo "$line" | cut -d' ' -f5)"
grep -qx '# daily 2027-01-04' "$file" || fail "the daily replay does not say its day"
"$SIM" --verify "$file" >/dev/null || fail "the daily replay does not give its score"
"$SIM" --seed 20270104 --frames 6000 --keys "$HOTEL" --trace seed.jsonl 2>/dev/null
cmp -s daily.jsonl seed.jsonl || fail "--daily is not the day's seed"

[ "$failures" -eq 0 ] && echo "hall: all checks passed"
exit $((failures > 0))
