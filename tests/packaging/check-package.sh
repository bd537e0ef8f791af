#!/usr/bin/env bash
# Builds the Debian package from a finished build and checks it as a player's machine
# would see it: its fields and dependencies, the files it holds, the desktop entry,
# metainfo, icons and manual page as installed, and the programs run from an unpacked
# copy. Installs nothing into the system (apt-get only simulates).
# Usage: tests/packaging/check-package.sh BUILD_DIR
set -euo pipefail

if [ $# -ne 1 ] || [ ! -f "$1/CPackConfig.cmake" ]; then
    echo "usage: $0 BUILD_DIR (a configured and built tree with CPackConfig.cmake)" >&2
    exit 2
fi
build=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

app_id=io.github.quillmor.Quillmor
icon_sizes=(16 32 48 64 128 256)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || { echo "FAIL: no project version in $build/CMakeCache.txt" >&2; exit 1; }

# The package.
if ! (cd "$build" && cpack -G DEB -B "$work/out") >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    echo "FAIL: cpack could not build the package" >&2
    exit 1
fi
debs=("$work"/out/quillmor_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    echo "FAIL: expected one quillmor_*.deb, found: ${debs[*]}" >&2
    exit 1
fi
deb=${debs[0]}
echo "package: $(basename "$deb")"

# Control fields; Depends comes from dpkg-shlibdeps over the programs' libraries.
expect_field() {
    local actual
    actual=$(dpkg-deb -f "$deb" "$1")
    [ "$actual" = "$2" ] || fail "field $1 is '$actual', expected '$2'"
}
expect_field Package quillmor
expect_field Version "$version"
expect_field Section games
expect_field Architecture "$(dpkg --print-architecture)"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
depended=$(tr ',|' '\n' <<<"$depends" | awk '{ print $1 }')
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
    grep -qxF "$library" <<<"$depended" || fail "Depends does not name $library"
done
[ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "no Maintainer field"

# Contents.
dpkg-deb -c "$deb" | awk '{ sub(/^\./, "", $6); print $6 }' >"$work/contents"
expected=(
    /usr/bin/quillmor
    /usr/bin/quillmor-calc
    "/usr/share/applications/$app_id.desktop"
    "/usr/share/metainfo/$app_id.metainfo.xml"
    /usr/share/man/man1/quillmor-calc.1.gz
    /usr/share/man/ru/man1/quillmor-calc.1.gz
    /usr/share/doc/quillmor/copyright
)
for size in "${icon_sizes[@]}"; do
    expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
for path in "${expected[@]}"; do
    grep -qxF "$path" "$work/contents" || fail "the package does not hold $path"
done
if grep -v -e '/$' -e '^/usr/' "$work/contents"; then
    fail "files outside /usr (listed above)"
fi

stage=$work/stage
dpkg-deb -x "$deb" "$stage"
usr=$stage/usr

# The programs as unpacked: no search path into the build tree, every library found on
# the system, and quillmor-calc answering as the build's own does (tests/cli holds what that
# answers).
for program in quillmor quillmor-calc; do
    [ -x "$usr/bin/$program" ] || { fail "$program is not an executable file"; continue; }
    if readelf -d "$usr/bin/$program" | grep -E 'R(UN)?PATH'; then
        fail "$program carries a library search path"
    fi
    if ldd "$usr/bin/$program" | grep 'not found'; then
        fail "$program needs libraries that are not installed"
    fi
done
# What PROGRAM prints on stdout and stderr and returns for ARGS, run with nothing in its
# environment but the VARIABLES.
answer() { # PROGRAM VARIABLE=VALUE... -- ARGS...
    local program=$1 variables=() status=0
    shift
    while [ "$1" != -- ]; do
        variables+=("$1")
        shift
    done
    shift
    env -i "${variables[@]}" "$program" "$@" >"$work/stdout" 2>"$work/stderr" || status=$?
    printf 'stdout:\n%s\nstderr:\n%s\nstatus: %s\n' "$(cat "$work/stdout")" \
        "$(cat "$work/stderr")" "$status"
}
# The worked example, and an error for a Russian user, named in Russian on this machine whether
# or not a Russian locale is installed: the build's program answers it otherwise than in English.
built=$build/cli/quillmor-calc
worked=$(answer "$built" LC_ALL=C -- moon 8500 151)
russian=$(answer "$built" LANG=ru_RU.UTF-8 -- moon пять 1)
grep -qx 'status: 0' <<<"$worked" || fail "the build's quillmor-calc moon 8500 151 failed: $worked"
if [ "$russian" = "$(answer "$built" LC_ALL=C -- moon пять 1)" ]; then
    fail "the build's quillmor-calc answers a Russian user as it answers in English"
fi
if ! diff -u <(echo "$worked") <(answer "$usr/bin/quillmor-calc" LC_ALL=C -- moon 8500 151); then
    fail "the unpacked quillmor-calc moon 8500 151 answers otherwise than the build's"
fi
if ! diff -u <(echo "$russian") \
    <(answer "$usr/bin/quillmor-calc" LANG=ru_RU.UTF-8 -- moon пять 1); then
    fail "the unpacked quillmor-calc answers a Russian user otherwise than the build's"
fi
# The windows come up and stay up until closed; an exit within two seconds is a failure.
status=0
QT_QPA_PLATFORM=offscreen timeout 2 "$usr/bin/quillmor" >"$work/quillmor.log" 2>&1 || status=$?
if [ "$status" -ne 124 ]; then
    cat "$work/quillmor.log" >&2
    fail "quillmor ended with status $status instead of running"
fi

# Desktop entry: valid without a single error, warning or hint, and pointing at the
# installed program and icon.
desktop=$usr/share/applications/$app_id.desktop
if [ -f "$desktop" ]; then
    if ! desktop-file-validate "$desktop" >"$work/desktop.log" 2>&1 || [ -s "$work/desktop.log" ]; then
        cat "$work/desktop.log" >&2
        fail "desktop-file-validate objects to $app_id.desktop"
    fi
    exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
    [ -x "$usr/bin/$exec_program" ] || fail "Exec=$exec_program is not an installed program"
    icon_name=$(sed -n 's/^Icon=//p' "$desktop")
    [ "$icon_name" = "$app_id" ] || fail "Icon=$icon_name, expected $app_id"
fi

# Icons: one PNG per size under the entry's icon name, each of its stated size.
for size in "${icon_sizes[@]}"; do
    png=$usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png
    [ -f "$png" ] || continue
    signature=$(od -An -tx1 -N8 "$png" | tr -d ' \n')
    [ "$signature" = 89504e470d0a1a0a ] || fail "${size}x${size} icon is not a PNG"
    dimensions=$(od -An -tu1 -j16 -N8 "$png" |
        awk '{ printf "%dx%d", (($1*256+$2)*256+$3)*256+$4, (($5*256+$6)*256+$7)*256+$8 }')
    [ "$dimensions" = "${size}x${size}" ] || fail "${size}x${size} icon is $dimensions"
done

# AppStream: the file alone, then the installed tree (the metainfo's desktop entry is
# there), and the release that the package's version names.
metainfo=$usr/share/metainfo/$app_id.metainfo.xml
if [ -f "$metainfo" ]; then
    appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate objects to the metainfo"
    appstreamcli validate-tree --no-net "$stage" || fail "appstreamcli validate-tree objects to the installed tree"
    release=$(grep -o '<release [^>]*version="[^"]*"' "$metainfo" | head -n 1 | sed 's/.*version="//; s/"$//')
    [ "$release" = "$version" ] || fail "newest metainfo release is '$release', the package is $version"
fi

# Manual pages, English and Russian: each formats without warnings and names this version, and
# man finds the Russian one for a Russian reader (man -L ru) in the installed tree.
for man_dir in man1 ru/man1; do
    man_page=$usr/share/man/$man_dir/quillmor-calc.1.gz
    [ -f "$man_page" ] || continue
    if ! LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$man_page" >"$work/man.txt" 2>"$work/man.log" ||
        [ -s "$work/man.log" ]; then
        cat "$work/man.log" >&2
        fail "man reports problems in $man_dir/quillmor-calc.1"
    fi
    grep -q '^QUILLMOR-CALC(1)' "$work/man.txt" || fail "$man_dir/quillmor-calc.1 has no QUILLMOR-CALC(1) header"
    zcat "$man_page" | grep -q "^\.TH .*\"Quillmor $version\"" || fail "$man_dir/quillmor-calc.1 does not name version $version"
done
if [ -f "$usr/share/man/ru/man1/quillmor-calc.1.gz" ]; then
    # MANPATH, not -M: man looks into the language's folder of a MANPATH only.
    LC_ALL=C.UTF-8 MANWIDTH=80 MANPATH="$usr/share/man" man -L ru quillmor-calc >"$work/man-ru.txt" 2>&1 &&
        grep -q '^ОПИСАНИЕ' "$work/man-ru.txt" ||
        fail "man -L ru quillmor-calc does not show the Russian page"
fi

# Dependencies resolve on this system; apt-get only simulates the installation.
if ! apt-get install --simulate "$deb" >"$work/apt.log" 2>&1 || ! grep -q '^Inst quillmor ' "$work/apt.log"; then
    cat "$work/apt.log" >&2
    fail "apt-get cannot install the package"
fi

if [ "$failures" -ne 0 ]; then
    echo "Package checks: $failures failed." >&2
    exit 1
fi
echo "Package checks passed."
