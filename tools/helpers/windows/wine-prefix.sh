#!/usr/bin/env bash
# Prepares the throwaway Wine prefix that the Windows build's tests run in ($WINEPREFIX, which
# the windows preset sets inside the build tree): makes it once, applies its settings on every
# run (so that a prefix made by an older version of this script gets today's), and starts its
# wine server for good, so that each test starts in a fraction of a second and ctest does not
# wait on pipes that Wine's background processes keep open. Run it with the DISPLAY the tests
# will use, if any. Each Wine step has a time limit and is named when it runs out.
set -euo pipefail
: "${WINEPREFIX:?set WINEPREFIX to the prefix to prepare}"
root=$(cd "$(dirname "$0")/../../.." && pwd)
. "$root/tools/helpers/run-limited.sh"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

if [ ! -f "$WINEPREFIX/.quillmor-ready" ]; then
    # A prefix left half made is made again, but only one of the build tree's own.
    if [ -e "$WINEPREFIX" ]; then
        case "$(realpath -m "$WINEPREFIX")/" in
        "$root/build/"?*/) rm -rf "$WINEPREFIX" ;;
        *)
            echo "$WINEPREFIX is not a finished test prefix, and lies outside $root/build:" \
                "not deleting it" >&2
            exit 1
            ;;
        esac
    fi
    mkdir -p "$(dirname "$WINEPREFIX")"
    run_limited 300 "wineboot --init (a new Wine prefix)" wineboot --init
    run_limited 120 "wineserver --wait (after making the prefix)" wineserver --wait
    touch "$WINEPREFIX/.quillmor-ready"
fi

# Debian's Wine does not copy its own fonts into a new prefix; without them the system's texts
# (message boxes, captions) show as boxes.
cp -u /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
# A server may still be up from an earlier call; the new one stays until it is killed.
run_limited 60 "wineserver --kill (an earlier server)" wineserver --kill || true
run_limited 60 "wineserver --persistent" wineserver --persistent
# Without a window manager on the virtual display, Wine frames the windows itself; otherwise
# message boxes have no caption and closing one stalls the program.
for value in Managed Decorated; do
    run_limited 60 "wine reg add (X11 Driver $value)" \
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v "$value" /d N /f >/dev/null
done
