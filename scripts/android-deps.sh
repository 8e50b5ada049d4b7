#!/usr/bin/env bash
# Builds the phone build's libraries for each Android ABI with the NDK, from Debian's own
# source packages (as scripts/web-deps.sh does for the browser): SDL2 (shared: SDL's Java
# side loads libSDL2.so by name), SDL2_image, SDL2_ttf with FreeType, SDL2_mixer, Box2D,
# mbedTLS and libcurl (static). Also copies SDL's Java sources, the headers-only libraries
# and the font into android/deps/. A library already built is skipped.
#
#   ANDROID_NDK_HOME=/path/to/ndk scripts/android-deps.sh [ABI...]
#   (default ABIs: arm64-v8a armeabi-v7a x86_64)
#
# UNVERIFIED: written for the Android NDK (r27 or later), which this repository's machine
# lacks; it has never been run. docs/android.md says what is and is not proven.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$here/android/deps"
src="$out/src"
jobs="${ANDROID_DEPS_JOBS:-$(nproc)}"
api="${ANDROID_API:-26}"
abis=("$@")
[ ${#abis[@]} -gt 0 ] || abis=(arm64-v8a armeabi-v7a x86_64)
ndk="${ANDROID_NDK_HOME:-${ANDROID_NDK_ROOT:-}}"
toolchain="$ndk/build/cmake/android.toolchain.cmake"
if [ ! -f "$toolchain" ]; then
  echo "android-deps: set ANDROID_NDK_HOME to an NDK (r27 or later); no $toolchain" >&2
  exit 2
fi

mkdir -p "$src"
# Unpacks a Debian source package once (deb-src must be enabled); prints its folder.
fetch() {
  local name="$1" dir
  dir="$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "$name-*" -print -quit 2>/dev/null || true)"
  if [ -z "$dir" ]; then
    (cd "$src" && apt-get source -qq "$name" >/dev/null)
    dir="$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "$name-*" -print -quit)"
  fi
  echo "$dir"
}

cmake_ndk() {
  local abi="$1" name="$2" dir="$3"
  shift 3
  local prefix="$out/$abi" work="$out/build/$abi/$name"
  [ -f "$prefix/.built-$name" ] && return 0
  echo "android-deps: $name for $abi" >&2
  rm -rf "$work"
  cmake -S "$dir" -B "$work" -G "Unix Makefiles" -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DANDROID_ABI="$abi" -DANDROID_PLATFORM="android-$api" \
    -DANDROID_SUPPORT_FLEXIBLE_PAGE_SIZES=ON -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$work.configure.log" 2>&1 || {
    tail -40 "$work.configure.log" >&2
    return 1
  }
  cmake --build "$work" -j"$jobs" --target install >"$work.build.log" 2>&1 || {
    tail -40 "$work.build.log" >&2
    return 1
  }
  touch "$prefix/.built-$name"
}

for abi in "${abis[@]}"; do
  mkdir -p "$out/$abi/include"
  for h in nlohmann spdlog fmt tweeny; do
    [ -d "$out/$abi/include/$h" ] || cp -r "/usr/include/$h" "$out/$abi/include/"
  done
  cmake_ndk "$abi" freetype "$(fetch freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  cmake_ndk "$abi" libsdl2 "$(fetch libsdl2)" -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF
  cmake_ndk "$abi" libsdl2-image "$(fetch libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON
  cmake_ndk "$abi" libsdl2-ttf "$(fetch libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
  cmake_ndk "$abi" libsdl2-mixer "$(fetch libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVE=ON
  cmake_ndk "$abi" box2d "$(fetch box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF \
    -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
  # TLS for the menu's https fetch; curl's URL parser also checks the privacy address.
  cmake_ndk "$abi" mbedtls "$(fetch mbedtls)" -DENABLE_TESTING=OFF -DENABLE_PROGRAMS=OFF
  cmake_ndk "$abi" curl "$(fetch curl)" -DCURL_USE_MBEDTLS=ON -DCURL_USE_OPENSSL=OFF \
    -DCURL_USE_LIBPSL=OFF -DCURL_USE_LIBSSH2=OFF -DUSE_NGHTTP2=OFF -DCURL_ZLIB=OFF \
    -DBUILD_CURL_EXE=OFF -DBUILD_TESTING=OFF -DCURL_CA_BUNDLE=none -DCURL_CA_PATH=/system/etc/security/cacerts
done

# SDL's Java side (org.libsdl.app), from the same SDL release as the native library.
mkdir -p "$out/sdl-java"
cp -r "$(fetch libsdl2)/android-project/app/src/main/java/." "$out/sdl-java/"
# The one font the phone draws with (Latin and Chinese), shipped in the assets.
mkdir -p "$out/assets/Fonts"
cp /usr/share/fonts/truetype/wqy/wqy-microhei.ttc "$out/assets/Fonts/arena-font.ttc"
echo "android-deps: ready in $out" >&2
