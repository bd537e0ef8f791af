#!/usr/bin/env bash
# Serves the built site (tools/build-web.sh) on http://localhost:8080 for trying it; the
# service worker needs localhost or https. Ctrl+C stops it. Usage: tools/serve-web.sh [PORT]
set -euo pipefail
site=$(cd "$(dirname "$0")/.." && pwd)/build/web/site
port=${1:-8080}
echo "Serving $site on http://localhost:$port/"
exec python3 - "$site" "$port" <<'PY'
import functools
import http.server
import sys

class Handler(http.server.SimpleHTTPRequestHandler):
    # Connections kept open across requests, as any real host does.
    protocol_version = "HTTP/1.1"
    # Said here, whatever the machine's MIME table holds: the browser compiles WebAssembly
    # while it downloads only when it comes as application/wasm.
    extensions_map = {
        ".html": "text/html; charset=utf-8",
        ".js": "text/javascript; charset=utf-8",
        ".css": "text/css; charset=utf-8",
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".woff2": "font/woff2",
        ".png": "image/png",
        ".jpg": "image/jpeg",
        ".txt": "text/plain; charset=utf-8",
    }

# The folder by its path, looked up at each request: a new build replaces it while it serves.
handler = functools.partial(Handler, directory=sys.argv[1])
http.server.ThreadingHTTPServer(("localhost", int(sys.argv[2])), handler).serve_forever()
PY
