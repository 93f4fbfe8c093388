#!/usr/bin/env bash
# Builds SDL2, its image, font and mixer libraries, FreeType and SQLite for the browser from Debian's source packages.
# Usage: build-deps.sh PREFIX JOBS. Emscripten's own ports fetch from the internet, which the build machines cannot
# reach, so the sources come from Debian's archive through a private apt set-up that never touches the machine's.
set -euo pipefail
prefix=$1
jobs=${2:-4}
work=$prefix.work
rm -rf "$work" "$prefix"
mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/src" "$prefix"

# Only the formats the assets use are built: PNG (and JPEG, for downloaded pictures) through SDL_image's
# own stb decoder, TrueType and CFF-outlined OpenType through FreeType without its optional compressors,
# WAV through the mixer's own reader and Ogg Vorbis through its bundled stb_vorbis. Nothing else (no
# libpng, zlib, harfbuzz, libogg) is needed.
sources=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype sqlite3)

# The same archives (and so the same mirror) the machine installs its Debian packages from, for source.
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' 'Created-By: Packages' |
  awk -v c="$codename" '$3 == "main" && ($2 == c || $2 == c "-updates" || $2 == c "-security")' | sort -u |
  while read -r uri suite component; do
    echo "deb-src [signed-by=$keyring] $uri $suite $component"
  done >"$work/apt/sources.list"
if [ ! -s "$work/apt/sources.list" ]; then
  echo "deb-src [signed-by=$keyring] http://deb.debian.org/debian $codename main" >"$work/apt/sources.list"
fi
apt_opts=(-o "Dir::Etc::SourceList=$work/apt/sources.list" -o Dir::Etc::SourceParts=/nonexistent
  -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache=$work/apt/cache" -o APT::Sandbox::User=root
  -o Acquire::Languages=none -qq)
