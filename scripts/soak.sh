#!/usr/bin/env bash
# An hour of autoplayed match, headless, in the normal build and then under
# AddressSanitizer and UBSan: object counts and resident memory are sampled every five
# minutes of game time and any growth fails the run (scripts/soak.py has the rules).
#   scripts/soak.sh [minutes of game time, default 60] [normal|sanitize|both, default both]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
minutes="${1:-60}"
which="${2:-both}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
rc=0
if [ "$which" != sanitize ]; then
  "$here/scripts/build.sh" --target arena >&2
  echo "== normal build"
  python3 "$here/scripts/soak.py" "${ARENA_BUILD_DIR:-$here/build}/arena" "$minutes" 8 || rc=1
fi
if [ "$which" != normal ]; then
  san="${ARENA_SAN_BUILD_DIR:-$here/build-san}"
  if [ ! -f "$san/CMakeCache.txt" ]; then
    "$here/scripts/install-deps.sh"
    CC=clang CXX=clang++ cmake -S "$here" -B "$san" -DARENA_BUILD_FUZZ=ON -DARENA_BUILD_BENCH=OFF \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  cmake --build "$san" -j"$(nproc)" --target arena >&2
  echo "== AddressSanitizer + UBSan build"
  # A small quarantine, so freed memory held for use-after-free checks is not taken for growth.
  ASAN_OPTIONS="quarantine_size_mb=16:detect_leaks=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    LSAN_OPTIONS="suppressions=$here/.ci/lsan.supp" \
    python3 "$here/scripts/soak.py" "$san/arena" "$minutes" 24 || rc=1
fi
exit $rc
