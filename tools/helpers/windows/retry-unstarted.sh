#!/usr/bin/env bash
# The Windows build's test runner (the windows preset runs every test through it and Wine):
# retry-unstarted.sh COMMAND [ARGUMENT...] runs the command as it is and ends with its status,
# with one exception. Every test program writes "quillmor-test-started" first of all,
# unbuffered (tests/started.cpp). One that failed without writing that line never started:
# Wine could not start it (for one, a process that cannot reach the display fails so). Such a
# run is started once more, and stderr says so; when QUILLMOR_RETRY_LOG names a file, the note
# is added to it as well. A test that started and failed fails at once, whatever else it wrote
# or did not write.
set -uo pipefail
output=$(mktemp)
trap 'rm -f "$output"' EXIT
for attempt in 1 2; do
    "$@" | tee "$output"
    status=${PIPESTATUS[0]}
    # A Windows console program ends its lines with CR LF.
    if ((status == 0)) || grep -qE $'^quillmor-test-started\r?$' "$output" || ((attempt == 2)); then
        exit "$status"
    fi
    note="retry-unstarted: $* ended with status $status without its start line: it never"
    note+=" started; starting it once more"
    echo "$note" >&2
    [ -n "${QUILLMOR_RETRY_LOG:-}" ] && echo "$note" >>"$QUILLMOR_RETRY_LOG"
done
