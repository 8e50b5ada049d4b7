#!/usr/bin/env bash
# Builds the game for the browser into build-web/: index.html (the page), index.js,
# index.wasm and index.data (the assets and the font), the manifest and icons, and the music
# (fetched after the first frame), with a gzip and a brotli copy beside each file that
# compresses. The libraries come from scripts/web-deps.sh (built once, then cached); a
# rebuild compiles only what changed. Serve the folder over http with its compressed copies
# (`node web/serve.mjs build-web 8080`, as scripts/web-test.sh does) and open index.html.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${ARENA_WEB_BUILD_DIR:-$here/build-web}"
"$here/scripts/web-deps.sh"
# emscripten's JS tools need Debian's acorn, which a node from elsewhere does not look for.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
if [ ! -w /usr/share/emscripten/cache ]; then export EM_CACHE="$out/deps/emcache"; fi
# ARENA_WERROR=ON (CI sets it) makes a warning in our code fail the build.
werror=()
if [ -n "${ARENA_WERROR:-}" ]; then werror=(-DARENA_WERROR="$ARENA_WERROR"); fi
if [ ! -f "$out/game/CMakeCache.txt" ]; then
  emcmake cmake -S "$here" -B "$out/game" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_FIND_ROOT_PATH="$out/deps/prefix" -DCMAKE_RUNTIME_OUTPUT_DIRECTORY="$out" \
    "${werror[@]}" >/dev/null
elif [ ${#werror[@]} -gt 0 ]; then
  emcmake cmake -S "$here" -B "$out/game" "${werror[@]}" >/dev/null
fi
cmake --build "$out/game" -j"${WEB_JOBS:-$(nproc)}" "$@"

# What a server sends a browser that takes gzip or brotli; only files that changed are
# compressed again (each copy is newer than its file).
compressible=("$out"/index.{html,js,wasm,data,font} "$out"/manifest.webmanifest "$out"/icons/icon.svg)
# Side by side: brotli at its best takes seconds for each big file.
pids=()
for f in "${compressible[@]}"; do
  [ -f "$f" ] || continue
  (
    [ "$f.gz" -nt "$f" ] || gzip -9 -n -k -f "$f"
    [ "$f.br" -nt "$f" ] || brotli -q 11 -k -f "$f"
    touch "$f.gz" "$f.br"
  ) &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid"; done
total=0
for f in "$out"/index.{html,js,wasm,data}; do
  plain=$(stat -c %s "$f") br=$(stat -c %s "$f.br")
  total=$((total + br))
  echo "web: $plain bytes, $br brotli  $f" >&2
done
echo "web: the first frame downloads $total bytes with brotli (music and the whole font come later)" >&2
