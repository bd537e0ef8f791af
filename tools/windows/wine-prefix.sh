#!/usr/bin/env bash
# Makes the throwaway Wine prefix that the Windows build's tests run in ($WINEPREFIX, which
# the windows preset sets inside the build tree), once, and starts its wine server for good,
# so that each test starts in a fraction of a second and ctest does not wait on pipes that
# Wine's background processes keep open. Run it with the DISPLAY the tests will use, if any.
set -euo pipefail
: "${WINEPREFIX:?set WINEPREFIX to the prefix to prepare}"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

if [ ! -f "$WINEPREFIX/.quillmor-ready" ]; then
    rm -rf "$WINEPREFIX"
    mkdir -p "$(dirname "$WINEPREFIX")"
    wineboot --init
    wineserver --wait
    # Debian's Wine does not copy its own fonts into a new prefix; without them the
    # system's texts (message boxes, captions) show as boxes.
    cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
    # Wine passes no variable named QT_* from the environment to a Windows program: these
    # come from the prefix's registry. Without a console, Qt writes its messages to the
    # debug channel, which is lost; the offscreen platform looks for fonts in a folder.
    wine reg add 'HKCU\Environment' /v QT_FORCE_STDERR_LOGGING /d 1 /f >/dev/null
    wine reg add 'HKCU\Environment' /v QT_QPA_FONTDIR /d 'C:\windows\Fonts' /f >/dev/null
    # Without a window manager on the virtual display, Wine frames the windows itself;
    # otherwise message boxes have no caption and closing one stalls the program.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null
    wineserver --wait
    touch "$WINEPREFIX/.quillmor-ready"
fi
# A server may still be up from an earlier call; the new one stays until it is killed.
wineserver --kill 2>/dev/null || true
wineserver --persistent
wine cmd /c exit
