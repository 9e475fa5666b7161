#!/usr/bin/env bash
# Serves the web build (build-web/, made by tools/web/build.sh) on this machine only:
#   tools/web/serve.sh [PORT]      then open http://localhost:PORT/ (default 8026)
set -euo pipefail
cd "$(dirname "$0")/../.."
port="${1:-8026}"
if [ ! -f build-web/index.html ]; then
  echo "serve.sh: no build-web/index.html; run tools/web/build.sh first" >&2
  exit 1
fi
echo "KORVAXION in a browser: http://localhost:$port/ (Ctrl+C stops)"
exec python3 -m http.server --bind 127.0.0.1 --directory build-web "$port"
