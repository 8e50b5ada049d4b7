#!/usr/bin/env bash
# Builds the fuzzers with clang (coverage + sanitizers) and runs each for a while
# on its seed corpus. Usage: scripts/fuzz.sh [seconds per target, default 60]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
build="$here/build-fuzz"
"$here/scripts/install-deps.sh"
# The fuzzers alone need clang and its sanitizer runtimes.
for p in clang libclang-rt-14-dev; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$p" >&2
  fi
done
if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S "$here" -B "$build" -DARENA_BUILD_FUZZ=ON \
    -DARENA_BUILD_TESTS=OFF -DARENA_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target QuestRecordFuzz SettingsFileFuzz ScenarioLineFuzz HostTextFuzz
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
for pair in QuestRecordFuzz:quest SettingsFileFuzz:settings ScenarioLineFuzz:scenario HostTextFuzz:hosttext; do
  target="${pair%%:*}" corpus="$here/fuzz/corpus/${pair##*:}"
  work="$build/corpus-${pair##*:}"
  mkdir -p "$work"
  echo "== $target for ${seconds}s"
  "$build/$target" -max_total_time="$seconds" -max_len=4096 "$work" "$corpus"
done
