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
QUILLMOR_WINDOWS_QT=$(tools/helpers/build-qt-windows.sh | tail -n 1)
export QUILLMOR_WINDOWS_QT
echo "Qt for Windows: $QUILLMOR_WINDOWS_QT ($((SECONDS - start)) s)"

# The build runs no Windows program (its picture tool is built for this machine): Wine is for
# the tests (tests/windows/check-windows.sh).
cmake --preset windows "$@"
cmake --build --preset windows
(cd build/windows && cpack -C Release)
# This version's packages, not older ones left beside them.
package=$(sed -n 's/^set(CPACK_PACKAGE_FILE_NAME "\(.*\)")$/\1/p' build/windows/CPackConfig.cmake)
ls -l "build/windows/$package.zip" "build/windows/$package.exe"
