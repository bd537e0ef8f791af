# Sourced by scripts that run the program on a virtual X display.
# start_xvfb starts Xvfb on a free display and exports DISPLAY.
# start_on_xvfb PROGRAM [ARGUMENT...] does so and starts PROGRAM there, with the arguments, on
# Qt's xcb platform. Afterwards: $work is a scratch folder, $program_pid the program's process,
# $work/program.log its output. Everything is stopped and removed when the calling script
# exits, also on failure or interruption.
# wait_for_paint WINDOW [GEOMETRY] waits until the X window WINDOW (or its part GEOMETRY,
# WxH+X+Y) shows more than one colour.

work=$(mktemp -d)
xvfb_pid=""
program_pid=""
stop_xvfb_program() {
    if [ -n "$program_pid" ]; then
        kill "$program_pid" 2>/dev/null || true
        wait "$program_pid" 2>/dev/null || true
    fi
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap stop_xvfb_program EXIT
# An interrupted run ends through the EXIT trap too.
trap "exit 1" INT TERM HUP

start_xvfb() {
    # Xvfb picks a free display itself and writes its number once it accepts clients. Without
    # -noreset it resets whenever its last client leaves, and a program that connects meanwhile
    # cannot open the display: under Wine every test is a new client.
    exec {display_fd}>"$work/display"
    Xvfb -displayfd "$display_fd" -screen 0 1024x768x24 -nolisten tcp -noreset \
        >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    exec {display_fd}>&-
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ ! -s "$work/display" ]; then
        echo "Xvfb did not start:" >&2
        cat "$work/xvfb.log" >&2
        exit 1
    fi
    DISPLAY=":$(head -n 1 "$work/display")"
    export DISPLAY
    unset WAYLAND_DISPLAY
    echo "Xvfb on display $DISPLAY"
}

start_on_xvfb() { # PROGRAM [ARGUMENT...]
    start_xvfb
    echo "Starting $*"
    QT_QPA_PLATFORM=xcb "$@" >"$work/program.log" 2>&1 &
    program_pid=$!
}

# A mapped window is blank, one colour, until the program's first paint reaches the screen.
wait_for_paint() { # WINDOW [GEOMETRY]
    local crop=()
    [ -n "${2:-}" ] && crop=(-crop "$2")
    for _ in $(seq 100); do
        if [ "$(import -window "$1" "${crop[@]}" -format '%k' info:- 2>/dev/null || echo 0)" -gt 1 ]; then
            return 0
        fi
        sleep 0.1
    done
    echo "window $1${2:+ at $2} was not painted within 10 s" >&2
    return 1
}
