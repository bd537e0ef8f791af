#!/usr/bin/env bash
# Builds the web edition's calculation core with Debian's Emscripten (the `web` preset) and
# tests it in node. Leaves in build/web/core/:
#   quillmor-core.js     an ES module; its default export makes the module (web/js/core.js loads it)
#   quillmor-core.wasm   the core, which quillmor-core.js looks for next to itself
# The tests run the same seeded presses through the wasm module and through the native core
# (the release build's quillmor-core-replay, built here) and compare every field, then paste
# texts of a million characters into every box. QUILLMOR_WEB_PRESSES sets the number of
# presses (30,000 by default), QUILLMOR_WEB_SEED their seed.
# Installs the Debian packages it needs first (as root).
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh web

cmake --preset web
cmake --build --preset web
ls -l build/web/core/quillmor-core.js build/web/core/quillmor-core.wasm

cmake --preset release
cmake --build --preset release --target quillmor-core-replay
node --test tests/web-core/
