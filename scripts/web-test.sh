#!/usr/bin/env bash
# Builds the browser build (scripts/web.sh) and plays it in headless Chromium: the page loads
# and draws the menu, a typed name survives a reload, Play starts a match, and the joystick
# and the attack button work with two fingers at once (web/test/arena.test.mjs); then as a
# phone at 390x844 and 844x390 (web/test/phone.test.mjs: the canvas's shape, the rotate
# prompt, a hidden page, two tabs, the 30 fps cap, the loading bar, and the figures). Installs
# what is missing first: Debian's chromium and nodejs, and playwright-core from npm (its
# own browser download is never used). Screenshots land in build-web/screenshots/.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${ARENA_WEB_BUILD_DIR:-$here/build-web}"

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
missing=()
command -v node >/dev/null || missing+=(nodejs npm)
if [ -z "${ARENA_CHROMIUM:-}" ] && ! command -v chromium >/dev/null &&
  ! command -v chromium-browser >/dev/null; then
  missing+=(chromium)
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "web-test: installing ${missing[*]}" >&2
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
    --no-install-recommends "${missing[@]}" >&2
fi

"$here/scripts/web.sh"

test_dir="$here/web/test"
if [ ! -d "$test_dir/node_modules/playwright-core" ]; then
  (cd "$test_dir" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --silent)
fi
node "$test_dir/arena.test.mjs" "$out" "$out/screenshots"
node "$test_dir/phone.test.mjs" "$out" "$out/screenshots"
