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

tools/install-deps.sh screenshots

if [ $# -eq 1 ]; then
    build=$1
else
    cmake --preset app
    cmake --build --preset app
    build=build/app
fi
program=$build/ui/quillmor

. tools/helpers/xvfb-program.sh
. tests/window/layout.sh
start_on_xvfb "$program"

# The id of a shown window of the program that is not one of those already known ($@).
new_window() {
    for _ in $(seq 100); do
        for id in $(xwininfo -root -children | awk '/\("quillmor" "Quillmor"\)/ {print $1}'); do
            case " $* " in *" $id "*) continue ;; esac
            if xwininfo -id "$id" | grep -q "Map State: IsViewable"; then
                wait_for_paint "$id"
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

# PlanetOption (planet mode) and then the "Посчитать" that it shows: a click in the middle
# of each, where the window's layout puts it.
xdotool mousemove --window "$main" $(main_window_centre PlanetOption) click 1
sleep 0.5
xdotool mousemove --window "$main" $(main_window_centre OpenAttackWindowButton) click 1
attack=$(new_window "$main")
# Away from the attack window's controls, so no hover highlight shows.
xdotool mousemove 1000 700
sleep 0.3
shoot "$attack" docs/screenshot-attack.png
