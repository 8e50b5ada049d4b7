#!/usr/bin/env bash
# Builds the game for the browser into build-web/: index.html (the page), index.js,
# index.wasm and index.data (the assets and the font). The libraries come from
# scripts/web-deps.sh (built once, then cached); a rebuild compiles only what changed.
# Serve the folder over http (scripts/web-test.sh does) and open index.html.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${ARENA_WEB_BUILD_DIR:-$here/build-web}"
"$here/scripts/web-deps.sh"
# emscripten's JS tools need Debian's acorn, which a node from elsewhere does not look for.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
if [ ! -w /usr/share/emscripten/cache ]; then export EM_CACHE="$out/deps/emcache"; fi
if [ ! -f "$out/game/CMakeCache.txt" ]; then
  emcmake cmake -S "$here" -B "$out/game" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_FIND_ROOT_PATH="$out/deps/prefix" -DCMAKE_RUNTIME_OUTPUT_DIRECTORY="$out" >/dev/null
fi
cmake --build "$out/game" -j"${WEB_JOBS:-$(nproc)}" "$@"
ls -l "$out"/index.{html,js,wasm,data} | awk '{print "web: " $5 " bytes  " $NF}' >&2
