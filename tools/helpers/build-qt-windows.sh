#!/usr/bin/env bash
# Builds a static Qt 6 for 64-bit Windows (MinGW-w64) from Debian's own qt6-base source,
# the same version as the Linux build's Qt, with only what Quillmor and its tests use:
# Core, Gui, Widgets, Test, the Windows and offscreen platforms, the JPEG image format and
# the Windows styles.
#
# The result is kept under ${XDG_CACHE_HOME:-~/.cache}/quillmor/, in a folder named for the
# source version and a digest of the options, the toolchain and its compiler's version, so
# later runs reuse it. Beside Qt it keeps, under share/attribution/, the attribution records
# (qt_attribution.json) of the third-party code in that source and the licence files they
# name, and in share/qt-version the version built, for the downloads' notices. After a
# failure the configure and build logs stay beside it. Prints
# that folder (the Qt prefix) as its last line.
#
# Nothing of the time or the place of the build reaches the libraries, so that every machine
# that builds this Qt gets the same bytes: the build's time is the source package's (its
# changelog's date, as SOURCE_DATE_EPOCH), the source and build folders are mapped to one fixed
# name in everything compiled, and the libraries hold no install prefix (a relocatable Qt
# finds its files from the program's own folder). Needs the packages of
# `tools/install-deps.sh windows` (the Linux Qt provides the host tools: moc, rcc, uic).
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)

# The source package's version: the binary package's own may carry a binary-only rebuild's
# suffix, which no source package has.
version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
# The suite the installed Qt comes from, so that the source matches it on any Debian release.
suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
toolchain=$repo/cmake/mingw-w64-x86_64.cmake
compiler=$(x86_64-w64-mingw32-g++-posix -dumpfullversion)
options=(
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_QMAKE_TARGET_MKSPEC=win32-g++
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=OFF
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DFEATURE_sql=OFF
    -DFEATURE_network=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_opengl=OFF
    # FEATURE_opengl=OFF alone still leaves dynamic OpenGL in the Windows platform.
    -DINPUT_opengl=no
    # Debian's source leaves out the Wintab headers that tablet events need.
    -DFEATURE_tabletevent=OFF
    -DFEATURE_system_zlib=OFF
    -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_png=OFF
    -DFEATURE_system_freetype=OFF
    -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_doubleconversion=OFF
    # Without it a static Qt writes its install prefix, under the builder's home, into QtCore.
    -DFEATURE_relocatable=ON
)
# Where the source and build trees are seen from inside the libraries, whatever the cache's
# folder is on this machine.
mapped=/usr/src/quillmor-qt
# The toolchain by its content, not its path: every checkout of the project shares one Qt.
# "notices" marks the prefix's layout: one that keeps the attribution records; "reproducible"
# a build that records neither its time nor its folders.
key=$( (printf '%s\n' notices reproducible "$mapped" "$version" "$compiler" "${options[@]}"
    cat "$toolchain") |
    sha256sum | cut -c1-12)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/quillmor
prefix=$cache/qt-${version//[^A-Za-z0-9.]/_}-mingw-$key

if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi
# Every checkout shares the cache: one build at a time, and a waiting one takes its result.
mkdir -p "$cache"
exec {lock}>"$cache/qt-$key.lock"
flock "$lock"
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

work=$cache/qt-work-$key
logs=$cache/qt-logs-$key
rm -rf "$work" "$prefix" "$logs"
mkdir -p "$work/lists/partial" "$logs"
# The source and build trees go however the build ends; the logs only after a success.
trap 'rm -rf "$work"' EXIT
failed() {
    tail -n 60 "$logs/$1.log" >&2
    echo "Qt's $1 failed; its whole log is $logs/$1.log" >&2
    exit 1
}

# The source comes from a private list of Debian's source archives, so the machine's own apt
# setup stays as it is; apt unpacks it with Debian's patches applied.
cat >"$work/sources.list" <<LIST
deb-src http://deb.debian.org/debian $suite main
deb-src http://deb.debian.org/debian $suite-updates main
deb-src http://deb.debian.org/debian-security $suite-security main
LIST
# As root, apt writes to this private folder itself rather than as its sandbox user.
apt_private=(-o Dir::Etc::SourceList="$work/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o Dir::State::Lists="$work/lists" -o APT::Sandbox::User=root)
start=$SECONDS
apt-get "${apt_private[@]}" -qq update
(cd "$work" && apt-get "${apt_private[@]}" -qq source "qt6-base=$version" >/dev/null)
source_dir=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*')
# CMake leaves the time out of the gzip header of the MIME database that it packs into QtCore
# when SOURCE_DATE_EPOCH is set, and the compiler takes it for __DATE__ and __TIME__.
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -STimestamp)
export SOURCE_DATE_EPOCH

# Each attribution record with the licence and copyright files it names, at their places in
# the source tree.
(cd "$source_dir" && find . -name qt_attribution.json -not -path './tests/*' -print0 |
    while IFS= read -r -d '' record; do
        dir=$(dirname "$record")
        mkdir -p "$prefix/share/attribution/$dir"
        cp "$record" "$prefix/share/attribution/$dir/"
        python3 -c 'import json, sys
data = json.load(open(sys.argv[1]), strict=False)
for entry in data if isinstance(data, list) else [data]:
    for key in ("LicenseFile", "LicenseFiles", "CopyrightFile"):
        names = entry.get(key) or []
        for name in [names] if isinstance(names, str) else names:
            print(name)' "$record" | while IFS= read -r licence; do
            if [ -f "$dir/$licence" ]; then
                install -D -m 644 "$dir/$licence" "$prefix/share/attribution/$dir/$licence"
            fi
        done
    done)
echo "${version%%+*}" >"$prefix/share/qt-version"

echo "Configuring Qt $version for Windows into $prefix" >&2
cmake -G Ninja -S "$source_dir" -B "$work/build" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" "${options[@]}" \
    -DCMAKE_C_FLAGS="-ffile-prefix-map=$work=$mapped" \
    -DCMAKE_CXX_FLAGS="-ffile-prefix-map=$work=$mapped" \
    >"$logs/configure.log" 2>&1 || failed configure
echo "Building Qt (about half an hour on two cores)" >&2
cmake --build "$work/build" >"$logs/build.log" 2>&1 || failed build
cmake --install "$work/build" >"$logs/install.log" 2>&1 || failed install
touch "$prefix/.complete"
rm -rf "$logs"
echo "Qt for Windows built in $((SECONDS - start)) s" >&2
echo "$prefix"
