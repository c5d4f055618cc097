#!/usr/bin/env bash
# Builds the game for the browser into build-web/ (or $LUMETTA_WEB_BUILD_DIR) with Debian's
# emscripten, and stages a page there (index.html, the .js/.wasm, the assets as preload data).
#
# The libraries the game stands on (SDL2, SDL2_ttf with freetype, SDL2_mixer, libpng, zlib,
# SQLite) are built from Debian's own source packages (`apt-get source`, with a deb-src entry
# added when there is none) into a cache outside the clone:
#   ${LUMETTA_WEB_CACHE:-$HOME/.cache/lumetta-web}/<key>/{st,mt}
# The key is made of emscripten's version, the Debian source versions and this script's library
# recipe, so a cached build is reused until one of them changes. `st` is built without threads,
# `mt` with them (shared memory): the page picks the threaded game where the browser allows it.
# Nothing is downloaded from anywhere but Debian's archive, through apt (emscripten's "ports" are
# never used).
#
#   scripts/build-web.sh              libraries (when not cached), then the game and the page
#   scripts/build-web.sh --libs       the libraries only
#   scripts/build-web.sh --cached     exit 0 when the libraries for this key are cached, else 1
#                                     (installs nothing, builds nothing)
# LUMETTA_WEB_VARIANTS=mt builds the threaded game only (st: the one without threads).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${LUMETTA_WEB_JOBS:-4}
# The game's builds: both by default; LUMETTA_WEB_VARIANTS=mt (or st) builds one (CI on few cores).
game_variants=${LUMETTA_WEB_VARIANTS:-st mt}
for v in $game_variants; do
  case $v in st | mt) ;; *) echo "LUMETTA_WEB_VARIANTS: st and/or mt, not '$v'" >&2; exit 2 ;; esac
done
cache_root=${LUMETTA_WEB_CACHE:-$HOME/.cache/lumetta-web}
out=${LUMETTA_WEB_BUILD_DIR:-$root/build-web}
mode=${1:-all}
case "$mode" in all | --libs | --cached) ;; *) echo "usage: $0 [--libs | --cached]" >&2; exit 2 ;; esac
# emscripten's JavaScript tools need Debian's node-acorn, which a node from outside Debian does
# not look for.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# The Debian source packages, by the name the cache's folders use.
declare -A source_of=(
  [zlib]=zlib [libpng]=libpng1.6 [freetype]=freetype [sqlite]=sqlite3
  [sdl2]=libsdl2 [sdl2_ttf]=libsdl2-ttf [sdl2_mixer]=libsdl2-mixer
)
libs=(zlib libpng freetype sqlite sdl2 sdl2_ttf sdl2_mixer)

as_root=()
if [ "$(id -u)" -ne 0 ]; then as_root=(sudo); fi

install_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  if ! "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"; then
    "${as_root[@]}" apt-get update
    "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
  fi
}

# apt-get source needs a deb-src entry; Debian's images often have none. One is added beside the
# binary entries: a copy of Debian's own deb822 entries (the same archives and suites) as
# deb-src, else bookworm's.
ensure_deb_src() {
  if apt-get source --print-uris zlib 2>/dev/null | grep -q "\.dsc'"; then return 0; fi
  [ "$mode" = --cached ] && return 1
  local list=/etc/apt/sources.list.d/lumetta-deb-src.sources
  echo "Adding Debian's source archive to apt: $list"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | "${as_root[@]}" tee "$list" >/dev/null
  else
    "${as_root[@]}" tee "$list" >/dev/null <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  fi
  "${as_root[@]}" apt-get update
}

# The .dsc file apt-get source would fetch for a source package: its name carries the version.
dsc_of() {
  apt-get source --print-uris "$1" 2>/dev/null | grep -o "'[^']*\.dsc'" | tr -d "'" | xargs -r -n1 basename |
    sed 's/%2b/+/g; s/%3a/:/g' | head -n1
}

