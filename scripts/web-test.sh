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

# The expected screens: a native taxplan-replay, built on its own.
cmake -S . -B build-web-replay -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAXPLAN_WERROR=ON \
  -DTAXPLAN_TESTS=OFF >/dev/null
cmake --build build-web-replay -j"$(nproc)" --target taxplan-replay

(cd web/tests && npm ci --no-audit --no-fund --loglevel=error)

cmake --preset web -DTAXPLAN_WEB_REPLAY="$PWD/build-web-replay/taxplan-replay" >/dev/null
cmake --build --preset web -j"$(nproc)"
ctest --preset web -j"$(nproc)"
