#!/bin/bash
# dorb-sim and the file system: every problem with a path it is given is one
# line on stderr and exit status 2 (never a crash), the key script and the
# frame list have caps that the message names, and odd best-score files are
# reported once while the run goes on, as in the game.
set -uo pipefail
SIM="$1"
DIR="$(mktemp -d)"
trap 'chmod -R u+rwx "$DIR" 2>/dev/null; rm -rf "$DIR"' EXIT
cd "$DIR"
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# expect_refusal WORD-IN-MESSAGE ARGS...
expect_refusal() {
    local word="$1"
    shift
    # Arguments before "--" name a command the run goes through (setpriv).
    local wrap=()
    while [ $# -gt 0 ] && [ "$1" = setpriv ]; do
        while [ "$1" != --clear-groups ]; do wrap+=("$1"); shift; done
        wrap+=("$1"); shift
    done
    timeout 60 "${wrap[@]}" "$SIM" "$@" >out.txt 2>err.txt
    local rc=$?
    # rc 2 with one line: never an uncaught exception (which aborts) or a crash.
    if [ "$rc" -ne 2 ] || [ "$(wc -l <err.txt)" -ne 1 ] || ! grep -qF -- "$word" err.txt || [ -s out.txt ] ||
        grep -q "terminate called" err.txt; then
        fail "dorb-sim $(echo "$*" | head -c 200) -> exit $rc, stderr: $(head -c 300 err.txt)"
    fi
}

ln -s loop loop            # a link to itself
printf 'x' > plain         # a file where a directory is wanted
mkdir locked && chmod 000 locked

expect_refusal "--hiscore-dir" --hiscore-dir loop
expect_refusal "no such directory" --hiscore-dir plain
expect_refusal "--png" --png loop --png-frames 1
expect_refusal "--png" --png plain/shots --png-frames 1
expect_refusal "--export-sheets" --export-sheets loop
expect_refusal "--export-sheets" --export-sheets plain/sheets
expect_refusal "loop" --keys loop
expect_refusal "trace" --trace loop/t.jsonl
expect_refusal "trace" --trace locked
# Caps: a key script that never ends, and frame lists that name too many frames.
expect_refusal "16 MiB" --keys /dev/zero
expect_refusal "100000" --png shots --png-frames 1-100000,200000-300000
expect_refusal "100000" --png shots --png-frames "1-60000,60001-90000,1-20000"
[ -e shots ] && fail "a refused run made the --png directory"
# Root may enter any directory: as root these two run as the user nobody.
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    if command -v setpriv > /dev/null && id nobody > /dev/null 2>&1; then
        chmod 755 "$DIR"
        as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    else
        echo "skipped: the locked-folder checks, as root without setpriv"
        skipped=1
    fi
fi
if [ -z "${skipped:-}" ]; then
    expect_refusal "--hiscore-dir" "${as_user[@]}" --hiscore-dir locked
    expect_refusal "locked" "${as_user[@]}" --keys locked/s.txt
fi

# A key script saved with a byte-order mark, and one read from a pipe.
printf '\xef\xbb\xbf1 R\r\n2 F\r\n' > bom.txt
timeout 60 "$SIM" --frames 2 --keys bom.txt --trace bom.jsonl 2>err.txt || fail "a script with a byte-order mark: $(cat err.txt)"
timeout 60 "$SIM" --frames 2 --keys <(printf '1 R\n') 2>err.txt || fail "a script from a pipe: $(cat err.txt)"

# Odd things in the best-score directory: said once, the run goes on, nothing replaced.
mkdir fifo dirfile devlink
mkfifo fifo/Hiscore.dat
mkdir dirfile/Hiscore.dat
ln -s /dev/zero devlink/Hiscore.dat
for d in fifo dirfile devlink; do
    before="$(ls -l "$d")"
    timeout 20 "$SIM" --frames 3 --hiscore-dir "$d" --trace "$d.jsonl" 2>err.txt
    rc=$?
    [ "$rc" -eq 0 ] || fail "best-score file kind $d: exit $rc"
    [ "$(wc -l <err.txt)" -eq 1 ] && grep -qF "Hiscore.dat" err.txt || fail "best-score file kind $d: stderr $(cat err.txt)"
    python3 -c "import json,sys; d=json.loads(open(sys.argv[1]).readline()); assert d['hiscore']==0" "$d.jsonl" ||
        fail "best-score file kind $d: not a best score of 0"
    [ "$(ls -l "$d" | grep -v Hiscore.dat.lock)" = "$(echo "$before" | grep -v Hiscore.dat.lock)" ] || fail "best-score file kind $d: the directory changed"
done

chmod 755 locked
[ "$failures" -eq 0 ] || exit 1
[ -n "${skipped:-}" ] && exit 77
echo "sim files ok"
