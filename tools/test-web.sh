#!/usr/bin/env bash
# The web stage of the tests, over the site that tools/build-web.sh left: the project's
# JavaScript through ESLint and Prettier (package.json's "lint"), the page's assembly (its
# notice of an unsupported browser parsed as ES5), the static server, the page, its plan of an
# attack and its link, and its offline copy in Debian's Chromium and Firefox (puppeteer-core),
# seeded random user actions judged by the window model (compiled for node by the web preset),
# axe-core, the site opened from the disk, the page in WebKitGTK under Xvfb, Lighthouse
# (accessibility, best practices and SEO checked, performance printed) and a smoke run of the
# start-up benchmark (no ratio checked). Each step prints when it starts.
# Usage: tools/test-web.sh [SITE_FOLDER]
#   without a folder, builds the web edition first (tools/build-web.sh) and tests its site,
#   build/web/site; with one, tests that site as it is.
# QUILLMOR_WEB_ACTIONS: random actions in all (default 2000); QUILLMOR_WEB_SEED: their first seed.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -eq 0 ]; then
    echo "--- web: the web edition's build (tools/build-web.sh)"
    tools/build-web.sh
fi
site=$(realpath "${1:-build/web/site}")
export QUILLMOR_WEB_SITE=$site
start=$SECONDS
step() { echo "--- web: $* (at $((SECONDS - start)) s)"; }

step "the window model for node"
cmake --preset web >/dev/null
cmake --build --preset web --target quillmor-web-model
export QUILLMOR_WEB_MODEL=$PWD/build/web/tests/web/model/quillmor-web-model.cjs

step "npm ci"
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
npm ci --no-audit --no-fund --loglevel=error

step "ESLint and Prettier over the project's JavaScript"
npm run --silent lint

step "the page's assembly: \$ patterns in its script, its notice in ES5"
node --test tests/web/assembly.test.js

step "the static server that the tests and tools/serve-web.sh share"
node --test tests/web/server.test.js

step "the page in Chromium and Firefox, desktop and phone"
node --test tests/web/page.test.js

step "the plan of an attack and the link, in Chromium and Firefox, desktop and phone"
node --test tests/web/plan.test.js

step "the offline copy (the service worker) in Chromium and Firefox"
node --test tests/web/offline.test.js

step "random user actions against the window model (${QUILLMOR_WEB_ACTIONS:-2000})"
node --test tests/web/random.test.js

step "axe-core, every state of the windows and messages"
node --test tests/web/axe.test.js

step "the site opened from the disk (file://), in Chromium and Firefox"
node --test tests/web/disk.test.js

step "the page in WebKitGTK, on a virtual display"
source tools/helpers/xvfb-program.sh
start_xvfb
# Debian's selenium, whatever python3 comes first in PATH. Each test has a browser of its own,
# started by a WebDriver in a process group of its own that the test ends (webkit_test.py).
timeout 300 /usr/bin/python3 tests/web/webkit_test.py "$site"

step "Lighthouse, mobile preset: accessibility, best practices and SEO at 100"
node benchmarks/web/lighthouse.js --runs 1 --check "$site"

step "start-up benchmark, two runs (no ratio checked)"
node benchmarks/web/benchmark.js --runs 2 "$site"

step "web tests passed"