apt-get "${apt_opts[@]}" update
(cd "$work/src" && apt-get "${apt_opts[@]}" source --download-only "${sources[@]}" >/dev/null)
# apt has checked every file against the archive's signed index, so dpkg-source need not check again.
: >"$prefix/VERSIONS"
for dsc in "$work"/src/*.dsc; do
  (cd "$work/src" && dpkg-source -q --no-check -x "$(basename "$dsc")" >/dev/null)
  basename "$dsc" .dsc >>"$prefix/VERSIONS"
done
src() { find "$work/src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1; }

# Emscripten runs its JavaScript tools with node; Debian keeps their modules (acorn) here, where a node
# installed from elsewhere does not look by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
mkdir -p "$prefix/lib" "$prefix/include/SDL2"
# Each library is compiled straight from its sources with the settings its own build would pick for
# Emscripten (as Emscripten's port recipes do): their configure scripts would link a test program for
# each of hundreds of checks, which costs minutes per library here.
build_lib() {  # build_lib NAME SRCDIR "FLAGS" FILE... -> PREFIX/lib/libNAME.a
  local name=$1 dir=$2 flags=$3
  shift 3
  local objs=$work/obj/$name
  mkdir -p "$objs"
  printf '%s\n' "$@" | xargs -P"$jobs" -I{} sh -c \
    'o="$0/$(echo "{}" | tr / _).o"; emcc -O2 -w '"$flags"' -c "$1/{}" -o "$o"' "$objs" "$dir"
  emar rcs "$prefix/lib/lib$name.a" "$objs"/*.o
}
files() {  # the C files of the given folders, relative to $1
  local root=$1
  shift
  (cd "$root" && for d in "$@"; do if [ -f "$d" ]; then echo "$d"; else ls "$d"/*.c; fi; done | sed 's|^\./||')
}

# SDL with its own Emscripten settings (include/SDL_config_emscripten.h): no threads, no haptics or
# HIDAPI, the browser's audio, video and WebGL renderer beside the software one.
sdl=$(src libsdl2)
build_lib SDL2 "$sdl/src" "-I$sdl/include" $(files "$sdl/src" . atomic audio audio/emscripten audio/dummy audio/disk \
  cpuinfo dynapi events file filesystem/emscripten haptic haptic/dummy hidapi/SDL_hidapi.c joystick \
  joystick/emscripten loadso/dlopen locale locale/emscripten misc misc/emscripten power power/emscripten \
  render render/opengles2 render/software sensor sensor/dummy stdlib thread thread/generic timer timer/unix \
  video video/emscripten video/dummy video/yuv2rgb)
cp "$sdl"/include/*.h "$prefix/include/SDL2/"

# FreeType with only what our fonts need: its TrueType, CFF (the CJK face's outlines) and SFNT drivers,
# the smooth rasteriser and the auto-hinter, and no compressed formats (so no zlib, bzip2, png or harfbuzz).
ft=$(src freetype)
mkdir -p "$work/ftconfig"
cat >"$work/ftconfig/gx_ftmodule.h" <<MODULES
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Driver_ClassRec, cff_driver_class )
FT_USE_MODULE( FT_Module_Class, psaux_module_class )
FT_USE_MODULE( FT_Module_Class, pshinter_module_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
MODULES
cat >"$work/ftconfig/gx_ftoption.h" <<OPTIONS
#include <freetype/config/ftoption.h>
#undef FT_CONFIG_OPTION_USE_ZLIB
OPTIONS
ftflags="-DFT2_BUILD_LIBRARY '-DFT_CONFIG_MODULES_H=<gx_ftmodule.h>' '-DFT_CONFIG_OPTIONS_H=<gx_ftoption.h>'"
ftflags+=" -I$work/ftconfig -I$ft/include"
build_lib freetype "$ft/src" "$ftflags" base/ftbase.c base/ftsystem.c base/ftinit.c base/ftdebug.c \
  base/ftbitmap.c base/ftglyph.c base/ftstroke.c base/ftsynth.c base/ftmm.c base/ftbbox.c \
  autofit/autofit.c truetype/truetype.c sfnt/sfnt.c smooth/smooth.c psnames/psnames.c \
  cff/cff.c psaux/psaux.c pshinter/pshinter.c
mkdir -p "$prefix/include/freetype2"
cp -r "$ft/include/"* "$prefix/include/freetype2/"

sdlflags="-I$prefix/include/SDL2"
img=$(src libsdl2-image)
build_lib SDL2_image "$img" "$sdlflags -DLOAD_PNG -DLOAD_JPG -DUSE_STBIMAGE -DSDL_IMAGE_SAVE_PNG=1 -DSDL_IMAGE_SAVE_JPG=0" \
  IMG.c IMG_png.c IMG_jpg.c IMG_stb.c IMG_bmp.c IMG_gif.c IMG_lbm.c IMG_pcx.c IMG_pnm.c IMG_svg.c IMG_qoi.c \
  IMG_tga.c IMG_tif.c IMG_xcf.c IMG_xpm.c IMG_xv.c IMG_webp.c IMG_avif.c IMG_jxl.c
cp "$img/SDL_image.h" "$prefix/include/SDL2/"

ttf=$(src libsdl2-ttf)
build_lib SDL2_ttf "$ttf" "$sdlflags -I$prefix/include/freetype2" SDL_ttf.c
cp "$ttf/SDL_ttf.h" "$prefix/include/SDL2/"

# The mixer reads WAV by itself and Ogg Vorbis through the stb_vorbis it bundles (the page's music is
# Vorbis, a tenth of the WAV's size); every other codec is left out.
mix=$(src libsdl2-mixer)
build_lib SDL2_mixer "$mix/src" "$sdlflags -I$mix/include -I$mix/src -I$mix/src/codecs -DMUSIC_WAV -DMUSIC_OGG -DOGG_USE_STB" \
  effect_position.c effect_stereoreverse.c effects_internal.c mixer.c music.c utils.c codecs/load_aiff.c \
  codecs/load_voc.c codecs/music_wav.c codecs/music_ogg_stb.c codecs/mp3utils.c
cp "$mix/include/SDL_mixer.h" "$prefix/include/SDL2/"

# nlohmann/json is headers only; Debian's are used as they are, from a folder of their own so that the
# browser build never sees the rest of the machine's /usr/include.
cp -r /usr/include/nlohmann "$prefix/include/"

# SQLite: its amalgamation is generated from Debian's source tree by its own makefile (host compiler
# and tclsh), then compiled once for the browser. Single-threaded, and in exclusive locking mode so a
# write-ahead log keeps its index in memory instead of a shared-memory file the browser cannot map.
sq=$(src sqlite3)
mkdir -p "$sq/amalg"
(cd "$sq/amalg" && ../configure --disable-tcl >/dev/null && make -j"$jobs" sqlite3.c sqlite3.h >/dev/null)
emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_LOCKING_MODE=1 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DQS=0 \
  -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_OMIT_DEPRECATED -c "$sq/amalg/sqlite3.c" -o "$sq/amalg/sqlite3.o"
emar rcs "$prefix/lib/libsqlite3.a" "$sq/amalg/sqlite3.o"
cp "$sq/amalg/sqlite3.h" "$prefix/include/"

rm -rf "$work"
