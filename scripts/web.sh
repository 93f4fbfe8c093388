#!/usr/bin/env bash
# Builds the game for the browser into build-web/, a folder any static web server can serve, with a Brotli
# (.br) and a gzip (.gz) copy beside each file that compresses; --serve then serves it on localhost (port
# 8080, or --port N) with those copies and the right headers (scripts/web/serve.py). Safe to run again:
# what it built is cached.
#
# Everything comes from Debian: Emscripten (3.1.6) to compile, and the sources of SDL2, its image, font
# and mixer libraries, FreeType and SQLite (scripts/web/build-deps.sh). The libraries are cached in
# build-web-deps/, keyed by the Emscripten version and that script, so a later run only rebuilds the game.
# GRAVENIX_WEB_JOBS sets the parallel jobs (default: the processors this process may use).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
serve=0
port=8080
while (($#)); do
  case $1 in
    --serve) serve=1 ;;
    --port) port=$2; shift ;;
    *) echo "usage: scripts/web.sh [--serve] [--port N]" >&2; exit 2 ;;
  esac
  shift
done
jobs=${GRAVENIX_WEB_JOBS:-$(nproc)}

# tcl and gcc make SQLite's amalgamation from its source tree; dpkg-dev unpacks the source packages; the
# page packs the desktop's Noto faces, the CJK one cut down by fonttools' pyftsubset, and its sounds as Ogg
# Vorbis made by vorbis-tools' oggenc, its pictures with a palette by pngquant where that looks the same;
# brotli and gzip write the compressed copies.
pkgs=(emscripten dpkg-dev tcl gcc libc6-dev cmake make python3 nlohmann-json3-dev fonts-noto-core fonts-noto-cjk
  fonttools vorbis-tools pngquant brotli gzip)
scripts/need-packages.sh "${pkgs[@]}"
# Emscripten runs its JavaScript tools with node; Debian keeps their modules (acorn) here, where a node
# installed from elsewhere does not look by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# awk reads all of emcc's output: a reader that stopped at the first line could break emcc's pipe.
emver=$(emcc --version | awk 'NR == 1 && match($0, /[0-9]+(\.[0-9]+)+/) { print substr($0, RSTART, RLENGTH) }')
key=$(cat scripts/web/build-deps.sh <(echo "$emver") | sha256sum | cut -c1-12)
deps=$root/build-web-deps/libs-$emver-$key
if [ ! -f "$deps/VERSIONS" ]; then
  echo "web: building the libraries from Debian's sources into $deps"
  rm -rf "$root"/build-web-deps/libs-*
  scripts/web/build-deps.sh "$deps" "$jobs"
else
  echo "web: libraries from $deps ($(tr '\n' ' ' <"$deps/VERSIONS"))"
fi

obj=$root/build-web-deps/game
# Compiled for size: the download is what a phone waits for, and the frame costs a few milliseconds either way.
emcmake cmake -S . -B "$obj" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-Os -DNDEBUG" \
  -DCMAKE_EXE_LINKER_FLAGS_RELEASE="-Os" -DBUILD_TESTING=OFF -DGRAVENIX_BENCH=OFF -DGRAVENIX_WEB_PREFIX="$deps" >/dev/null
cmake --build "$obj" -j"$jobs" --target gravenix

out=$root/build-web
rm -rf "$out"
mkdir -p "$out/icons"
cp "$obj"/gravenix.js "$obj"/gravenix.wasm "$obj"/gravenix.data "$obj"/gravenix-more.data "$obj"/gravenix-more.js \
  app/web/loader.js app/web/manifest.webmanifest app/web/favicon.ico "$out"/
cp app/web/icons/*.png "$out"/icons/
# The page's bar counts against the files' raw sizes; the second pack's paths go to the engine, which waits
# for them (app/web/late-files.txt); the offline copy is named after everything it keeps.
sizes=$(cd "$out" && for f in gravenix.wasm gravenix.data gravenix-more.data; do printf '"%s": %d, ' "$f" "$(stat -c %s "$f")"; done)
sed -e "s|/\*GRAVENIX_SIZES\*/|${sizes%, }|" -e "s|/\*GRAVENIX_LATE\*/\[\]|$(cat "$obj"/gravenix-more.json)|" \
  app/web/index.html >"$out"/index.html
cd "$out"
files=(index.html loader.js gravenix.js gravenix.wasm gravenix.data gravenix-more.js gravenix-more.data manifest.webmanifest
  favicon.ico icons/*.png)
version=$(cat "${files[@]}" | sha256sum | cut -c1-16)
list=$(printf '"%s", ' "${files[@]}")
sed "s|/\*GRAVENIX_BUILD\*/|\"version\": \"$version\", \"files\": [${list%, }]|" "$root"/app/web/sw.js >sw.js
# PNGs are compressed already; everything else gets both copies.
printf '%s\n' "${files[@]}" sw.js | grep -v '\.png$' |
  xargs -P"$jobs" -I{} sh -c 'brotli -q 11 -f -o "{}.br" "{}" && gzip -9 -n -c "{}" >"{}.gz"'
raw=$(cat "${files[@]}" sw.js | wc -c)
br=$(for f in "${files[@]}" sw.js; do if [ -f "$f.br" ]; then stat -c %s "$f.br"; else stat -c %s "$f"; fi; done |
  awk '{ s += $1 } END { print s }')
first=$(stat -c %s index.html.br loader.js.br gravenix.js.br gravenix.wasm.br gravenix.data.br | awk '{ s += $1 } END { print s }')
cd "$root"
echo "web: $out is ready, build $version: $raw bytes, $br with Brotli, $first of them before the first frame" \
  "(serve it with scripts/web.sh --serve)"

if ((serve)); then
  echo "web: serving on http://localhost:$port/ (Ctrl-C stops)"
  exec python3 scripts/web/serve.py "$out" --port "$port"
fi
