#!/usr/bin/env bash
# Builds the browser build's libraries (SDL2, SDL2_image, SDL2_ttf with FreeType, SDL2_mixer,
# Box2D) as static WebAssembly libraries from Debian's own source packages, with Debian's
# emscripten. Everything lands in build-web/deps/; a library already built is skipped, so a
# second run takes seconds. Nothing is downloaded from anywhere but Debian's archive.
#
#   scripts/web-deps.sh            # installs what is missing, builds what is not built yet
#   WEB_DEPS_CLEAN=1 scripts/web-deps.sh   # rebuilds every library
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${ARENA_WEB_BUILD_DIR:-$here/build-web}/deps"
prefix="$out/prefix"
src="$out/src"
work="$out/build"
jobs="${WEB_DEPS_JOBS:-$(nproc)}"

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
apt_get() { $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@"; }

# The toolchain, the source unpacker and headers-only libraries the game uses as they are.
# gzip and brotli write the compressed copies a server sends.
packages=(emscripten dpkg-dev cmake nlohmann-json3-dev libtweeny-dev libspdlog-dev libfmt-dev
  fonts-wqy-microhei gzip brotli)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "web-deps: installing ${missing[*]}" >&2
  apt_get update -qq
  apt_get install -y -qq --no-install-recommends "${missing[@]}" >&2
fi
# fontTools cuts the page's font down (scripts/web-font.py); without it the page carries the
# whole font, so a package archive that lacks it is no reason to stop.
if ! dpkg-query -W -f='${Status}' python3-fonttools 2>/dev/null | grep -q "install ok installed"; then
  { apt_get install -y -qq --no-install-recommends python3-fonttools >&2 ||
    { apt_get update -qq && apt_get install -y -qq --no-install-recommends python3-fonttools >&2; }; } ||
    echo "web-deps: no python3-fonttools; the page will carry the whole font" >&2
fi

# Header-only libraries (and spdlog, used as headers only) go in as Debian ships them: the
# browser build must not see the rest of this machine's /usr/include.
mkdir -p "$prefix/include"
for h in nlohmann spdlog fmt tweeny; do
  [ -d "$prefix/include/$h" ] || cp -r "/usr/include/$h" "$prefix/include/"
done

# Source packages, by Debian's source names; each builds into prefix/ once.
libs=(freetype libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer box2d)
# The mark of a library built; a library whose recipe below changed gets a new mark, so a
# build folder made with the old recipe builds it again (the mixer learnt Ogg Vorbis).
stamp() {
  case "$1" in
    libsdl2-mixer) echo "$prefix/.built-$1-ogg" ;;
    *) echo "$prefix/.built-$1" ;;
  esac
}

need_sources=0
for lib in "${libs[@]}"; do
  [ -f "$(stamp "$lib")" ] && [ -z "${WEB_DEPS_CLEAN:-}" ] || need_sources=1
done
if [ "$need_sources" = 0 ]; then
  exit 0
fi

# apt-get source needs deb-src lines: add them for the archive this machine already uses.
if ! grep -rqs "deb-src" /etc/apt/sources.list /etc/apt/sources.list.d/; then
  echo "web-deps: enabling Debian's source packages (deb-src)" >&2
  list=/etc/apt/sources.list.d/debian.sources
  if [ -f "$list" ]; then
    sed 's/^Types: deb$/Types: deb-src/' "$list" | $sudo tee /etc/apt/sources.list.d/arena-deb-src.sources >/dev/null
  else
    grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      $sudo tee /etc/apt/sources.list.d/arena-deb-src.list >/dev/null
  fi
  apt_get update -qq
fi

mkdir -p "$src" "$work" "$prefix"
# emscripten's JS tools need Debian's acorn, which a node from elsewhere does not look for.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
# Emscripten's own cache is read-only for a normal user; one of ours takes what it must build.
if [ ! -w /usr/share/emscripten/cache ]; then export EM_CACHE="$out/emcache"; fi

# Unpacks the source package once; prints its folder.
fetch() {
  local name="$1" dir
  dir="$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "$name-*" -print -quit 2>/dev/null || true)"
  if [ -z "$dir" ]; then
    (cd "$src" && apt-get source -qq "$name" >/dev/null 2>&1 || apt-get source "$name" >&2)
    dir="$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "$name-*" -print -quit)"
  fi
  echo "$dir"
}

# Everything built for the browser: size-optimised and without threads (the page has none).
# The optimisation sits in the release flags so the configure checks link unoptimised: each
# check is a whole emscripten link, and optimising it costs seconds.
cmake_wasm() {
  local name="$1" dir="$2"
  shift 2
  rm -rf "${work:?}/$name"
  emcmake cmake -S "$dir" -B "$work/$name" -G "Unix Makefiles" -Wno-dev \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_C_FLAGS_RELEASE="-Os -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-Os -DNDEBUG" "$@" >"$work/$name.configure.log" 2>&1 ||
    {
      tail -40 "$work/$name.configure.log" >&2
      return 1
    }
  emmake make -C "$work/$name" -j"$jobs" install >"$work/$name.build.log" 2>&1 ||
    {
      tail -40 "$work/$name.build.log" >&2
      return 1
    }
}

build() {
  local lib="$1" dir
  if [ -f "$(stamp "$lib")" ] && [ -z "${WEB_DEPS_CLEAN:-}" ]; then return 0; fi
  dir="$(fetch "$lib")"
  local start=$SECONDS
  echo "web-deps: building $lib from $(basename "$dir")" >&2
  case "$lib" in
    freetype)
      cmake_wasm "$lib" "$dir" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
      ;;
    libsdl2)
      cmake_wasm "$lib" "$dir" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
      ;;
    libsdl2-image)
      # stb decodes PNG and JPEG, nanosvg draws the SVG art: no outside image libraries.
      cmake_wasm "$lib" "$dir" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
        -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
        -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
        -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_PNG=ON \
        -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
        -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
        -DSDL2IMAGE_XV=OFF
      ;;
    libsdl2-ttf)
      cmake_wasm "$lib" "$dir" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
      ;;
    libsdl2-mixer)
      # The sounds are WAV and the music Ogg Vorbis, which SDL_mixer decodes with the stb_vorbis
      # it carries: no codec libraries.
      cmake_wasm "$lib" "$dir" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
        -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
        -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_MP3=OFF \
        -DSDL2MIXER_WAVE=ON
      ;;
    box2d)
      cmake_wasm "$lib" "$dir" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
        -DBOX2D_BUILD_DOCS=OFF -DBOX2D_BUILD_SHARED=OFF
      ;;
  esac
  touch "$(stamp "$lib")"
  echo "web-deps: $lib done in $((SECONDS - start)) s" >&2
}

for lib in "${libs[@]}"; do build "$lib"; done
echo "web-deps: libraries ready in $prefix" >&2
