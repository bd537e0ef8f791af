#!/usr/bin/env bash
# Tests the Windows build under Wine on a virtual X display (Xvfb):
#   1. every ctest test of the build (the core, quillmor-calc and the windows' Qt tests, with
#      Qt's Windows platform), in the build's own Wine prefix;
#   2. the real Quillmor.exe as a user meets it: the main window's title, its 486 x 361
#      client area, the picture at its offset, the information message, and a calculation
#      typed and pressed;
#   3. the version record and icon compiled into Quillmor.exe, read back from the file;
#   4. the zip, unpacked into a fresh Wine prefix, and both programs started from there, so
#      that a missing library or plugin fails; the installer, run silently there, and its
#      uninstaller.
# Made by tools/build-windows.sh first. Needs the packages of `tools/install-deps.sh windows`.
#
# Usage: tests/windows/check-windows.sh [SCREENSHOT.png]
#   checks build/windows; with a file name, also writes a picture of the main window as Wine
#   frames it, taken as the program starts.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$root/build/windows
screenshot=${1:+$(realpath -m "$1")}
program=$build/ui/Quillmor.exe
probe_exe=$build/tests/windows/quillmor-probe.exe
for file in "$program" "$probe_exe" "$build"/quillmor-*-windows-x64.zip \
    "$build"/quillmor-*-windows-x64.exe; do
    if [ ! -f "$file" ]; then
        echo "no $file: run tools/build-windows.sh first" >&2
        exit 2
    fi
done

readonly title="Brenholt Quillmor by Varnek"
readonly width=486 height=361

. "$root/tools/xvfb-program.sh"
. "$root/tests/window/picture.sh"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX=$build-wine
wine_pids=()
stop_wine() {
    for pid in "${wine_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for prefix in "$build-wine" "$work/fresh"; do
        [ -d "$prefix" ] && WINEPREFIX=$prefix wineserver --kill 2>/dev/null || true
    done
    stop_xvfb_program
}
trap stop_wine EXIT

failures=0
pass() { echo "  ok    $*"; }
fail() {
    echo "  FAIL  $*"
    failures=$((failures + 1))
}
stage_start=$SECONDS
stage() {
    echo "--- $* (after $((SECONDS - stage_start)) s)"
}
# A console program's lines end in CR LF.
probe() { wine "$probe_exe" "$@" | tr -d '\r'; }

# The screen position of a point of the main window's client area, and a click there.
client_x=0 client_y=0
click() { # X Y
    xdotool mousemove $((client_x + $1)) $((client_y + $2)) click 1
}
# Keys go to the window under the pointer.
type_into() { # X Y TEXT: replaces a text box's text
    click "$1" "$2"
    xdotool key ctrl+a
    xdotool type --delay 20 "$3"
}
# What the program copies when these keys are pressed: the clipboard is emptied first, then
# read until the copy has arrived (up to 4 s).
copied_by() { # KEY...
    probe clear
    xdotool key "$@"
    local _
    for _ in $(seq 40); do
        probe clipboard && return 0
        sleep 0.1
    done
    return 1
}
# The text of a text box, by way of the clipboard.
text_of() { # X Y
    click "$1" "$2"
    copied_by ctrl+a ctrl+c
}

start_xvfb
"$root/tools/windows/wine-prefix.sh"

stage "ctest under Wine"
(cd "$root" && ctest --preset windows --parallel 2) || failures=$((failures + 1))

stage "Quillmor.exe on the display"
wine "$program" >"$work/program.log" 2>&1 &
wine_pids+=($!)
if read -r w h client_x client_y < <(probe window "$title"); then
    if [ "$w $h" = "$width $height" ]; then
        pass "window \"$title\" with a client area of ${width}x${height}"
    else
        fail "client area ${w}x${h}, not ${width}x${height}"
    fi
    # Time for the first paint to reach the screen.
    sleep 1
    import -window root "$work/screen.png"
    if [ -n "$screenshot" ]; then
        # The X window under the client area is the whole window, frame and all.
        frame=$(xdotool mousemove "$client_x" "$client_y" getmouselocation --shell |
            sed -n 's/^WINDOW=//p')
        import -window "$frame" "$work/frame.png"
        convert "$work/frame.png" -strip "$screenshot"
        echo "wrote $screenshot ($(identify -format '%wx%h' "$screenshot"))"
    fi
    check_picture "$work/screen.png" "$client_x" "$client_y"

    # "Инфо" at (184,320), 105 x 33: the information message, copied as Windows copies a
    # message box's text (Ctrl+C), then closed with Enter.
    click 236 336
    if read -r _ _ box_x box_y < <(probe window Quillmor); then
        xdotool mousemove $((box_x + 10)) $((box_y + 10))
        message=$(copied_by ctrl+c || true)
        if grep -qF "Данный симулятор рассчитывает шанс уничтожения планеты или луны" <<<"$message" &&
            grep -qF "ВНИМАНИЕ! Все числа должны быть целыми!" <<<"$message"; then
            pass "information message \"Quillmor\" with its text"
        else
            fail "information message text: $message"
        fi
        xdotool key Return
        if probe gone Quillmor; then
            pass "Enter closes the message"
        else
            fail "the message stayed after Enter"
        fi
    else
        fail "no message \"Quillmor\" after a click on \"Инфо\""
    fi

    # The worked example: diameter 8500 (Text1 at 16,112) and 151 ЗС (Text2 at 16,168), then
    # "Рассчет" (80,320): chance 96 in Text3 (16,224), loss 104 in Text4 (16,280).
    type_into 36 124 8500
    type_into 36 180 151
    click 132 336
    chance=$(text_of 36 236 || true)
    loss=$(text_of 36 292 || true)
    if [ "$chance $loss" = "96 104" ]; then
        pass "8500 and 151 typed, \"Рассчет\" pressed: chance 96, loss 104"
    else
        fail "8500 and 151 typed, \"Рассчет\" pressed: chance '$chance', loss '$loss'"
    fi
    if kill -0 "${wine_pids[0]}" 2>/dev/null; then
        pass "still running"
    else
        fail "the program ended"
    fi
