#!/usr/bin/env bash
# Proves that the Windows downloads do not depend on the machine that built them: builds this
# commit twice, each time in a fresh clone under its own home folder with its own Qt for
# Windows (built from Debian's source into that home's cache unless it is already there), and
# compares the zips, installers and SHA256SUMS byte for byte. Takes an hour or more on two
# cores when both Qt builds are new; the test command does not run it.
#
# Usage: tools/prove-windows-reproducible.sh [HOME_A [HOME_B]]
#   Each home defaults to a new folder under /var/tmp; give one (for example your own home,
#   whose cache already holds Qt) to reuse what it holds. The two must differ. The clones and
#   logs are left in each home under quillmor-proof/; run it as root or as a user who may
#   install the packages of `tools/install-deps.sh windows` (installed first).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
if [ -n "$(git status --porcelain)" ]; then
    echo "uncommitted changes: the proof builds the commit, commit them first" >&2
    exit 1
fi
commit=$(git rev-parse HEAD)
home_a=${1:-$(mktemp -d /var/tmp/quillmor-home-a.XXXXXX)}
home_b=${2:-$(mktemp -d /var/tmp/quillmor-home-b-of-another-length.XXXXXX)}
home_a=$(realpath "$home_a")
home_b=$(realpath "$home_b")
if [ "$home_a" = "$home_b" ]; then
    echo "the two homes must differ" >&2
    exit 2
fi
tools/install-deps.sh windows

build_in() {  # HOME: a clone of the commit in HOME, built with HOME's own Qt
    local home=$1 clone=$1/quillmor-proof/quillmor
    rm -rf "$clone" && mkdir -p "$(dirname "$clone")"
    git clone -q --no-checkout "$root" "$clone"
    git -C "$clone" checkout -q --detach "$commit"
    echo "building $commit in $clone (log: $clone.log)"
    # Only the home tells the two builds apart: the cache follows it.
    if ! (cd "$clone" && env -u XDG_CACHE_HOME HOME="$home" \
        tools/build-windows.sh -DQUILLMOR_BUILD_TESTS=OFF) >"$clone.log" 2>&1; then
        tail -n 40 "$clone.log" >&2
        echo "FAIL: the build in $clone" >&2
        exit 1
    fi
    grep '^Qt for Windows:' "$clone.log"
}
started=$SECONDS
build_in "$home_a"
build_in "$home_b"

first=$home_a/quillmor-proof/quillmor/build/windows
second=$home_b/quillmor-proof/quillmor/build/windows
failures=0
for name in $(awk '{ print $2 }' "$first/SHA256SUMS") SHA256SUMS; do
    if cmp "$first/$name" "$second/$name"; then
        echo "  same  $name ($(stat -c %s "$first/$name") bytes)"
    else
        echo "  FAIL  $name"
        failures=$((failures + 1))
    fi
done
cat "$first/SHA256SUMS"
# Neither home nor clone in the programs, whichever built them.
/usr/bin/python3 tests/windows/check-traces.py "$first"/*.zip "$second"/*.zip \
    --path "$home_a" --path "$home_b" --path /tmp || failures=$((failures + 1))
echo "$commit built under $home_a and $home_b in $((SECONDS - started)) s"
if [ "$failures" -ne 0 ]; then
    echo "FAIL: $failures downloads differ; diffoscope $first/NAME $second/NAME shows where" >&2
    exit 1
fi
echo "The Windows downloads are the same byte for byte"
