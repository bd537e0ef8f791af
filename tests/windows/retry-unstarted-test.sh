#!/usr/bin/env bash
# The Windows test runner's one retry (tools/helpers/windows/retry-unstarted.sh), with small stand-ins
# for a test program under Wine: what it passes through, which runs it starts once more, how
# often, and what it says.
set -euo pipefail
runner=$(cd "$(dirname "$0")/../.." && pwd)/tools/helpers/windows/retry-unstarted.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Each stand-in counts its runs in $run_log; `first` is true on its first run only.
prelude='echo run >>"$run_log"; first() { [ "$(wc -l <"$run_log")" -eq 1 ]; };'
# What every test program writes first (tests/started.cpp), as on Linux and as a Windows
# console program writes it.
started='echo quillmor-test-started;'
started_crlf="printf 'quillmor-test-started\r\n';"
header='[==========] Running 1 test from 1 test suite.'
wine_alone="echo 'wine: could not start' >&2; exit 1"
# name | stand-in | status | runs | standard output (\n between lines) | notes that it never
# started
cases=(
    "passes|$started echo '$header'|0|1|quillmor-test-started\n$header|0"
    "passes without a word|true|0|1||0"
    "starts and fails|$started echo '$header'; exit 1|1|1|quillmor-test-started\n$header|0"
    "starts and crashes with nothing more written|$started kill -SEGV \$\$|139|1|quillmor-test-started|0"
    "starts in CR LF and fails|$started_crlf exit 1|1|1|quillmor-test-started\r|0"
    "starts, fails and writes to stderr|$started echo oops >&2; exit 1|1|1|quillmor-test-started|0"
    "never starts, then runs|first && exit 5; $started|0|2|quillmor-test-started|1"
    "never starts, twice|exit 5|5|2||1"
    "only Wine's words on stderr, then runs|first && { $wine_alone; }; $started|0|2|quillmor-test-started|1"
    "Wine's words on stdout without the start line, twice|echo 'wine: could not start'; exit 1|1|2|wine: could not start\nwine: could not start|1"
)

failures=0
for row in "${cases[@]}"; do
    IFS='|' read -r name standin status runs stdout notes <<<"$row"
    export run_log=$work/runs QUILLMOR_RETRY_LOG=$work/retries
    rm -f "$run_log" "$QUILLMOR_RETRY_LOG"
    got_status=0
    "$runner" bash -c "$prelude $standin" >"$work/out" 2>"$work/err" || got_status=$?
    note="it never started; starting it once more"
    on_stderr=$(grep -c "$note" "$work/err" || true)
    in_log=$(cat "$QUILLMOR_RETRY_LOG" 2>/dev/null | grep -c "$note" || true)
    got="status $got_status, $(wc -l <"$run_log") run(s), stdout '$(cat "$work/out")'"
    got+=", noted $on_stderr time(s) on stderr and $in_log in the log"
    want="status $status, $runs run(s), stdout '$(printf '%b' "$stdout")'"
    want+=", noted $notes time(s) on stderr and $notes in the log"
    if [ "$got" = "$want" ]; then
        echo "ok    $name"
    else
        echo "FAIL  $name: $got; expected $want"
        failures=$((failures + 1))
    fi
done
exit $((failures > 0))
