#!/usr/bin/env bash
# Builds whatever is missing, then runs every test suite (CTest).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ARENA_BUILD_DIR:-$here/build}"
"$here/scripts/build.sh"
cd "$build"
ctest --output-on-failure -j"$(nproc)" "$@"
