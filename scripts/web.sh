#!/usr/bin/env bash
# Builds the web page (the "web" preset: both editions compiled to
# WebAssembly with Debian's emscripten, in build-web/site) and serves it on
# 127.0.0.1 for a look in a browser.
# Usage: scripts/web.sh [PORT]   (default 8092)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh cmake make emscripten fonts-dejavu-core python3
cmake --preset web >/dev/null
cmake --build --preset web -j"$(nproc)"
port=${1:-8092}
echo "Serving the page at http://127.0.0.1:${port}/ (add ?edition=1991 for the 1991 edition); Ctrl-C stops."
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/site
