# Sourced by the scripts that run Wine, whose programs can wait for ever on a dialog that
# nobody sees. run_limited SECONDS STEP COMMAND [ARGUMENT...] runs COMMAND and returns its
# status; when it runs longer than SECONDS, it is stopped (killed 10 s later if it must be),
# "timed out after SECONDS s: STEP" goes to stderr and the status is 124.
run_limited() { # SECONDS STEP COMMAND [ARGUMENT...]
    local seconds=$1 step=$2 status=0
    shift 2
    timeout --kill-after=10 "$seconds" "$@" || status=$?
    # 137: the command did not end on SIGTERM and was killed.
    if ((status == 124 || status == 137)); then
        echo "timed out after $seconds s: $step" >&2
        return 124
    fi
    return "$status"
}
