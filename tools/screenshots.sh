#!/usr/bin/env bash
# Makes the screenshots that the README and the AppStream metainfo show:
#   docs/screenshot-main.png    the main window as the program starts;
#   docs/screenshot-attack.png  the attack window, opened by "Посчитать" in planet mode.
# Runs the program on a virtual X display (Xvfb) and clicks its controls with xdotool.
# Installs the Debian packages it needs first (as root).
#
# Usage: tools/screenshots.sh [BUILD_DIR]
#   without BUILD_DIR, builds the program with the app preset (build/app) first.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -gt 1 ]; then
    echo "usage: $0 [BUILD_DIR]" >&2
    exit 2
fi

tools/install-deps.sh run
tools=(xvfb x11-utils imagemagick xdotool)
missing=()
for package in "${tools[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages: ${missing[*]}. Run this as root, or install them with apt-get." >&2
        exit 1
    fi
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ $# -eq 1 ]; then
    build=$1
else
    cmake --preset app
    cmake --build --preset app
    build=build/app
fi
program=$build/ui/quillmor

work=$(mktemp -d)
xvfb_pid=""
program_pid=""
stop() {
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
trap stop EXIT
# An interrupted run ends through the EXIT trap too.
trap "exit 1" INT TERM HUP

# Xvfb picks a free display itself and writes its number once it accepts clients.
exec {display_fd}>"$work/display"
Xvfb -displayfd "$display_fd" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec {display_fd}>&-
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; exit 1; }
DISPLAY=":$(head -n 1 "$work/display")"
export DISPLAY
unset WAYLAND_DISPLAY

QT_QPA_PLATFORM=xcb "$program" >"$work/program.log" 2>&1 &
program_pid=$!

# The id of a shown window of the program that is not one of those already known ($@).
new_window() {
    for _ in $(seq 100); do
        for id in $(xwininfo -root -children | awk '/\("quillmor" "Quillmor"\)/ {print $1}'); do
            case " $* " in *" $id "*) continue ;; esac
            if xwininfo -id "$id" | grep -q "Map State: IsViewable"; then
                sleep 1 # its first paint
                echo "$id"
                return
            fi
        done
        sleep 0.1
    done
    echo "no new window appeared" >&2
    cat "$work/program.log" >&2
    return 1
}

# Without metadata (dates), so that the same window gives the same file.
shoot() { # WINDOW FILE
    import -window "$1" "$work/shot.png"
    convert "$work/shot.png" -strip "$2"
    echo "wrote $2 ($(identify -format '%wx%h' "$2"))"
}

mkdir -p docs
main=$(new_window)
shoot "$main" docs/screenshot-main.png

# Option2 (planet mode) at 272,96 and then the "Посчитать" it shows at 88,168, each 17 and
# 25 pixels high: click their middles.
xdotool mousemove --window "$main" 280 104 click 1
sleep 0.5
xdotool mousemove --window "$main" 128 180 click 1
attack=$(new_window "$main")
# Away from the attack window's controls, so no hover highlight shows.
xdotool mousemove 1000 700
sleep 0.3
shoot "$attack" docs/screenshot-attack.png
