#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing the game need
# (clang and its sanitizer runtimes for the sanitizer run and the fuzzers).
# Only missing packages are installed, so running it again is cheap.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev nlohmann-json3-dev libtweeny-dev libcurl4-openssl-dev
  libspdlog-dev libcli11-dev libfontconfig-dev fonts-wqy-microhei
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool imagemagick
  clang libclang-rt-14-dev python3
)

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
# A JDK (javac, jni.h, libjvm) for the Android host's JNI code and its tests in
# a real JVM; Debian 12's default JDK is 17, so either name will do.
if ! installed default-jdk-headless && ! installed openjdk-17-jdk-headless; then
  missing+=(default-jdk-headless)
fi

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi

echo "install-deps: installing ${missing[*]}" >&2
$sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
