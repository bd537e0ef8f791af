#!/usr/bin/env bash
# The Windows build's test runner (the windows preset runs every test through it and Wine):
# retry-unstarted.sh COMMAND [ARGUMENT...] runs the command as it is and ends with its status,
# with one exception. A test program that failed without printing anything to its standard
# output, not even its test runner's first line, never started: Wine could not start it (for
# one, a process that cannot reach the display fails so). Such a run is started once more, and
# stderr says so; when QUILLMOR_RETRY_LOG names a file, the note is added to it as well. A test
# that printed anything and failed fails at once.
set -uo pipefail
output=$(mktemp)
trap 'rm -f "$output"' EXIT
for attempt in 1 2; do
    "$@" | tee "$output"
    status=${PIPESTATUS[0]}
    if ((status == 0)) || [ -s "$output" ] || ((attempt == 2)); then
        exit "$status"
    fi
    note="retry-unstarted: $* printed nothing and ended with status $status: it never started;"
    note+=" starting it once more"
    echo "$note" >&2
    [ -n "${QUILLMOR_RETRY_LOG:-}" ] && echo "$note" >>"$QUILLMOR_RETRY_LOG"
done
