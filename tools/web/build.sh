#!/usr/bin/env bash
# Builds the game for a web page into build-web/ (index.html, korvaxion.js, .wasm, .data), which
# any static file server can serve (tools/web/serve.sh). Everything comes from Debian's packages:
# Emscripten, and the sources of the libraries the game needs, built for the browser once into a
# cache folder that later runs reuse: $KORVAXION_WEB_CACHE, else ~/.cache/korvaxion-web.
# The content is built by the native tools (in build-web-work/native), the music rendered by the
# desktop's synthesiser. The native build in build/ is left alone.
set -euo pipefail
cd "$(dirname "$0")/../.."
root="$PWD"
out="$root/build-web"
work="$root/build-web-work"
cache="${KORVAXION_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/korvaxion-web}"
prefix="$cache/prefix"
jobs="$(nproc)"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
say() { echo "web build ($(date +%T)): $*"; }

# ---- packages ----
./tools/setup-debian.sh
packages=(emscripten dpkg-dev libstb-dev vorbis-tools)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  say "installing ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
# Debian's Emscripten finds its JavaScript helpers among Debian's node modules.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
export EMCC_SKIP_SANITY_CHECK=1
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

# ---- the libraries, from Debian's sources, into the cache ----
# apt-get source needs the source lists: add them beside the binary ones when they are missing.
ensure_source_lists() {
  apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Version:' && return
  say "adding Debian's source lists"
  local list=/etc/apt/sources.list.d/korvaxion-deb-src
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $SUDO tee "$list.sources" >/dev/null
  else
    grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | $SUDO tee "$list.list" >/dev/null
  fi
  $SUDO apt-get update -qq
}

