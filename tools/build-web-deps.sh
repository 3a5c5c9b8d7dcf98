#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, SDL2_ttf with FreeType and HarfBuzz,
# SDL2_image with libpng and zlib, SDL2_mixer, Box2D, OpenSSL's libcrypto) from Debian's source
# packages with emscripten, into a prefix under the user's cache folder:
#   ${XDG_CACHE_HOME:-~/.cache}/petnest/web-deps/<key>/{include,lib}
# The key is a hash of the compiler's version, the source packages' versions, the header-only
# libraries' versions and this script, so a fresh clone reuses the prefix and a new version
# builds a new one. Emscripten's own "ports" would download at build time, so none is used.
# Prints the prefix on its last line. JOBS sets the parallel jobs (default: all cores).
set -euo pipefail
export NODE_PATH=/usr/share/nodejs  # Debian's emcc finds its acorn there
jobs=${JOBS:-$(nproc)}
sources=(zlib libpng1.6 libsdl2 freetype harfbuzz libsdl2-ttf libsdl2-image libsdl2-mixer box2d openssl)
headers=(nlohmann-json3-dev libspdlog-dev libfmt-dev libcli11-dev)

cache=${XDG_CACHE_HOME:-$HOME/.cache}/petnest/web-deps
key=$({
  emcc --version | head -1
  for p in "${sources[@]}"; do apt-get source --print-uris -qq "$p" | grep -o "[^/']*\.dsc" | head -1; done
  dpkg-query -W -f='${Package} ${Version}\n' "${headers[@]}"
  cat "$0"
} | sha256sum | cut -c1-16)
prefix=$cache/$key
if [[ -f "$prefix/.complete" ]]; then
  echo "$prefix"
  exit 0
fi

echo "Building the browser build's libraries into $prefix (once per version)" >&2
work=$cache/work-$key
rm -rf "$work" "$prefix"
mkdir -p "$work/src" "$work/build" "$prefix/include" "$prefix/lib"
log=$work/build.log
started=$SECONDS
step() { echo "  $1 ($((SECONDS - started)) s)" >&2; }
fail() {
  echo "error: building $1 failed; the last lines of $log:" >&2
  tail -n 30 "$log" >&2
  exit 1
}

cd "$work/src"
for p in "${sources[@]}"; do apt-get source --download-only -qq "$p" >>"$log" 2>&1 || fail "$p (download)"; done
for f in *.orig.tar.*; do
  case $f in *.asc) ;; *) tar xf "$f" ;; esac
done
step "sources"
src() { find "$work/src" -maxdepth 1 -type d -name "$1" | head -1; }
for h in nlohmann spdlog fmt CLI; do cp -r "/usr/include/$h" "$prefix/include/"; done

common=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_INSTALL_PREFIX=$prefix" "-DCMAKE_FIND_ROOT_PATH=$prefix"
  "-DCMAKE_PREFIX_PATH=$prefix" -DBUILD_SHARED_LIBS=OFF)
cmake_build() {  # NAME SOURCE ARGS...
  local name=$1 dir=$2
  shift 2
  mkdir -p "$work/build/$name"
  (cd "$work/build/$name" && emcmake cmake "$dir" "${common[@]}" "$@" && make -j"$jobs" && make install) \
    >>"$log" 2>&1 || fail "$name"
  step "$name"
}

# zlib's CMake build insists on a shared library, which emscripten has not: its configure.
cp -r "$(src 'zlib-*')" "$work/build/zlib"
(cd "$work/build/zlib" && emconfigure ./configure --static "--prefix=$prefix" &&
  emmake make -j"$jobs" libz.a && cp libz.a "$prefix/lib/" && cp zlib.h zconf.h "$prefix/include/") \
  >>"$log" 2>&1 || fail zlib
step zlib
zlib=("-DZLIB_LIBRARY=$prefix/lib/libz.a" "-DZLIB_INCLUDE_DIR=$prefix/include")
cmake_build png "$(src 'libpng-*')" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF "${zlib[@]}"
png=("-DPNG_LIBRARY=$prefix/lib/libpng16.a" "-DPNG_PNG_INCLUDE_DIR=$prefix/include")
cmake_build sdl2 "$(src 'SDL2-2*')" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
sdl=("-DSDL2_DIR=$prefix/lib/cmake/SDL2")
cmake_build freetype "$(src 'freetype-*')" -DFT_REQUIRE_ZLIB=ON -DFT_REQUIRE_PNG=ON \
  -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_HARFBUZZ=ON "${zlib[@]}" "${png[@]}"
freetype=("-DFREETYPE_LIBRARY=$prefix/lib/libfreetype.a" "-DFREETYPE_INCLUDE_DIRS=$prefix/include/freetype2")
cmake_build harfbuzz "$(src 'harfbuzz-*')" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF \
  -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF "${freetype[@]}"
cmake_build sdl2_ttf "$(src 'SDL2_ttf-*')" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
  -DSDL2TTF_HARFBUZZ=ON "${sdl[@]}" "${freetype[@]}" "-Dharfbuzz_LIBRARY=$prefix/lib/libharfbuzz.a" \
  "-Dharfbuzz_INCLUDE_PATH=$prefix/include/harfbuzz"
cmake_build sdl2_image "$(src 'SDL2_image-*')" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_PNG=ON \
  -DSDL2IMAGE_SVG=OFF "${sdl[@]}" "${png[@]}" "${zlib[@]}"
cmake_build sdl2_mixer "$(src 'SDL2_mixer-*')" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_CMD=OFF "${sdl[@]}"
cmake_build box2d "$(src 'box2d-*')" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
  -DBOX2D_BUILD_DOCS=OFF

# OpenSSL: libcrypto alone (AES-256-CBC and the digests), no assembly, threads or sockets.
# CROSS_COMPILE= keeps Configure from prefixing the compiler name a second time.
openssl=$(src 'openssl-*')
mkdir -p "$work/build/openssl"
(cd "$work/build/openssl" &&
  emconfigure "$openssl/Configure" linux-generic32 no-asm no-threads no-shared no-sock no-dso \
    no-engine no-afalgeng no-ui-console no-tests "--prefix=$prefix" --openssldir=/ssl &&
  make -j"$jobs" CROSS_COMPILE= build_generated && make -j"$jobs" CROSS_COMPILE= libcrypto.a &&
  mkdir -p "$prefix/include/openssl" &&
  cp "$openssl"/include/openssl/*.h include/openssl/*.h "$prefix/include/openssl/" &&
  cp libcrypto.a "$prefix/lib/") >>"$log" 2>&1 || fail openssl
step openssl

touch "$prefix/.complete"
# Prefixes of other versions are of no further use.
find "$cache" -mindepth 1 -maxdepth 1 ! -name "$key" -exec rm -rf {} +
echo "$prefix"
