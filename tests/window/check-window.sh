#!/usr/bin/env bash
# Starts the real program on a virtual X display (Xvfb, Qt's xcb platform) and checks what a
# window manager sees of its main window: the title, the fixed client size, the frame's
# buttons, the hint that keeps it off the taskbar, the icon, and the background picture
# shown at its offset. The program is started with the toolkit's own options for a mirrored
# layout, another style and a style sheet that paints everything magenta: it reads no command
# line, so the checks must pass all the same. Needs xvfb, x11-utils and imagemagick
# (tools/install-deps.sh test).
#
# Usage: tests/window/check-window.sh BUILD_DIR    (runs BUILD_DIR/ui/quillmor)
set -euo pipefail

if [ $# -ne 1 ]; then
    echo "usage: $0 BUILD_DIR" >&2
    exit 2
fi
program=$1/ui/quillmor
if [ ! -x "$program" ]; then
    echo "no program at $program" >&2
    exit 2
fi

readonly title="Brenholt Quillmor by Varnek"
readonly width=486 height=361

. "$(dirname "$0")/../../tools/helpers/xvfb-program.sh"
. "$(dirname "$0")/picture.sh"

failures=0
pass() { echo "  ok    $*"; }
fail() {
    echo "  FAIL  $*"
    failures=$((failures + 1))
}

echo '* { background: magenta; color: magenta; }' >"$work/magenta.qss"
start_on_xvfb "$program" -reverse -style windows -stylesheet "$work/magenta.qss"

# The program's one mapped top-level window of its class, once it is on screen. Without a
# window manager it is not reparented, so it is a child of the root window.
window=""
for _ in $(seq 100); do
    if ! kill -0 "$program_pid" 2>/dev/null; then
        echo "the program ended at start:" >&2
        cat "$work/program.log" >&2
        exit 1
    fi
    for id in $(xwininfo -root -children | awk '/\("quillmor" "Quillmor"\)/ {print $1}'); do
        if xwininfo -id "$id" | grep -q "Map State: IsViewable"; then
            window=$id
        fi
    done
    [ -n "$window" ] && break
    sleep 0.1
done
if [ -z "$window" ]; then
    echo "no window of class quillmor appeared" >&2
    exit 1
fi
wait_for_paint "$window"
echo "Main window $window:"
properties=$(xprop -id "$window" -notype)

if grep -qxF "_NET_WM_NAME = \"$title\"" <<<"$properties"; then
    pass "title \"$title\""
else
    fail "title: $(grep '^_NET_WM_NAME' <<<"$properties" || echo 'no _NET_WM_NAME')"
fi

geometry=$(xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
if [ "$geometry" = "${width}x${height}" ]; then
    pass "client area ${width}x${height}"
else
    fail "client area $geometry, not ${width}x${height}"
fi

# A fixed size: the size hints give the same minimum and maximum.
minimum=$(awk '/program specified minimum size:/ {print $5 "x" $7}' <<<"$properties")
maximum=$(awk '/program specified maximum size:/ {print $5 "x" $7}' <<<"$properties")
if [ "$minimum" = "${width}x${height}" ] && [ "$maximum" = "${width}x${height}" ]; then
    pass "not resizable: minimum = maximum size ${width}x${height}"
else
    fail "size hints: minimum '${minimum}', maximum '${maximum}'"
fi

# Motif hints: functions and decorations allow closing but neither minimising (function 0x8,
# decoration 0x20) nor maximising (function 0x10, decoration 0x40).
# A here-string always holds a line, so a missing property leaves the fields empty and the
# failure below is reported, rather than a failed read ending the script.
motif=$(sed -n 's/^_MOTIF_WM_HINTS = //p' <<<"$properties" | tr -d ',')
read -r motif_flags motif_functions motif_decorations _ <<<"$motif"
if [ -n "${motif_flags:-}" ] && ((motif_flags & 0x3)) && ((motif_functions & 0x20)) &&
    ! ((motif_functions & 0x18)) && ! ((motif_decorations & 0x60)); then
    pass "frame with a close box and no minimize or maximize box"
else
    fail "frame hints: $(grep '^_MOTIF_WM_HINTS' <<<"$properties" || echo 'no _MOTIF_WM_HINTS')"
fi

# A tool window: desktops list utility windows, which belong to their application's leader
# window, without a taskbar button.
window_type=$(sed -n 's/^_NET_WM_WINDOW_TYPE = //p' <<<"$properties")
if [ "${window_type%%,*}" = "_NET_WM_WINDOW_TYPE_UTILITY" ] &&
    grep -q '^WM_TRANSIENT_FOR: window id' <<<"$properties"; then
    pass "no taskbar button: utility window ($window_type), transient for its leader"
else
    fail "window type '${window_type}', $(grep '^WM_TRANSIENT_FOR' <<<"$properties" ||
        echo 'no WM_TRANSIENT_FOR')"
fi

for size in 16 32; do
    if grep -qF "Icon ($size x $size):" <<<"$properties"; then
        pass "icon has a ${size}x${size} image"
    else
        fail "icon has no ${size}x${size} image"
    fi
done

import -window "$window" "$work/window.png"
check_picture "$work/window.png" 0 0

if ! kill -0 "$program_pid" 2>/dev/null; then
    fail "the program ended during the checks"
fi
if ((failures > 0)); then
    echo "$failures window check(s) failed."
    exit 1
fi
echo "All window checks passed."