# The versions of a source package apt knows, newest first (security updates are listed beside
# the release, but not every mirror serves their sources).
versions_of() {
  local all=() v i j
  mapfile -t all < <(apt-cache showsrc "$1" | awk '/^Version:/ {print $2}' | sort -u)
  for ((i = 0; i < ${#all[@]}; i++)); do
    for ((j = i + 1; j < ${#all[@]}; j++)); do
      if dpkg --compare-versions "${all[j]}" gt "${all[i]}"; then
        v="${all[i]}" all[i]="${all[j]}" all[j]="$v"
      fi
    done
  done
  printf '%s\n' "${all[@]}"
}

# Fetches the newest source of a package that can be had, once: prints its version and folder.
source_of() {
  local pkg="$1" version dir tree
  for version in $(versions_of "$pkg"); do
    dir="$cache/src/$pkg-$(echo "$version" | tr : _)" # no colon in a path make must read
    if [ ! -d "$dir/tree" ]; then
      rm -rf "$dir" && mkdir -p "$dir"
      if ! (cd "$dir" && apt-get source -qq "$pkg=$version" >/dev/null 2>&1); then
        rm -rf "$dir"
        continue
      fi
      tree="$(find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n 1)"
      mv "$tree" "$dir/tree"
    fi
    echo "$version $dir/tree"
    return
  done
  say "no source of $pkg could be fetched" >&2
  return 1
}

# build_library NAME PACKAGE CMAKE-OPTIONS...: once per package version and options (a version
# apt still lists). A library without a usable CMake build has a function build_NAME SOURCE-FOLDER
# of its own instead.
build_library() {
  local name="$1" pkg="$2"
  shift 2
  local stamp="$prefix/.built-$name" log="$cache/build-$name.log" how built version src
  how="$* emscripten-$(dpkg-query -W -f='${Version}' emscripten)"
  if [ -f "$stamp" ]; then
    read -r built _ <"$stamp"
    if [ "$(cut -d' ' -f2- "$stamp")" = "$how" ] && versions_of "$pkg" | grep -qxF "$built"; then return; fi
  fi
  read -r version src < <(source_of "$pkg") || exit 1
  [ -n "$src" ] || exit 1
  say "building $name $version for the browser (once; kept in $cache)"
  rm -rf "$cache/build/$name"
  if declare -F "build_$name" >/dev/null; then
    "build_$name" "$src" >"$log" 2>&1 || { say "$name failed: see $log"; exit 1; }
  else
    {
      emcmake cmake -S "$src" -B "$cache/build/$name" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DBUILD_SHARED_LIBS=OFF "${launcher[@]}" "$@" &&
        cmake --build "$cache/build/$name" -j"$jobs" && cmake --install "$cache/build/$name"
    } >"$log" 2>&1 || { say "$name failed: see $log"; exit 1; }
  fi
  echo "$version $how" >"$stamp"
}

# zlib's CMake build wants files Debian's source leaves out; it is a handful of C files.
build_zlib() {
  local src="$1" dir="$cache/build/zlib" c
  mkdir -p "$dir" "$prefix/lib" "$prefix/include"
  for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees \
    trees uncompr zutil; do
    emcc -O2 -DHAVE_UNISTD_H -c "$src/$c.c" -o "$dir/$c.o" || return 1
  done
  emar rcs "$prefix/lib/libz.a" "$dir"/*.o && cp "$src/zlib.h" "$src/zconf.h" "$prefix/include/"
}

mkdir -p "$cache" "$prefix"
for name in sdl2 freetype sdl2-ttf zlib libpng; do
  [ -f "$prefix/.built-$name" ] || { ensure_source_lists; break; }
done
if apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Version:'; then
  # SDL's configure asks the compiler some 150 questions, each a run of Emscripten: for the versions
  # Debian 12 has, their answers are known.
  sdl_checks=()
  if [ "$(versions_of libsdl2 | head -n 1)" = 2.26.5+dfsg-1 ] &&
    [ "$(dpkg-query -W -f='${Version}' emscripten)" = 3.1.6~dfsg-5 ]; then
    sdl_checks=(-C tools/web/sdl2-emscripten-checks.cmake)
  fi
  # zlib for libpng (screenshots) and FreeType, which would otherwise carry a copy of its own.
  build_library zlib zlib
  build_library freetype freetype -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  build_library sdl2 libsdl2 "${sdl_checks[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
  build_library sdl2-ttf libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
  build_library libpng libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT="$prefix"
fi
# The Vorbis decoder is one file (Debian ships it as a header).
mkdir -p "$prefix/include/stb"
cp -u /usr/include/stb/stb_vorbis.h "$prefix/include/stb/"

# ---- the content, built by the native tools ----
say "building the content"
cmake -S . -B "$work/native" -DCMAKE_BUILD_TYPE=Release -DKORVAXION_BUILD_TESTS=OFF \
  -DKORVAXION_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build "$work/native" -j"$jobs" --target game_content sheets_tool >/dev/null
native="$work/native"
mkdir -p "$native/generated"
"$native/bin/sheets" icon assets/icon/korvaxion.svg 64 "$native/generated/WindowIconPixels.inc"

content="$work/content"
rm -rf "$content" && mkdir -p "$content"
cp "$native"/G*.kvx "$native"/s*.dat "$native"/*.wav "$native"/font.ttf "$content/"

# Every track rendered by the desktop's synthesiser, once per track, SoundFont and renderer.
renderer="$work/render-music"
g++ -O2 -std=c++20 tools/web/render-music.cpp $(pkg-config --cflags --libs fluidsynth) -o "$renderer"
mkdir -p "$cache/music"
for mid in "$native"/*.mid; do
  name="$(basename "$mid" .mid)"
  key="$(cat "$mid" "$native/TimGM6mb.sf2" tools/web/render-music.cpp | sha256sum | cut -c1-16)"
  kept="$cache/music/$name-$key"
  if [ ! -f "$kept.ogg" ]; then
    say "rendering $name.mid"
    "$renderer" "$native/TimGM6mb.sf2" "$mid" "$kept.wav" "$kept.end"
    oggenc -Q -q 1 "$kept.wav" -o "$kept.ogg"
    rm -f "$kept.wav"
  fi
  cp "$kept.ogg" "$content/$name.ogg"
  cp "$kept.end" "$content/$name.end"
done

# ---- the game, compiled to WebAssembly ----
say "compiling the game"
emcmake cmake -S . -B "$work/wasm" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DKORVAXION_WEB_CONTENT="$content" -DKORVAXION_WEB_GENERATED="$native/generated" "${launcher[@]}" >/dev/null
cmake --build "$work/wasm" -j"$jobs" --target korvaxion >/dev/null

rm -rf "$out" && mkdir -p "$out"
cp "$work/wasm/page"/korvaxion.{js,wasm,data} "$out/"
cp tools/web/page/* "$out/"
# What a player downloads, compressed as a web server would send it.
kib() { echo "$(( ($1 + 512) / 1024 )) KiB"; }
for f in korvaxion.wasm korvaxion.data korvaxion.js; do
  say "$f: $(kib "$(stat -c %s "$out/$f")"), gzip $(kib "$(gzip -9 -c "$out/$f" | wc -c)")"
done
say "done: $out; serve it with tools/web/serve.sh"
