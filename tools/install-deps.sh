#!/usr/bin/env bash
# Installs the Debian packages that building, running or testing needs,
# only those that are missing. Usage: tools/install-deps.sh run|test|screenshots|windows|web
set -euo pipefail

# The desktop editions' float reader (header-only; the web edition uses its C library's).
run_packages=(
    cmake ninja-build g++ pkg-config libfast-float-dev
    qt6-base-dev libgl-dev fonts-dejavu-core
)
# The Windows build: the MinGW-w64 compiler (posix threads, which Qt and GoogleTest need),
# Debian's sources of Qt and GoogleTest built with it, Wine to run what it builds, NSIS for
# the installer, and a reader of the program file's resources.
windows_packages=(
    "${run_packages[@]}"
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 dpkg-dev googletest
    wine wine64 fonts-wine xvfb xauth x11-utils xdotool imagemagick
    nsis zip unzip python3-pefile
    # Qt for Windows packs its MIME database minified when xmlstarlet is there: always, so
    # that every machine builds the same QtCore.
    xmlstarlet
)
# The web edition: the core compiled to WebAssembly with Emscripten (and, to compare it with,
# the native core's test build), the page's scripts bundled, its fonts made into WOFF2 and
# subset, its picture cut out, and the browsers its tests drive (WebKitGTK through its
# WebDriver, on a virtual display).
web_packages=(
    "${run_packages[@]}"
    emscripten esbuild libgtest-dev woff2 fonttools imagemagick zip unzip
    chromium firefox-esr webkit2gtk-driver python3-selenium xvfb xauth
)
# npm for the web tests' packages: Debian's, unless the installed node brings its own (one
# from another source conflicts with Debian's npm).
command -v npm >/dev/null || web_packages+=(npm)
test_packages=(
    "${windows_packages[@]}"
    "${web_packages[@]}"
    libgtest-dev libbenchmark-dev locales
    clang libclang-rt-14-dev
    desktop-file-utils appstream man-db diffoscope-minimal
    # The documents' link check.
    python3
)

screenshot_packages=(
    "${run_packages[@]}"
    xvfb x11-utils imagemagick xdotool
)

case "${1:-}" in
    run) wanted=("${run_packages[@]}") ;;
    test) wanted=("${test_packages[@]}") ;;
    screenshots) wanted=("${screenshot_packages[@]}") ;;
    windows) wanted=("${windows_packages[@]}") ;;
    web) wanted=("${web_packages[@]}") ;;
    *) echo "usage: $0 run|test|screenshots|windows|web" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages: ${missing[*]}. Run this as root, or install them with apt-get." >&2
        exit 1
    fi
    echo "Installing: ${missing[*]}"
    # Another install may hold the package database for a while: wait for it.
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        -o DPkg::Lock::Timeout=900 "${missing[@]}"
fi
