#!/usr/bin/env bash
# Draws the README's pictures of the module's screens again: builds
# taxplan-replay, runs each docs/screens/*.keys script through it and draws
# the screen it ends on as docs/screens/*.png (Debian's python3-pil and
# fonts-dejavu-core; nothing is fetched but those packages).
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/ensure-packages.sh g++ cmake make libncurses-dev python3-pil fonts-dejavu-core
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAXPLAN_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target taxplan-replay
# Debian's own Python, the one python3-pil installs into.
exec /usr/bin/python3 docs/screens/render.py build/taxplan-replay "$@"