else
    fail "no window \"$title\" appeared"
    cat "$work/program.log"
fi

stage "version record and icon of Quillmor.exe"
# Debian's own Python, which python3-pefile is installed for.
/usr/bin/python3 "$root/tests/windows/check-resources.py" "$program" "$root/resources/quillmor.ico" \
    "$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")" || failures=$((failures + 1))

stage "the zip in a fresh Wine prefix"
# What fails here is reported, not left to end the script: each check goes on to the next.
zip=$(echo "$build"/quillmor-*-windows-x64.zip)
WINEPREFIX=$work/fresh wineboot --init >/dev/null 2>&1 || fail "a fresh Wine prefix"
unzip -q "$zip" -d "$work/fresh/drive_c" || fail "unzip $(basename "$zip")"
unpacked=$(find "$work/fresh/drive_c" -maxdepth 2 -name Quillmor.exe -printf '%h')
if [ -z "$unpacked" ]; then
    fail "no Quillmor.exe in $(basename "$zip")"
else
    output=$(WINEPREFIX=$work/fresh wine "$unpacked/quillmor-calc.exe" moon 8500 151 |
        tr -d '\r' || true)
    if [ "$output" = $'ships=151\nchance=96\nloss=104' ]; then
        pass "unpacked quillmor-calc.exe moon 8500 151"
    else
        fail "unpacked quillmor-calc.exe moon 8500 151 printed: $output"
    fi
    WINEPREFIX=$work/fresh wine "$unpacked/Quillmor.exe" >"$work/fresh.log" 2>&1 &
    wine_pids+=($!)
    if WINEPREFIX=$work/fresh wine "$probe_exe" window "$title" >/dev/null; then
        pass "unpacked Quillmor.exe shows its window"
    else
        fail "unpacked Quillmor.exe shows no window"
        cat "$work/fresh.log"
    fi
    WINEPREFIX=$work/fresh wineserver --kill || true
fi

stage "the installer in the same prefix"
installer=$(echo "$build"/quillmor-*-windows-x64.exe)
installed=$work/fresh/drive_c/Program\ Files/Quillmor
menu=$work/fresh/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Quillmor
WINEPREFIX=$work/fresh wine "$installer" /S || fail "the installer exited with status $?"
if [ -f "$installed/Quillmor.exe" ] && [ -f "$installed/quillmor-calc.exe" ] &&
    [ -f "$installed/Uninstall.exe" ]; then
    pass "installed into Program Files\\Quillmor with an uninstaller"
else
    fail "installed files: $(ls "$installed" 2>&1 | tr '\n' ' ')"
fi
if [ -f "$menu/Quillmor.lnk" ]; then
    pass "Start-menu entry Quillmor"
else
    fail "no Start-menu entry: $(ls -R "$(dirname "$menu")" 2>&1 | tr '\n' ' ')"
fi
WINEPREFIX=$work/fresh wine "$installed/Uninstall.exe" /S || true
WINEPREFIX=$work/fresh wineserver --wait || true
# The uninstaller copies itself away and finishes from there.
for _ in $(seq 50); do
    [ ! -e "$installed/Quillmor.exe" ] && break
    sleep 0.2
done
if [ ! -e "$installed/Quillmor.exe" ] && [ ! -e "$menu/Quillmor.lnk" ]; then
    pass "the uninstaller removes the programs and the Start-menu entry"
else
    fail "left after uninstalling: $(ls "$installed" "$menu" 2>&1 | tr '\n' ' ')"
fi

echo "Windows checks took $((SECONDS - stage_start)) s."
if ((failures > 0)); then
    echo "$failures Windows check(s) failed."
    exit 1
fi
echo "All Windows checks passed."
