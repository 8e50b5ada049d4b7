#!/usr/bin/env bash
# Builds the game, its tests and the fuzzers with clang, AddressSanitizer and UBSan
# (into build-san/, apart from the normal build), runs every test under them, then
# each fuzzer for a short while on its corpus.
#   scripts/sanitize.sh [fuzz seconds per target, default 20]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-20}"
build="${ARENA_SAN_BUILD_DIR:-$here/build-san}"
"$here/scripts/install-deps.sh"
# ARENA_WERROR=ON (CI sets it) makes a warning in our code fail the build.
werror=()
if [ -n "${ARENA_WERROR:-}" ]; then werror=(-DARENA_WERROR="$ARENA_WERROR"); fi
if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S "$here" -B "$build" -DARENA_BUILD_FUZZ=ON -DARENA_BUILD_BENCH=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo "${werror[@]}" >/dev/null
elif [ ${#werror[@]} -gt 0 ]; then
  cmake -S "$here" -B "$build" "${werror[@]}" >/dev/null
fi
cmake --build "$build" -j"$(nproc)"
# Any report fails the test that caused it; leaks are checked at each exit.
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$here/.ci/lsan.supp"
# Fewer kill rounds: a sanitized start is several times slower.
export ARENA_KILL_ROUNDS="${ARENA_KILL_ROUNDS:-60}"
(cd "$build" && ctest --output-on-failure -j"$(nproc)" --timeout 900)
ARENA_FUZZ_BUILD_DIR="$build" "$here/scripts/fuzz.sh" "$seconds"
