#!/usr/bin/env bash
# Serves the built site (tools/build-web.sh) on http://127.0.0.1:8080 (localhost) for trying
# it, with the server that the web tests use; the service worker needs localhost or https.
# Ctrl+C stops it. Usage: tools/serve-web.sh [PORT]
set -euo pipefail
cd "$(dirname "$0")/.."
exec node tests/web/support/server.js build/web/site "${1:-8080}"
