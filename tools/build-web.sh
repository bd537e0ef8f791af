#!/usr/bin/env bash
# Builds the web edition: the calculation core as WebAssembly (the web preset, Debian's
# Emscripten), then the site around it (web/assembly/assemble.sh). Leaves in build/web/:
#   core/quillmor-core.js, .wasm   the core and its loader, as the web preset builds them
#   site/                          the site, ready for any static host (tools/serve-web.sh)
#   quillmor-<version>-web.zip     the same files, reproducibly packed
# Installs the Debian packages it needs first (as root).
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh web

cmake --preset web
cmake --build --preset web
web/assembly/assemble.sh
