#!/usr/bin/env bash
# Builds Quillmor (optimised) and starts it. Installs the Debian packages it
# needs first. The program reads no command line.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh run

cmake --preset app
cmake --build --preset app

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    cat >&2 <<'MSG'
Quillmor is built (build/app/ui/quillmor), but this session has no display to show
its window on (neither DISPLAY nor WAYLAND_DISPLAY is set).
Start it from a desktop session, or on a virtual display:
    apt-get install -y xvfb xauth && xvfb-run -a build/app/ui/quillmor
The command-line calculator needs no display:
    build/app/cli/quillmor-calc --help
MSG
    exit 1
fi
exec build/app/ui/quillmor
