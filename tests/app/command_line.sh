#!/bin/bash
# dorb-tumbo's command line: Qt's own options go to Qt, --help names the
# best-score file by the XDG rules and only reads, an installed copy never
# keeps its score in its bin directory, and no HOME means no file, said once.
set -uo pipefail
# Every start uses SDL's silent dummy sound driver, so the messages checked
# are the game's own, never a missing sound device's.
GAME="$(realpath "$1")"
OUT="$(mktemp -d)"
trap 'rm -rf "$OUT"' EXIT
DIR="$OUT/w"      # everything the game might touch; outputs stay outside it
mkdir "$DIR" && cd "$DIR"
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

mkdir -p prefix/bin unpacked home xdg
cp "$GAME" prefix/bin/dorb-tumbo
cp "$GAME" unpacked/dorb-tumbo
# A link planted where an older version probed for writability.
echo precious > victim
ln -s "$DIR/victim" prefix/bin/.dorb-tumbo-write-test
ln -s "$DIR/victim" unpacked/.dorb-tumbo-write-test

snapshot() { find "$DIR" -printf '%p %s %T@\n' | sort; }

# help_names EXPECTED-LINE ENV... -- PROGRAM ARGS...
help_names() {
    local expected="$1"
    shift
    local before after
    before="$(snapshot)"
    env -i PATH="$PATH" SDL_AUDIODRIVER=dummy "$@" >"$OUT/out.txt" 2>"$OUT/err.txt"
    local rc=$?
    after="$(snapshot)"
    [ "$rc" -eq 0 ] || fail "--help exit $rc: $(cat "$OUT/err.txt")"
    grep -qxF "Best-score file: $expected" "$OUT/out.txt" || fail "--help with $*: $(grep Best-score "$OUT/out.txt")"
    [ "$before" = "$after" ] || fail "--help with $* changed files"
}

help_names "$DIR/home/.local/share/dorb-tumbo/Hiscore.dat" HOME="$DIR/home" prefix/bin/dorb-tumbo --help
help_names "$DIR/xdg/dorb-tumbo/Hiscore.dat" HOME="$DIR/home" XDG_DATA_HOME="$DIR/xdg" prefix/bin/dorb-tumbo --help
help_names "$DIR/home/.local/share/dorb-tumbo/Hiscore.dat" HOME="$DIR/home" XDG_DATA_HOME=xdg prefix/bin/dorb-tumbo --help
help_names "$DIR/unpacked/Hiscore.dat" HOME="$DIR/home" unpacked/dorb-tumbo --help
help_names "$DIR/unpacked/Hiscore.dat" HOME="$DIR/home" unpacked/dorb-tumbo -platform offscreen --help
env -i PATH="$PATH" SDL_AUDIODRIVER=dummy prefix/bin/dorb-tumbo --help | grep -q "^Best-score file: none (" || fail "no HOME: a file is named"
[ "$(cat victim)" = precious ] || fail "a planted link was written through"

# Qt's options reach Qt; the game's own are still read; unknown ones are refused.
# run_briefly ENV... -- PROGRAM ARGS...: 0 once the game has shown its first
# frame and stepped another (its frame log, DORB_FRAME_LOG, says so), then it
# is stopped; otherwise the exit status of a game that ended by itself (125
# for status 0), or 124 when neither happened within a minute.
run_briefly() {
    local log="$OUT/frames.log"
    rm -f "$log"
    env -i PATH="$PATH" SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb DORB_FRAME_LOG="$log" "$@" \
        >"$OUT/out.txt" 2>"$OUT/err.txt" &
    local pid=$!
    for _ in $(seq 1200); do
        if grep -q "first frame shown" "$log" 2>/dev/null && grep -q "^[0-9]" "$log"; then
            kill "$pid"
            wait "$pid" 2>/dev/null
            return 0
        fi
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    if kill -0 "$pid" 2>/dev/null; then
        kill "$pid"
        wait "$pid" 2>/dev/null
        return 124
    fi
    wait "$pid"
    local rc=$?
    # A game that ends by itself, even with status 0, never started.
    [ "$rc" -eq 0 ] && return 125
    return "$rc"
}
run_briefly HOME="$DIR/home" prefix/bin/dorb-tumbo -platform offscreen --zoom 2 ||
    fail "-platform offscreen --zoom 2 did not start: $(cat "$OUT/err.txt")"
grep -q "^dorb-tumbo:" "$OUT/err.txt" && fail "a normal start complained: $(cat "$OUT/err.txt")"
run_briefly HOME="$DIR/home" prefix/bin/dorb-tumbo -platform offscreen --bogus
rc=$?
[ "$rc" -eq 2 ] && grep -q "unknown argument '--bogus'" "$OUT/err.txt" || fail "--bogus: exit $rc, $(cat "$OUT/err.txt")"
run_briefly prefix/bin/dorb-tumbo -platform offscreen ||
    fail "no HOME: the game did not start: $(cat "$OUT/err.txt")"
[ "$(grep -c 'best score is not kept' "$OUT/err.txt")" -eq 1 ] && [ "$(grep -c '^dorb-tumbo:' "$OUT/err.txt")" -eq 1 ] ||
    fail "no HOME: not said exactly once: $(cat "$OUT/err.txt")"
[ -e prefix/bin/Hiscore.dat ] || [ -e prefix/bin/Hiscore.dat.lock ] && fail "the installed copy wrote into its bin directory"
[ -e home/.local ] && fail "starting the game made the data directory before any save"

[ "$failures" -eq 0 ] && echo "command line ok"
exit $((failures > 0))
