# Sourced by the checks of the real main window (check-window.sh on Linux, check-windows.sh
# under Wine). check_picture SCREENSHOT LEFT TOP compares a few points of the main window's
# client area, whose top left corner is at (LEFT, TOP) of SCREENSHOT, with the background
# picture at the window's offset, and reports each through the caller's pass and fail.

picture_source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
picture_file=$picture_source_dir/resources/background.jpg
. "$picture_source_dir/tests/window/layout.sh"
# The window shows the picture from this pixel on: minus the picture's corner in the window.
read -r image_left image_top _ < <(main_window_rect Picture) || exit 2
readonly picture_offset_x=$((-image_left)) picture_offset_y=$((-image_top))
# Largest difference per colour channel between the window and the picture.
readonly picture_tolerance=6

pixel() { # IMAGE X Y -> "R G B"
    convert "$1" -crop "1x1+$2+$3" +repage -depth 8 txt:- |
        sed -n '2s/^[^(]*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p'
}

check_picture() { # SCREENSHOT LEFT TOP
    # Points away from every control and text, in smooth parts of the picture (dark sky, the
    # bright cloud between the mode captions, the planet's disc, the cloud's veil).
    local point x y r g b pr pg pb worst d
    for point in "150 50" "400 88" "386 213" "470 150" "240 290"; do
        read -r x y <<<"$point"
        read -r r g b <<<"$(pixel "$1" $(($2 + x)) $(($3 + y)))"
        read -r pr pg pb <<<"$(pixel "$picture_file" $((x + picture_offset_x)) $((y + picture_offset_y)))"
        # Two unreadable pixels would compare equal.
        if [ -z "$b" ] || [ -z "$pb" ]; then
            fail "pixel ($x,$y) could not be read: window '${r:-} ${g:-} ${b:-}', picture '${pr:-} ${pg:-} ${pb:-}'"
            continue
        fi
        worst=0
        for d in $((r - pr)) $((g - pg)) $((b - pb)); do
            d=${d#-}
            if ((d > worst)); then worst=$d; fi
        done
        if ((worst <= picture_tolerance)); then
            pass "pixel ($x,$y) = ($r,$g,$b), picture ($pr,$pg,$pb)"
        else
            fail "pixel ($x,$y) = ($r,$g,$b), picture at ($((x + picture_offset_x)),$((y + picture_offset_y))) = ($pr,$pg,$pb)"
        fi
    done
}
