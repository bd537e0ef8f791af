#!/usr/bin/env bash
# Assembles the web site from the page (web/), the core that the web preset built
# (build/web/core/) and the resources: the page with its style sheets, its script bundled, the
# first frame's part of its fonts, its picture and its tab's icon written in, and the core's
# WebAssembly beside it (web/assembly/first-frame.mjs), the rest of the fonts, the other icons, the
# licences, and last the service worker with each file's digest. Leaves in build/web/:
#   site/                          the site, ready for any static host (tools/serve-web.sh)
#   quillmor-<version>-web.zip     the same files, reproducibly packed
#   SHA256SUMS                     the zip's checksum
# tools/build-web.sh runs it after building the core.
set -euo pipefail
cd "$(dirname "$0")/../.."

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/web/CMakeCache.txt)
site=build/web/site
work=build/web/site-work
rm -rf "$site" "$work"
mkdir -p "$site"/{fonts,icons} "$work"

# The page's modules as one classic script, Quillmor, to be written into the page: a classic
# one, which a page opened from the disk runs as well.
esbuild web/js/main.js --bundle --format=iife --global-name=Quillmor --minify --charset=utf8 \
    --target=es2020 --log-level=warning --outfile="$work"/quillmor.js
cp web/manifest.webmanifest "$site"/
# The home screen's icons packed again without their metadata, the same pixels in half the
# bytes: the offline copy fetches them on every first visit.
for size in 192 512; do
    convert resources/icons/$size.png -strip -define png:compression-level=9 \
        -define png:compression-filter=5 "$site"/icons/$size.png
    # compare fails the build if a single pixel differs.
    compare -metric AE resources/icons/$size.png "$site"/icons/$size.png null: 2>/dev/null
done

# The part of the picture that the main window shows, and no more, written into the page: as
# WebP, which every browser that runs the page draws, which keeps more of the stars than AVIF at
# the same 5 KB, and which a browser decodes in time for the first frame where AVIF held it back.
convert resources/background.jpg -crop "$(cat web/design/picture-crop.txt)" +repage -strip \
    -quality 70 "$work"/picture.webp

# The page with the windows' texts written in, so that its first paint shows them, and with all
# that its first frame needs: the style sheets, the first frame's characters of each font, the
# picture, the tab's icon and the page's script. Beside it the core's WebAssembly (and the same
# as base64 in a script, for a page opened from the disk), and the rest of the fonts in fonts/.
node web/assembly/fill-texts.mjs web/index.html "$work"/index.html
node web/assembly/first-frame.mjs "$work"/index.html "$work"/picture.webp "$work"/quillmor.js \
    build/web/core/quillmor-core.wasm "$site" "$work"
cp resources/fonts/LICENSE-*.txt resources/fonts/GPL-2.txt "$site"/fonts/
cp LICENSE "$site"/LICENSE.txt
# The core carries Emscripten's C and C++ run-time (musl, libc++, its allocator): their notices
# as the Debian package that built it gives them.
mkdir -p "$site"/licences
cp /usr/share/doc/emscripten/copyright "$site"/licences/emscripten.txt

rm -rf "$work"

# Last, over whatever files the site now holds: the service worker with each file's digest.
node web/assembly/offline.mjs "$site" "$version"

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
