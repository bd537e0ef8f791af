#!/usr/bin/env bash
# Builds Quillmor for 64-bit Windows on Debian: Quillmor.exe and quillmor-calc.exe,
# cross-compiled with MinGW-w64 against a static Qt built from Debian's own Qt source (once;
# kept under ~/.cache/quillmor), with their tests. Leaves in build/windows/:
#   quillmor-<version>-windows-x64.zip   the portable folder: unpack and run Quillmor.exe
#   quillmor-<version>-windows-x64.exe   the installer, with a Start-menu entry and uninstaller
# Installs the Debian packages it needs first (as root). Arguments go to the configure step
# (-DQUILLMOR_BUILD_TESTS=OFF builds the programs alone).
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh windows

start=$SECONDS
QUILLMOR_WINDOWS_QT=$(tools/build-qt-windows.sh | tail -n 1)
export QUILLMOR_WINDOWS_QT
echo "Qt for Windows: $QUILLMOR_WINDOWS_QT ($((SECONDS - start)) s)"

# The build runs a picture tool under Wine, in the windows preset's prefix; its server goes
# when the build ends, however it ends.
export WINEPREFIX=$PWD/build/windows-wine
trap 'wineserver --kill 2>/dev/null || true' EXIT
tools/windows/wine-prefix.sh
cmake --preset windows "$@"
cmake --build --preset windows
(cd build/windows && cpack -C Release)
ls -l build/windows/quillmor-*-windows-x64.*
