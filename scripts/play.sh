#!/usr/bin/env bash
# Builds whatever is missing, then plays. Extra arguments go to the game
# (e.g. --headless --script FILE).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ARENA_BUILD_DIR:-$here/build}"
"$here/scripts/build.sh" --target arena >&2
exec "$build/arena" "$@"
