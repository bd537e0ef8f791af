#!/usr/bin/env bash
# Assembles the web site from the page (web/), the core that the web preset built
# (build/web/core/) and the resources: the picture's shown part, the fonts cut down to what the
# page shows, the icons, the licences, and last the service worker with each file's digest.
# Leaves in build/web/:
#   site/                          the site, ready for any static host (tools/serve-web.sh)
#   quillmor-<version>-web.zip     the same files, reproducibly packed
#   SHA256SUMS                     the zip's checksum
# tools/build-web.sh runs it after building the core.
set -euo pipefail
cd "$(dirname "$0")/.."

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/web/CMakeCache.txt)
site=build/web/site
work=build/web/site-work
rm -rf "$site" "$work"
mkdir -p "$site"/{design,fonts,icons,js} "$work"

# The page with the windows' texts written in, so that its first paint shows them.
node tools/web-fill-texts.mjs web/index.html "$site"/index.html
cp web/style.css web/manifest.webmanifest "$site"/
cp web/design/layout.css web/design/texts.js "$site"/design/
cp web/js/*.js build/web/core/quillmor-core.js build/web/core/quillmor-core.wasm "$site"/js/
cp resources/icons/{32,192,512}.png "$site"/icons/

# The part of the picture that the main window shows, and no more.
convert resources/background.jpg -crop "$(cat web/design/picture-crop.txt)" +repage \
    -strip -sampling-factor 4:2:0 -quality 82 "$site"/picture.jpg

# The carried fonts as WOFF2, each cut down to what the page shows in it: every character of
# the windows' and messages' texts, and for the regular face, which the boxes and messages
# show whatever is typed, Latin and Cyrillic whole; other characters come from the system's
# fonts. Without the hinting programs, which browsers scarcely use and which made up two
# thirds of each file.
subset() {  # FONT_FILE OUTPUT_NAME [pyftsubset options]
    local font=$1 name=$2
    shift 2
    pyftsubset "resources/fonts/$font" --text-file=web/design/texts.js --no-hinting \
        --drop-tables+=FFTM "$@" \
        --output-file="$work/$name.${font##*.}"
    woff2_compress "$work/$name.${font##*.}" >/dev/null 2>&1 ||
        { echo "woff2_compress failed on $font" >&2; exit 1; }
    mv "$work/$name.woff2" "$site/fonts/$name.woff2"
}
subset LiberationSans-Regular.ttf LiberationSans-Regular --unicodes=U+0020-007E,U+0400-045F
subset LiberationSans-Bold.ttf LiberationSans-Bold
subset OldaniaADFStd-Bold.otf OldaniaADFStd-Bold
subset DancingScript-Regular.otf DancingScript-Regular
cp resources/fonts/LICENSE-*.txt resources/fonts/GPL-2.txt "$site"/fonts/
cp LICENSE "$site"/LICENSE.txt
# The core carries Emscripten's C and C++ run-time (musl, libc++, its allocator) and fast_float:
# their notices as the Debian packages that built it give them.
mkdir -p "$site"/licences
cp /usr/share/doc/emscripten/copyright "$site"/licences/emscripten.txt
cp /usr/share/doc/libfast-float-dev/copyright "$site"/licences/fast-float.txt

rm -rf "$work"

# Last, over whatever files the site now holds: the service worker with each file's digest.
node tools/web-offline.mjs "$site" "$version"

# Reproducible: the files in name order, each dated at the last commit and readable by all
# whatever the umask, no extra fields.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
zip_file=$PWD/build/web/quillmor-$version-web.zip
rm -f "$zip_file"
find "$site" -type f -exec chmod 644 {} +
find "$site" -exec touch --no-dereference --date="@$SOURCE_DATE_EPOCH" {} +
(cd "$site" && find . -type f -printf '%P\n' | LC_ALL=C sort |
    TZ=UTC zip -X -D -q -9 "$zip_file" -@)
# Its checksum beside it, in the form `sha256sum -c` reads.
(cd build/web && sha256sum "$(basename "$zip_file")" >SHA256SUMS)
ls -l "$zip_file"
