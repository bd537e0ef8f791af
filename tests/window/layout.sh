# Sourced by the checks of the real main window. Reads the main window's layout from the table of
# controls that the window is built from (ui/main_window_controls.h), in pixels as the window has
# it (ui/twips.h):
#   main_window_rect NAME     prints the box NAME's "LEFT TOP WIDTH HEIGHT" in the client area
#   main_window_centre NAME   prints the box NAME's centre "X Y" in the client area
#   main_window_size          prints the client area's "WIDTH HEIGHT"
# Each fails, naming the header, when it finds no such box there.

layout_source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
layout_header=$layout_source_dir/ui/main_window_controls.h
# Twips in one pixel, from Twips() itself.
twips_per_pixel=$(sed -n 's|.*return twips / \([0-9]*\);.*|\1|p' "$layout_source_dir/ui/twips.h")

# The twips in "inline constexpr TYPE NAME = TwipsKIND(...);" or in a control's line,
# "inline constexpr Control NAME{..., TwipsKIND(...), ...};", in pixels.
layout_numbers() { # NAME KIND
    local numbers n pixels=()
    numbers=$(sed -n "s/^inline constexpr [A-Za-z]* $1[ ={].*Twips$2(\([-0-9, ]*\)).*/\1/p" \
        "$layout_header")
    if [ -z "$numbers" ] || [ -z "$twips_per_pixel" ]; then
        echo "no $1 with Twips$2(...) in $layout_header" >&2
        return 1
    fi
    for n in ${numbers//,/ }; do pixels+=($((n / twips_per_pixel))); done
    echo "${pixels[*]}"
}
main_window_rect() { layout_numbers "$1" Rect; }
main_window_size() { layout_numbers ClientArea Size; }
main_window_centre() {
    local rect
    read -r -a rect < <(main_window_rect "$1") || return 1
    echo "$((rect[0] + rect[2] / 2)) $((rect[1] + rect[3] / 2))"
}