# The cache key: emscripten's version, every source package's version and the recipe below
# (this file's library part), hashed.
cache_key() {
  local lib versions=""
  for lib in "${libs[@]}"; do
    local dsc
    dsc=$(dsc_of "${source_of[$lib]}")
    [ -n "$dsc" ] || { echo "no Debian source package ${source_of[$lib]} found by apt" >&2; return 1; }
    versions+="$lib=$dsc"$'\n'
  done
  versions+="emscripten=$(dpkg-query -W -f='${Version}' emscripten)"$'\n'
  versions+="recipe=$(sed -n '/^# --- library recipe ---$/,/^# --- end of library recipe ---$/p' "$0" | sha256sum | cut -c1-16)"$'\n'
  printf '%s' "$versions" >"$tmp_versions"
  echo "$(dpkg-query -W -f='${Version}' emscripten | tr -c 'A-Za-z0-9.\n' _)-$(sha256sum <"$tmp_versions" | cut -c1-16)"
}

if [ "$mode" = --cached ]; then
  command -v emcc >/dev/null || exit 1
  dpkg-query -W -f='${Status}' emscripten 2>/dev/null | grep -q "install ok installed" || exit 1
  ensure_deb_src || exit 1
  tmp_versions=$(mktemp)
  trap 'rm -f "$tmp_versions"' EXIT
  key=$(cache_key) || exit 1
  [ -f "$cache_root/$key/done" ] && exit 0
  exit 1
fi

# emscripten builds the code; dpkg-dev unpacks source packages; tcl generates SQLite's
# single-file source; the rest builds the game's assets and runs the page's test.
install_packages emscripten dpkg-dev tcl cmake make pkg-config librsvg2-bin nlohmann-json3-dev \
  fonts-dejavu-core fonts-sil-andika python3 chromium python3-websocket
ensure_deb_src
tmp_versions=$(mktemp)
trap 'rm -f "$tmp_versions"' EXIT
key=$(cache_key)
cache="$cache_root/$key"

# --- library recipe ---
# Compiler flags of every library; the threaded set adds shared memory and atomics.
lib_cflags_st="-O2"
lib_cflags_mt="-O2 -pthread"

# Unpacks a Debian source package (with Debian's patches applied) into $src/<lib>.
fetch_source() {
  local lib=$1 pkg=${source_of[$1]}
  mkdir -p "$src/$lib.get"
  (cd "$src/$lib.get" && apt-get source "$pkg" >"$logs/$lib-source.log" 2>&1) ||
    { echo "apt-get source $pkg failed; see $logs/$lib-source.log" >&2; return 1; }
  local dir
  dir=$(find "$src/$lib.get" -mindepth 1 -maxdepth 1 -type d | head -n1)
  mv "$dir" "$src/$lib"
  rm -rf "$src/$lib.get"
}

# emcmake configure, build and install of a CMake project into $prefix, with its log.
cmake_lib() {
  local lib=$1 srcdir=$2 cflags=$3
  shift 3
  local b="$work/$lib"
  emcmake cmake -S "$srcdir" -B "$b" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_C_FLAGS="$cflags" -DCMAKE_CXX_FLAGS="$cflags" -DBUILD_SHARED_LIBS=OFF "$@" \
    >"$logs/$lib.log" 2>&1 &&
    cmake --build "$b" -j "$jobs" >>"$logs/$lib.log" 2>&1 &&
    cmake --install "$b" >>"$logs/$lib.log" 2>&1 ||
    { echo "building $lib ($variant) failed; see $logs/$lib.log" >&2; tail -n 30 "$logs/$lib.log" >&2; return 1; }
}

build_zlib() {
  local s="$work/zlib-src"
  cp -a "$src/zlib" "$s"
  (cd "$s" && CFLAGS="$1" emconfigure ./configure --static --prefix="$prefix" &&
    emmake make -j "$jobs" libz.a && emmake make install) >"$logs/zlib.log" 2>&1 ||
    { echo "building zlib ($variant) failed; see $logs/zlib.log" >&2; tail -n 30 "$logs/zlib.log" >&2; return 1; }
}

