#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the C libraries of the browser version (SDL2 and its image, mixer and TTF companions,
# FreeType, TinyXML, jsoncpp, the MD5 of libmd) from Debian's own source packages with
# emscripten, into build-web-deps/prefix. Emscripten's ports would download; these need only
# the Debian archive. The result is kept under a key made from this script, so a later build
# (or a later step of the same CI run) reuses it in seconds.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
deps=$root/build-web-deps
key=$(sha256sum "$0" | cut -c1-16)
prefix=$deps/prefix
stamp=$prefix/.built-$key
if [ -f "$stamp" ]; then
    exit 0
fi
jobs=${TABBIX_JOBS:-6}
export NODE_PATH=/usr/share/nodejs
echo "Building the browser libraries from Debian sources (once; a few minutes)"
rm -rf "$prefix" "$deps/build"
mkdir -p "$deps/src" "$deps/build" "$prefix"

# apt-get source needs deb-src entries; a private configuration adds them without
# touching the system's own.
apt=$deps/apt
mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/sources.list.d"
sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
    >"$apt/sources.list.d/debian-src.sources"
cat >"$apt/apt.conf" <<CONF
Dir::Etc::SourceList "/dev/null";
Dir::Etc::SourceParts "$apt/sources.list.d";
Dir::State::Lists "$apt/lists";
Dir::Cache "$apt/cache";
CONF
export APT_CONFIG=$apt/apt.conf
PACKAGES=(libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf freetype tinyxml libjsoncpp libmd)
cd "$deps/src"
need_fetch=0
for p in "${PACKAGES[@]}"; do
    ls -d "$p"-[0-9]*/ >/dev/null 2>&1 || need_fetch=1
done
if [ "$need_fetch" = 1 ]; then
    apt-get update -qq
    for p in "${PACKAGES[@]}"; do
        ls -d "$p"-[0-9]*/ >/dev/null 2>&1 || apt-get source -qq "$p" >/dev/null 2>&1
    done
fi
src() { ls -d "$deps/src/$1"-[0-9]*/ | head -1; }

cmake_dep() { # name source-dir cmake-args...
    local name=$1 dir=$2
    shift 2
    emcmake cmake -S "$dir" -B "$deps/build/$name" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DBUILD_SHARED_LIBS=OFF "$@" >"$deps/build/$name.log" 2>&1 ||
        { tail -30 "$deps/build/$name.log"; exit 1; }
    cmake --build "$deps/build/$name" -j"$jobs" >>"$deps/build/$name.log" 2>&1 ||
        { tail -30 "$deps/build/$name.log"; exit 1; }
    cmake --install "$deps/build/$name" >>"$deps/build/$name.log" 2>&1
    echo "  built $name"
}

cmake_dep sdl2 "$(src libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
sdl="-DSDL2_DIR=$prefix/lib/cmake/SDL2"
cmake_dep sdl2_image "$(src libsdl2-image)" $sdl -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF \
    -DSDL2IMAGE_JXL=OFF
cmake_dep sdl2_mixer "$(src libsdl2-mixer)" $sdl -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_FLAC_LIBFLAC=OFF \
    -DSDL2MIXER_FLAC_DRFLAC=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_MP3_DRMP3=ON \
    -DSDL2MIXER_VORBIS=STB
cmake_dep freetype "$(src freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_dep sdl2_ttf "$(src libsdl2-ttf)" $sdl -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=OFF -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" \
    -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"
# jsoncpp reports bad input by throwing, which the game catches: built with exceptions.
cmake_dep jsoncpp "$(src libjsoncpp)" -DCMAKE_CXX_FLAGS=-fexceptions -DJSONCPP_WITH_TESTS=OFF \
    -DJSONCPP_WITH_POST_BUILD_UNITTEST=OFF -DJSONCPP_WITH_PKGCONFIG_SUPPORT=ON \
    -DBUILD_STATIC_LIBS=ON -DBUILD_OBJECT_LIBS=OFF

# TinyXML 1 and libmd's MD5 are a handful of files: compiled straight with emcc.
one_lib() { # name out-lib sources...
    local name=$1 lib=$2
    shift 2
    mkdir -p "$deps/build/$name"
    local objs=()
    for f in "$@"; do
        local o=$deps/build/$name/$(basename "$f").o
        em++ -O2 -x "$(case $f in *.c) echo c ;; *) echo c++ ;; esac)" $CFLAGS_EXTRA \
            -c "$f" -o "$o"
        objs+=("$o")
    done
    emar rcs "$prefix/lib/$lib" "${objs[@]}"
    echo "  built $name"
}
tx=$(src tinyxml)
CFLAGS_EXTRA="-DTIXML_USE_STL" one_lib tinyxml libtinyxml.a \
    "$tx/tinyxml.cpp" "$tx/tinyxmlparser.cpp" "$tx/tinyxmlerror.cpp" "$tx/tinystr.cpp"
mkdir -p "$prefix/include"
# Debian's header defines TIXML_USE_STL itself; the browser build keeps that promise.
{ echo '#ifndef TIXML_USE_STL'; echo '#define TIXML_USE_STL'; echo '#endif'; cat "$tx/tinyxml.h"; } \
    >"$prefix/include/tinyxml.h"
cp "$tx/tinystr.h" "$prefix/include/"
md=$(src libmd)
# Its build would make config.h; MD5 needs nothing from it.
mkdir -p "$deps/build/libmd-config" && : >"$deps/build/libmd-config/config.h"
CFLAGS_EXTRA="-I$deps/build/libmd-config -I$md/include" one_lib libmd libmd.a "$md/src/md5.c"
cp "$md/include/md5.h" "$prefix/include/"
touch "$stamp"
echo "Browser libraries ready"
