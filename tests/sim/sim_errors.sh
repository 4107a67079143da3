#!/bin/bash
# dorb-sim refuses bad command lines and bad key scripts with one line on
# stderr naming the problem and exit status 2, and writes nothing then.
set -uo pipefail
SIM="$1"
DIR="$(mktemp -d)"
trap 'rm -rf "$DIR"' EXIT
cd "$DIR"
failures=0

# expect_refusal WORD-IN-MESSAGE ARGS...: exit 2, one line naming WORD, and
# none of the outputs the arguments ask for (t.jsonl, pngs, a.wav) written.
expect_refusal() {
    local word="$1"
    shift
    "$SIM" "$@" >out.txt 2>err.txt
    local rc=$?
    local lines
    lines=$(wc -l <err.txt)
    if [ "$rc" -ne 2 ] || [ "$lines" -ne 1 ] || ! grep -qF -- "$word" err.txt || [ -s out.txt ]; then
        echo "FAIL: dorb-sim $* -> exit $rc, stderr: $(cat err.txt)"
        failures=$((failures + 1))
    fi
    if [ -e t.jsonl ] || [ -e pngs ] || [ -e a.wav ]; then
        echo "FAIL: dorb-sim $* was refused but wrote $(ls -d t.jsonl pngs a.wav 2>/dev/null | xargs)"
        failures=$((failures + 1))
        rm -rf t.jsonl pngs a.wav
    fi
}
# Every output a run can write, asked for after the faulty arguments.
outputs=(--trace t.jsonl --png pngs --png-frames 1 --audio a.wav)

script() { printf '%s\n' "$@" >s.txt; }

expect_refusal "--bogus" --bogus 1 "${outputs[@]}"
expect_refusal "--frames" --frames
expect_refusal "--frames" --frames -3 "${outputs[@]}"
expect_refusal "--frames" --frames 12x "${outputs[@]}"
expect_refusal "--frames" --frames ""
expect_refusal "--seed" --seed abc "${outputs[@]}"
expect_refusal "--seed" --seed -1 "${outputs[@]}"
expect_refusal "--png" --png pngs
expect_refusal "--png" --png-frames 1,2
expect_refusal "--png-frames" --png pngs --png-frames 5-3 --trace t.jsonl --audio a.wav
expect_refusal "--png-frames" --png pngs --png-frames 0 --trace t.jsonl --audio a.wav
expect_refusal "--png-frames" --png pngs --png-frames "1,,2"
expect_refusal "--png-frames" --png pngs --png-frames x
expect_refusal "nowhere" --hiscore-dir nowhere "${outputs[@]}"
expect_refusal "missing.txt" --keys missing.txt "${outputs[@]}"
mkdir adir
expect_refusal "adir" --keys adir "${outputs[@]}"
expect_refusal "trace" --trace no/such/dir/t.jsonl

# Malformed scripts: each names its line.
script "1 R" "0 L"
expect_refusal "line 2" --keys s.txt "${outputs[@]}"
script "x L"
expect_refusal "line 1" --keys s.txt "${outputs[@]}"
script "1 LX"
expect_refusal "line 1" --keys s.txt "${outputs[@]}"
script "1 l"
expect_refusal "line 1" --keys s.txt "${outputs[@]}"
script '1 ""'
expect_refusal "line 1" --keys s.txt "${outputs[@]}"
script "1 poke 7429"
expect_refusal "line 1" --keys s.txt "${outputs[@]}"
script "1 poke 7429 9 9"
expect_refusal "line 1" --keys s.txt "${outputs[@]}"
script '1 poke "7429 9'
expect_refusal "line 1" --keys s.txt "${outputs[@]}"
script "1 restart now"
expect_refusal "line 1" --keys s.txt "${outputs[@]}"
script "1"
expect_refusal "line 1" --keys s.txt "${outputs[@]}"
script "# fine" "" "2 F" "3 jump"
expect_refusal "line 4" --keys s.txt "${outputs[@]}"
script "99999999999 R"
expect_refusal "line 1" --keys s.txt "${outputs[@]}"

# Nothing else was written by any refusal either.
if [ -e no ]; then
    echo "FAIL: a refused run made a directory"
    failures=$((failures + 1))
fi

# Well-formed odd scripts are fine: comments, blank lines, CR LF ends, tabs.
printf '# only a comment\n\n\t\n1\tR # held\r\n2 poke "" ""\r\n' >ok.txt
if ! "$SIM" --frames 2 --keys ok.txt 2>err.txt; then
    echo "FAIL: a good script was refused: $(cat err.txt)"
    failures=$((failures + 1))
fi
# --help is not an error.
"$SIM" --help >/dev/null || { echo "FAIL: --help"; failures=$((failures + 1)); }

[ "$failures" -eq 0 ] && echo "sim errors ok"
exit $((failures > 0))
