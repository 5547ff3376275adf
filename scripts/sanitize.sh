#!/usr/bin/env bash
# Runs the test suite once more under AddressSanitizer and
# UndefinedBehaviorSanitizer (the "asan" preset, in build-asan/), where any
# report fails its test. It leaves out the tmux tests, the include and the
# install checks, which exercise the build rather than the code, and builds
# only the programs the other tests run. CI runs it after ./test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh g++ cmake make libncurses-dev libgtest-dev libgmock-dev libcli11-dev \
  nlohmann-json3-dev
cmake --preset asan >/dev/null
cmake --build --preset asan -j"$(nproc)"
ctest --preset asan -j"$(nproc)"