build_libpng() {
  cmake_lib libpng "$src/libpng" "$1" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT="$prefix" \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" -Dld-version-script=OFF
}

# FreeType's gzip support uses the zlib above (its own copy would clash with it at the link).
build_freetype() {
  cmake_lib freetype "$src/freetype" "$1" -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix" \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

# SQLite's single-file source is generated from Debian's source tree on the build machine (with
# tclsh and the host compiler, as its own build does), then compiled with emcc.
build_sqlite() {
  local s="$work/sqlite-src"
  if [ ! -f "$src/sqlite-amalgamation/sqlite3.c" ]; then
    mkdir -p "$src/sqlite-host"
    (cd "$src/sqlite-host" && "$src/sqlite/configure" --disable-tcl >/dev/null && make -j "$jobs" sqlite3.c) \
      >"$logs/sqlite-amalgamation.log" 2>&1 ||
      { echo "generating sqlite3.c failed; see $logs/sqlite-amalgamation.log" >&2; return 1; }
    mkdir -p "$src/sqlite-amalgamation"
    cp "$src/sqlite-host/sqlite3.c" "$src/sqlite-host/sqlite3.h" "$src/sqlite/src/sqlite3ext.h" \
      "$src/sqlite-amalgamation/"
  fi
  mkdir -p "$s" "$prefix/lib" "$prefix/include"
  local threads=0
  [ "$variant" = mt ] && threads=1
  # shellcheck disable=SC2086
  (emcc $1 -DSQLITE_THREADSAFE=$threads -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
    -DSQLITE_DQS=0 -DSQLITE_USE_URI=1 -c "$src/sqlite-amalgamation/sqlite3.c" -o "$s/sqlite3.o" &&
    emar rcs "$prefix/lib/libsqlite3.a" "$s/sqlite3.o") >"$logs/sqlite.log" 2>&1 ||
    { echo "building sqlite ($variant) failed; see $logs/sqlite.log" >&2; tail -n 30 "$logs/sqlite.log" >&2; return 1; }
  cp "$src/sqlite-amalgamation/sqlite3.h" "$src/sqlite-amalgamation/sqlite3ext.h" "$prefix/include/"
}

build_sdl2() {
  local threads=OFF
  [ "$variant" = mt ] && threads=ON
  cmake_lib sdl2 "$src/sdl2" "$1" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=$threads -DSDL_PTHREADS=$threads -DSDL_LOADSO=OFF -DSDL_HIDAPI=OFF
}

# SDL2_ttf and SDL2_mixer install a pkg-config file only for shared builds: one for the static
# library is written, as the game finds them by pkg-config.
write_pc() {
  local name=$1 lib=$2 libs=$3
  mkdir -p "$prefix/lib/pkgconfig"
  cat >"$prefix/lib/pkgconfig/$name.pc" <<EOF_PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: $name
Description: $name, static, for emscripten
Version: $(sed -n "s/^$lib=[^_]*_\([^-]*\).*/\1/p" "$tmp_versions")
Requires: sdl2
Libs: -L\${libdir} $libs
Cflags: -I\${includedir}/SDL2
EOF_PC
}

build_sdl2_ttf() {
  cmake_lib sdl2_ttf "$src/sdl2_ttf" "$1" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2TTF_HARFBUZZ=OFF
  write_pc SDL2_ttf sdl2_ttf "-lSDL2_ttf -lfreetype -lz"
}

# The game's sounds are WAV files: only SDL2_mixer's own WAV loader is built.
build_sdl2_mixer() {
  cmake_lib sdl2_mixer "$src/sdl2_mixer" "$1" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF \
    -DSDL2MIXER_WAVE=ON
  write_pc SDL2_mixer sdl2_mixer "-lSDL2_mixer"
}
# --- end of library recipe ---

# Built in place (the libraries' CMake and pkg-config files name their folder), with `done`
# written last: a build that was stopped is started again from scratch.
build_libs() {
  local started=$SECONDS
  rm -rf "$cache"
  src="$cache/src"
  logs="$cache/logs"
  mkdir -p "$src" "$logs"
  local lib
  for lib in "${libs[@]}"; do fetch_source "$lib"; done
  for variant in st mt; do
    prefix="$cache/$variant"
    work="$cache/work-$variant"
    logs="$cache/logs/$variant"
    mkdir -p "$prefix" "$work" "$logs"
    local flags_var="lib_cflags_$variant"
    for lib in "${libs[@]}"; do
      echo "web libraries ($variant): $lib"
      "build_$lib" "${!flags_var}"
    done
    rm -rf "$work"
  done
  cp "$tmp_versions" "$cache/versions.txt"
  rm -rf "$src"
  echo "$((SECONDS - started))" >"$cache/seconds"
  touch "$cache/done"
  echo "web libraries built in $((SECONDS - started)) s: $cache"
}

if [ ! -f "$cache/done" ]; then
  build_libs
else
  echo "web libraries cached: $cache"
fi
[ "$mode" = --libs ] && exit 0

# --- the game ---
# Built twice from the same sources: without threads (lumetta.js) and with them (lumetta-mt.js),
# then staged with the page and the assets packed once as preload data (lumetta-assets.data).
game_started=$SECONDS
# Debian's header-only JSON library, as installed, where the browser build's searches look.
deps="$out/deps"
rm -rf "$deps"
mkdir -p "$deps/include" "$deps/share/cmake"
cp -a /usr/include/nlohmann "$deps/include/"
cp -a /usr/share/cmake/nlohmann_json "$deps/share/cmake/"
for variant in $game_variants; do
  threads=OFF
  [ "$variant" = mt ] && threads=ON
  echo "web game ($variant)"
  EM_PKG_CONFIG_PATH="$cache/$variant/lib/pkgconfig" emcmake cmake -S "$root" -B "$out/$variant" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DLUMETTA_BENCH=OFF -DLUMETTA_WEB_THREADS=$threads \
    -DCMAKE_PREFIX_PATH="$cache/$variant;$deps" -DCMAKE_FIND_ROOT_PATH="$cache/$variant;$deps" >"$out/$variant.log" 2>&1 ||
    { tail -n 30 "$out/$variant.log" >&2; echo "configuring the web game ($variant) failed; see $out/$variant.log" >&2; exit 1; }
  cmake --build "$out/$variant" -j "$jobs" --target lumetta >>"$out/$variant.log" 2>&1 ||
    { grep -E 'error|Error' "$out/$variant.log" | head -n 30 >&2; echo "building the web game ($variant) failed; see $out/$variant.log" >&2; exit 1; }
done

rm -f "$out"/index.html "$out"/lumetta*.js "$out"/lumetta*.wasm "$out"/lumetta-assets.data
cp "$root/app/web/index.html" "$out/"
for variant in $game_variants; do
  case $variant in
    st) cp "$out/st/app/lumetta.js" "$out/st/app/lumetta.wasm" "$out/" ;;
    mt) cp "$out/mt/app/lumetta-mt.js" "$out/mt/app/lumetta-mt.wasm" "$out/mt/app/lumetta-mt.worker.js" "$out/" ;;
  esac
done
first_variant=${game_variants%% *}
python3 /usr/share/emscripten/tools/file_packager.py "$out/lumetta-assets.data" \
  --preload "$out/$first_variant/share/lumetta@/assets" --js-output="$out/lumetta-assets.js" --no-node \
  >"$out/file_packager.log" 2>&1 || { cat "$out/file_packager.log" >&2; exit 1; }
echo "web game built in $((SECONDS - game_started)) s: $out/index.html (serve the folder:" \
  "/usr/bin/python3 tests/web/serve.py, then open http://127.0.0.1:8032/)"
