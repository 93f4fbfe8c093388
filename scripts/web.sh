#!/usr/bin/env bash
# Builds the game for the browser into build-web/, a folder any static web server can serve; --serve then
# serves it on localhost (port 8080, or --port N). Safe to run again: what it built is cached.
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
# Vorbis made by vorbis-tools' oggenc.
pkgs=(emscripten dpkg-dev tcl gcc libc6-dev cmake make python3 nlohmann-json3-dev fonts-noto-core fonts-noto-cjk
  fonttools vorbis-tools)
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
emcmake cmake -S . -B "$obj" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DBUILD_TESTING=OFF -DGRAVENIX_BENCH=OFF -DGRAVENIX_WEB_PREFIX="$deps" >/dev/null
cmake --build "$obj" -j"$jobs" --target gravenix

out=$root/build-web
rm -rf "$out"
mkdir -p "$out"
cp "$obj"/gravenix.js "$obj"/gravenix.wasm "$obj"/gravenix.data app/web/index.html "$out"/
echo "web: $out is ready ($(du -sh "$out" | cut -f1); open index.html through a web server)"

if ((serve)); then
  echo "web: serving on http://localhost:$port/ (Ctrl-C stops)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$out"
fi
