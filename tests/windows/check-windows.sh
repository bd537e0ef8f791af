#!/usr/bin/env bash
# Tests the Windows build under Wine on a virtual X display (Xvfb):
#   1. every ctest test of the build (the core, quillmor-calc and the windows' Qt tests, with
#      Qt's Windows platform), in the build's own Wine prefix; a test process that never
#      started (that did not write its start line) is started once more, and listed
#      (tools/helpers/windows/retry-unstarted.sh);
#   2. the real Quillmor.exe as a user meets it: the main window's title, its 486 x 361
#      client area, the picture at its offset, the information message, and a calculation
#      typed and pressed;
#   3. the version record and icon compiled into Quillmor.exe, read back from the file;
#   4. the notices in the zip: one for every third-party component of the Qt it was built with;
#   5. the zip, unpacked into a fresh Wine prefix, and both programs started from there, so
#      that a missing library or plugin fails; the installer, run silently there, and its
#      uninstaller.
# Every Wine step has a time limit and is named when it runs out.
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
# The packages of this build's version, not older ones left beside them.
package=$(sed -n 's/^set(CPACK_PACKAGE_FILE_NAME "\(.*\)")$/\1/p' "$build/CPackConfig.cmake" \
    2>/dev/null || true)
zip=$build/$package.zip
installer=$build/$package.exe
for file in "$program" "$probe_exe" "$zip" "$installer"; do
    if [ -z "$package" ] || [ ! -f "$file" ]; then
        echo "no $file: run tools/build-windows.sh first" >&2
        exit 2
    fi
done
# The Qt that the programs were built with.
qt_prefix=$(realpath -m "$(sed -n 's/^Qt6_DIR:PATH=//p' "$build/CMakeCache.txt")/../../..")

readonly title="Brenholt Quillmor by Varnek"

