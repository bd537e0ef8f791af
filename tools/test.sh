#!/usr/bin/env bash
# Builds Quillmor in every configuration and runs every test:
#   the links of the Markdown files (tools/check-links.py), and the link check's own test;
#   an optimised build (-O2) with warnings as errors, all its ctest tests: among them the
#   examples of the READMEs and manual pages run against its quillmor-calc
#   (tests/docs/check-examples.py), the links again, the WebAssembly core (built by the web
#   preset) run in node against its native core, the program's main window as a window manager
#   sees it under Xvfb, and the Debian package built from it, its files and programs checked;
#   an AddressSanitizer + UndefinedBehaviorSanitizer build (-O0), all its ctest tests (the
#   WebAssembly core's presses against its native core among them);
#   the web edition's site (tools/build-web.sh), and its page in Chromium, Firefox and
#   WebKitGTK, with a smoke run of its start-up benchmark (tools/test-web.sh);
#   the start-up benchmark of the optimised build, two runs offscreen (it checks no ratio);
#   the libFuzzer target (clang, sanitizers) for a bounded time;
#   the Windows build (tools/build-windows.sh: MinGW-w64, with a Qt for Windows that it builds
#   from Debian's source once and keeps), its tests, program, zip and installer under Wine;
#   the Windows zip's programs checked for any path of the build machine or build time;
#   the downloads (Debian package, Windows zip and installer, web zip) built a second time
#   from a clone of the commit elsewhere and compared byte for byte.
# Installs the Debian packages it needs first. Prints when each stage started and, at the end,
# the whole run's time and its five slowest stages.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh test

export QT_QPA_PLATFORM=offscreen
start=$SECONDS
# Each finished stage as "SECONDS NAME".
stage_times=()
stage_name=""
stage_start=$SECONDS
stage() {
    [ -n "$stage_name" ] && stage_times+=("$((SECONDS - stage_start)) $stage_name")
    stage_name=$*
    stage_start=$SECONDS
    echo "=== $* (at $((SECONDS - start)) s)"
}
export CTEST_PARALLEL_LEVEL="${CTEST_PARALLEL_LEVEL:-2}"

# First, as it takes seconds: every relative link and #anchor of the documents (each build's
# ctest runs them again, a few seconds).
stage "links in the Markdown files"
python3 tests/links/check_links_test.py
python3 tools/check-links.py

# Each build's ctest also builds the web preset's WebAssembly core and runs it in node against
# the build's native core (tests/web-core/CMakeLists.txt).
for preset in release asan; do
    stage "$preset build"
    cmake --preset "$preset"
    cmake --build --preset "$preset"
    ctest --preset "$preset"
done

stage "web build: the core as WebAssembly and the site around it"
tools/build-web.sh

stage "web edition: the page in Chromium, Firefox and WebKitGTK"
tools/test-web.sh build/web/site

stage "start-up benchmark, two runs offscreen (no ratio checked)"
build/release/benchmarks/startup/quillmor-startup-benchmark --runs 2

stage "fuzzing the field texts for ${QUILLMOR_FUZZ_SECONDS:-60} s"
cmake --preset fuzz
cmake --build --preset fuzz
# The corpus, the fuzzer's output and any input that crashed it, in a scratch folder: removed
# after a clean run, kept (and its crash report printed in full) after a failure.
fuzz=$(mktemp -d)
mkdir "$fuzz/corpus"
if ! build/fuzz/tests/fuzz/quillmor-fuzz -max_total_time="${QUILLMOR_FUZZ_SECONDS:-60}" \
    -print_final_stats=1 -artifact_prefix="$fuzz/" "$fuzz/corpus" >"$fuzz/output" 2>&1; then
    cat "$fuzz/output"
    echo "The fuzzer failed; its output and the input that failed are in $fuzz" >&2
    exit 1
fi
# After a clean run, only its summary.
tail -n 12 "$fuzz/output"
rm -rf "$fuzz"

stage "Windows build"
tools/build-windows.sh

stage "Windows downloads: no path of the build machine, no build time"
/usr/bin/python3 tests/windows/check_traces_test.py
# This version's zip, not an older one left beside it.
/usr/bin/python3 tests/windows/check-traces.py "build/windows/$(sed -n \
    's/^set(CPACK_PACKAGE_FILE_NAME "\(.*\)")$/\1/p' build/windows/CPackConfig.cmake).zip"

stage "Windows tests under Wine"
tests/windows/check-windows.sh

stage "the downloads built again from a clone of the commit, compared byte for byte"
tests/reproducible/check-reproducible.sh

stage "All tests passed"
echo "The slowest stages, in seconds:"
printf '%s\n' "${stage_times[@]}" | sort -rn | head -n 5
