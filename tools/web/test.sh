#!/usr/bin/env bash
# The web build (build-web/, from tools/web/build.sh) played in headless Chromium: the title, the
# picture's scale and full screen, stage 1 with keys for 30 seconds, the pace, the pause and a hidden
# tab, F12, a setting kept over a reload and a closed tab, the golden replays' state hashes, desktop
# replays dropped on the page (a sound one and a damaged one), a kept replay downloaded after a
# reload, a game pad, and ?replay=URL. It prints the time to the title and the processor's time in play.
#   tools/web/test.sh [--shots DIR]     DIR gets screenshots of the page
set -euo pipefail
cd "$(dirname "$0")/../.."
cache="${KORVAXION_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/korvaxion-web}"
shots=""
[ "${1:-}" = --shots ] && shots="$(realpath -m "$2")"
if [ ! -f build-web/index.html ] || [ ! -x build-web-work/native/bin/sheets ]; then
  echo "test.sh: no web build; run tools/web/build.sh first" >&2
  exit 1
fi
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
if ! dpkg-query -W -f='${Status}' chromium 2>/dev/null | grep -q "install ok installed"; then
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends chromium >/dev/null
fi
# The browser driver, without a browser of its own (Debian's is used).
npm_dir="$cache/npm"
if [ ! -d "$npm_dir/node_modules/playwright-core" ]; then
  mkdir -p "$npm_dir"
  npm install --prefix "$npm_dir" --no-audit --no-fund --silent playwright-core@1 >/dev/null
fi

# The replays the browser gets, made and judged by the native simulator.
cmake --build build-web-work/native -j"$(nproc)" --target korvaxion-sim >/dev/null
sim=build-web-work/native/korvaxion-sim
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for f in tests/replays/*.rpl; do cp "$f" "$work/golden-$(basename "$f")"; done
"$sim" --start 1 --frames 3000 --keep-replay "$work/idle.kvr" >/dev/null
"$sim" --watch "$work/idle.kvr" >"$work/idle.score"
# For the screenshots, a boss: boss mode played by the automatic player.
[ -n "$shots" ] && "$sim" --start 0 --mode boss --extra 68,0 --bot --frames 30000 --keep-replay "$work/boss.kvr" >/dev/null
printf 'not a replay at all\n' >"$work/broken.kvr"
"$sim" --watch "$work/broken.kvr" 2>&1 >/dev/null | sed 's/.*cannot be used: //' >"$work/broken.why" || true

PLAYWRIGHT_DIR="$npm_dir/node_modules" node tools/web/test.mjs build-web "$work" $shots