. "$root/tools/helpers/run-limited.sh"
. "$root/tools/helpers/xvfb-program.sh"
. "$root/tests/window/picture.sh"
read -r width height < <(main_window_size)
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX=$build-wine
wine_pids=()
stop_wine() {
    for pid in "${wine_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for prefix in "$build-wine" "$work/fresh"; do
        [ -d "$prefix" ] && WINEPREFIX=$prefix run_limited 30 "wineserver --kill ($prefix)" \
            wineserver --kill || true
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
# A console program's lines end in CR LF. The probe's own waits are 20 s.
probe() { run_limited 60 "quillmor-probe $*" wine "$probe_exe" "$@" | tr -d '\r'; }

# The screen position of the main window's client area, and a click in the middle of one of its
# controls, found where the window's layout puts it.
client_x=0 client_y=0
click() { # CONTROL
    local x y
    read -r x y < <(main_window_centre "$1")
    xdotool mousemove $((client_x + x)) $((client_y + y)) click 1
}
# Keys go to the window under the pointer.
type_into() { # CONTROL TEXT: replaces a text box's text
    click "$1"
    xdotool key ctrl+a
    xdotool type --delay 20 "$2"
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
text_of() { # CONTROL
    click "$1"
    copied_by ctrl+a ctrl+c
}

start_xvfb
"$root/tools/helpers/windows/wine-prefix.sh"

stage "ctest under Wine"
# Every test runs through tools/helpers/windows/retry-unstarted.sh, which notes here each process that
# never started and was started once more.
export QUILLMOR_RETRY_LOG=$work/retries
(cd "$root" && ctest --preset windows --parallel 2) || failures=$((failures + 1))
if [ -s "$QUILLMOR_RETRY_LOG" ]; then
    echo "Test processes that never started and were started once more:"
    cat "$QUILLMOR_RETRY_LOG"
fi

stage "Quillmor.exe on the display"
# Qt writes its messages to the debug channel, which is lost, unless told otherwise; Wine hands
# a Windows program no QT_* variable but makes WINEQT_X its QT_X.
WINEQT_FORCE_STDERR_LOGGING=1 run_limited 600 "Quillmor.exe on the display" \
    wine "$program" >"$work/program.log" 2>&1 &
wine_pids+=($!)
if read -r w h client_x client_y < <(probe window "$title"); then
    if [ "$w $h" = "$width $height" ]; then
        pass "window \"$title\" with a client area of ${width}x${height}"
    else
        fail "client area ${w}x${h}, not ${width}x${height}"
    fi
    # The client area is one colour until the first paint reaches the screen.
    wait_for_paint root "${width}x${height}+$client_x+$client_y" || true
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

    # "Инфо": the information message, copied as Windows copies a message box's text (Ctrl+C),
    # then closed with Enter.
    click InfoButton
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

    # The worked example: diameter 8500 and 151 ЗС, then "Рассчет": chance 96, loss 104.
    type_into DiameterBox 8500
    type_into ShipCountBox 151
    click CalculateButton
    chance=$(text_of DestructionChanceBox || true)
    loss=$(text_of LossChanceBox || true)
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

stage "notices of the third-party code in $(basename "$zip")"
/usr/bin/python3 "$root/tests/windows/check-notices.py" "$qt_prefix" "$zip" ||
    failures=$((failures + 1))

stage "the zip in a fresh Wine prefix"
# What fails here is reported, not left to end the script: each check goes on to the next.
fresh() { WINEPREFIX=$work/fresh run_limited "$@"; }
if ! fresh 300 "wineboot --init (a fresh prefix)" wineboot --init >"$work/wineboot.log" 2>&1; then
    fail "a fresh Wine prefix"
    cat "$work/wineboot.log"
fi
unzip -q "$zip" -d "$work/fresh/drive_c" || fail "unzip $(basename "$zip")"
unpacked=$(find "$work/fresh/drive_c" -maxdepth 2 -name Quillmor.exe -printf '%h')
if [ -z "$unpacked" ]; then
    fail "no Quillmor.exe in $(basename "$zip")"
else
    # The unpacked quillmor-calc.exe answers as the build's own, whose answers its tests check
    # (ctest above): the worked example; and an argument typed by a Russian user, read in UTF-16
    # whatever Windows' code page, and echoed intact in the error line. Wine takes the arguments
    # in the Unix locale's encoding: UTF-8, as on a Russian desktop.
    for diameter in 8500 пять; do
        built=$(LC_ALL=C.UTF-8 run_limited 60 "the build's quillmor-calc.exe moon $diameter 151" \
            wine "$build/cli/quillmor-calc.exe" moon "$diameter" 151 2>&1 | tr -d '\r' || true)
        output=$(LC_ALL=C.UTF-8 fresh 60 "unpacked quillmor-calc.exe moon $diameter 151" \
            wine "$unpacked/quillmor-calc.exe" moon "$diameter" 151 2>&1 | tr -d '\r' || true)
        if [ -n "$output" ] && [ "$output" = "$built" ]; then
            pass "unpacked quillmor-calc.exe moon $diameter 151, as the build's: ${output//$'\n'/ }"
        else
            fail "unpacked quillmor-calc.exe moon $diameter 151 printed: $output; the build's: $built"
        fi
    done
    if [[ $output != *'"пять"'* ]]; then
        fail "quillmor-calc.exe moon пять 151 did not echo the argument intact: $output"
    fi
    fresh 600 "unpacked Quillmor.exe" wine "$unpacked/Quillmor.exe" >"$work/fresh.log" 2>&1 &
    wine_pids+=($!)
    if fresh 60 "quillmor-probe window (unpacked Quillmor.exe)" \
        wine "$probe_exe" window "$title" >/dev/null; then
        pass "unpacked Quillmor.exe shows its window"
    else
        fail "unpacked Quillmor.exe shows no window"
        cat "$work/fresh.log"
    fi
    fresh 60 "wineserver --kill (after the unpacked programs)" wineserver --kill || true
fi

stage "the installer in the same prefix"
installed=$work/fresh/drive_c/Program\ Files/Quillmor
menu=$work/fresh/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Quillmor
fresh 300 "the installer $(basename "$installer") /S" wine "$installer" /S ||
    fail "the installer exited with status $?"
if [ -f "$installed/Quillmor.exe" ] && [ -f "$installed/quillmor-calc.exe" ] &&
    [ -f "$installed/Uninstall.exe" ] && [ -f "$installed/licences/qt/THIRD-PARTY.txt" ]; then
    pass "installed into Program Files\\Quillmor with an uninstaller and Qt's notices"
else
    fail "installed files: $(ls "$installed" 2>&1 | tr '\n' ' ')"
fi
if [ -f "$menu/Quillmor.lnk" ]; then
    pass "Start-menu entry Quillmor"
else
    fail "no Start-menu entry: $(ls -R "$(dirname "$menu")" 2>&1 | tr '\n' ' ')"
fi
fresh 300 "the uninstaller /S" wine "$installed/Uninstall.exe" /S || true
fresh 300 "wineserver --wait (the uninstaller's copy of itself)" wineserver --wait || true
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
