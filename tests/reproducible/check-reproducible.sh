#!/usr/bin/env bash
# Builds the downloads of this commit a second time and compares them byte for byte with the
# ones this tree built: a fresh clone of the same commit in another folder, every file in it
# dated 2001, built under another umask (077), reusing the cached Qt for Windows. The downloads:
#   the Debian package, packed here from build/release (brought up to date first);
#   the Windows zip and installer in build/windows (tools/build-windows.sh makes them);
#   the web site's zip in build/web, when this tree has built one;
# and the SHA256SUMS beside each. The second build leaves out the tests, which no download
# holds. On a difference it names the file, shows where the bytes differ (cmp, and a hex dump
# of both around the first difference), and which members of an archive differ; the clone
# stays for a closer look.
# Usage: tests/reproducible/check-reproducible.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
started=$SECONDS

if [ -n "$(git status --porcelain)" ]; then
    git status --short >&2
    echo "FAIL: uncommitted changes (above): the check compares two builds of one commit" >&2
    exit 1
fi
commit=$(git rev-parse HEAD)
# The Windows downloads must be this commit's: its time is what the build recorded.
time=$(git log -1 --format=%ct)
if ! grep -qx "set(CPACK_QUILLMOR_SOURCE_DATE_EPOCH \"$time\")" build/windows/CPackConfig.cmake \
    2>/dev/null || [ ! -f build/windows/SHA256SUMS ]; then
    echo "FAIL: build/windows holds no downloads of this commit: run tools/build-windows.sh" >&2
    exit 1
fi
web_zips=(build/web/quillmor-*-web.zip)
[ -f "${web_zips[0]}" ] || web_zips=()

work=$(mktemp -d "${TMPDIR:-/tmp}/quillmor-second-build.XXXXXX")

# The first build's Debian package, beside the release build, brought up to this commit first.
if ! { cmake --preset release && cmake --build --preset release &&
    (cd build/release && cpack -G DEB); } >"$work/first-deb.log" 2>&1; then
    cat "$work/first-deb.log" >&2
    echo "FAIL: the Debian package of build/release" >&2
    exit 1
fi
clone=$work/quillmor
echo "second build of $commit in $clone"
git clone -q --no-checkout "$root" "$clone"
git -C "$clone" checkout -q --detach "$commit"
find "$clone" -path "$clone/.git" -prune -o -exec touch -h -d '2001-09-09 01:46:40 UTC' {} +

(
    cd "$clone"
    umask 077
    {
        cmake --preset release -DQUILLMOR_BUILD_TESTS=OFF
        cmake --build --preset release
        (cd build/release && cpack -G DEB)
        tools/build-windows.sh -DQUILLMOR_BUILD_TESTS=OFF
        if [ ${#web_zips[@]} -gt 0 ]; then
            cmake --preset web
            cmake --build --preset web
            web/assembly/assemble.sh
        fi
    } >"$work/build.log" 2>&1
) || {
    tail -n 40 "$work/build.log" >&2
    echo "FAIL: the second build failed; its log and tree are in $work" >&2
    exit 1
}

# Where two files differ: the first differing bytes (offset from 1, octal values), a hex dump
# of both around the first, and for an archive the members that differ.
show_difference() {  # FIRST SECOND
    local first=$1 second=$2 at start
    echo "--- $(basename "$first") differs: $first and $second" >&2
    echo "sizes: $(stat -c %s "$first") and $(stat -c %s "$second") bytes;" \
        "$(cmp -l "$first" "$second" 2>/dev/null | wc -l) bytes differ; the first ones:" >&2
    cmp -l "$first" "$second" 2>&1 | head -n 8 >&2 || true
    at=$(cmp "$first" "$second" 2>/dev/null | sed -n 's/.* byte \([0-9]*\),.*/\1/p' || true)
    if [ -n "$at" ]; then
        start=$(((at - 1) / 16 * 16 - 32))
        [ "$start" -ge 0 ] || start=0
        for file in "$first" "$second"; do
            echo "$file from byte $((start + 1)):" >&2
            od -A d -t x1z -j "$start" -N 80 "$file" >&2
        done
    fi
    local members=$work/members
    rm -rf "$members" && mkdir -p "$members/first" "$members/second"
    case "$first" in
    *.zip)
        diff <(zipinfo -l "$first" | tail -n +3) <(zipinfo -l "$second" | tail -n +3) >&2 || true
        unzip -q "$first" -d "$members/first" && unzip -q "$second" -d "$members/second"
        ;;
    *.deb)
        diff <(dpkg-deb -I "$first") <(dpkg-deb -I "$second") >&2 || true
        diff <(dpkg-deb -c "$first") <(dpkg-deb -c "$second") >&2 || true
        dpkg-deb -x "$first" "$members/first" && dpkg-deb -x "$second" "$members/second"
        ;;
    esac
    diff -rq "$members/first" "$members/second" >&2 || true
    # Debian's diffoscope (tools/install-deps.sh test) unpacks both and shows what differs within.
    if command -v diffoscope >/dev/null; then
        diffoscope --text - "$first" "$second" 2>&1 | head -n 150 >&2 || true
    fi
}

failures=0
compare() {  # FOLDER NAME...: each download, then the SHA256SUMS beside them
    local folder=$1 name
    shift
    for name in "$@"; do
        if cmp -s "$folder/$name" "$clone/$folder/$name"; then
            echo "  same  $folder/$name ($(stat -c %s "$folder/$name") bytes)"
        else
            echo "  FAIL  $folder/$name"
            show_difference "$root/$folder/$name" "$clone/$folder/$name"
            failures=$((failures + 1))
        fi
    done
    # The same lines in both, each true of its own folder.
    if [ -f "$folder/SHA256SUMS" ] && diff "$folder/SHA256SUMS" "$clone/$folder/SHA256SUMS" >&2 &&
        (cd "$folder" && sha256sum --quiet -c SHA256SUMS >&2) &&
        (cd "$clone/$folder" && sha256sum --quiet -c SHA256SUMS >&2); then
        echo "  same  $folder/SHA256SUMS"
    else
        echo "  FAIL  $folder/SHA256SUMS"
        failures=$((failures + 1))
    fi
}
listed() { awk '{ print $2 }' "$1/SHA256SUMS"; }
mapfile -t debs < <(listed build/release)
mapfile -t windows < <(listed build/windows)
compare build/release "${debs[@]}"
compare build/windows "${windows[@]}"
if [ ${#web_zips[@]} -gt 0 ]; then
    compare build/web "${web_zips[@]#build/web/}"
fi

echo "second build and comparison: $((SECONDS - started)) s"
if [ "$failures" -ne 0 ]; then
    echo "FAIL: $failures differences between two builds of $commit; the second is in $work" >&2
    exit 1
fi
rm -rf "$work"
echo "Two builds of $commit gave the same downloads."
