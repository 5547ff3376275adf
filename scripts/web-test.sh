#!/usr/bin/env bash
# The browser tests: builds the web page (the "web" preset) and types each
# key script of web/tests/scripts on it in Debian's Chromium, headless, in
# both editions; the page's screen and beeps must equal what a native
# taxplan-replay shows for the same keys. Installs what they need: emscripten,
# chromium, the page's font, node and npm from Debian, puppeteer-core from the
# npm lock file (it uses the system Chromium and downloads no browser).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh g++ cmake make libncurses-dev libcli11-dev nlohmann-json3-dev \
  emscripten chromium fonts-dejavu-core nodejs
# npm may come with a node that is not Debian's; Debian's package only where it does not.
command -v npm >/dev/null || scripts/ensure-packages.sh npm

# The expected screens and files: a native taxplan-replay and taxplan-calc
# from the build ./run.sh and ./test.sh share (build/), so after ./test.sh
# nothing is compiled again; a first build here leaves the tests out, as
# ./run.sh does.
if [ -f build/CMakeCache.txt ]; then
  cmake --preset default >/dev/null
else
  cmake --preset default -DTAXPLAN_TESTS=OFF >/dev/null
fi
cmake --build --preset default -j"$(nproc)" --target taxplan-replay taxplan-calc

(cd web/tests && npm ci --no-audit --no-fund --loglevel=error)

cmake --preset web -DTAXPLAN_WEB_REPLAY="$PWD/build/taxplan-replay" \
  -DTAXPLAN_WEB_CALC="$PWD/build/taxplan-calc" >/dev/null
cmake --build --preset web -j"$(nproc)"
ctest --preset web -j"$(nproc)"
