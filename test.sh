#!/usr/bin/env bash
# Builds taxplan with warnings as errors and runs every test: unit and screen
# tests, the fuzz targets over their corpora, and the end-to-end tests in a
# real terminal under tmux. The benchmark programs are built too and each runs
# once for a moment, to show it still runs (no figures are kept or judged).
# Then the whole suite runs once more under AddressSanitizer and
# UndefinedBehaviorSanitizer (the "asan" preset), where any report fails its
# test; that run leaves out the tmux tests, the include and the install checks,
# which exercise the build rather than the code; it builds only the programs
# those tests run.
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure-packages.sh g++ cmake make libncurses-dev libgtest-dev libgmock-dev libbenchmark-dev \
  tmux mandoc libcli11-dev nlohmann-json3-dev
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAXPLAN_WERROR=ON -DTAXPLAN_TESTS=ON -DTAXPLAN_BENCH=ON >/dev/null
cmake --build build-test -j"$(nproc)"
ctest --test-dir build-test --output-on-failure -j"$(nproc)"

cmake --preset asan >/dev/null
cmake --build --preset asan -j"$(nproc)"
ctest --preset asan -j"$(nproc)"
