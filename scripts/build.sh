#!/usr/bin/env bash
# Installs what is missing, configures once and builds the game and its tests.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ARENA_BUILD_DIR:-$here/build}"
"$here/scripts/install-deps.sh"
# ARENA_WERROR=ON (CI sets it) makes a warning in our code fail the build.
werror=()
if [ -n "${ARENA_WERROR:-}" ]; then werror=(-DARENA_WERROR="$ARENA_WERROR"); fi
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${werror[@]}" >/dev/null
elif [ ${#werror[@]} -gt 0 ]; then
  cmake -S "$here" -B "$build" "${werror[@]}" >/dev/null
fi
cmake --build "$build" -j"$(nproc)" "$@"
