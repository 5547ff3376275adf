#!/usr/bin/env bash
# Builds taxplan with warnings as errors and runs every test: unit and screen
# tests, the fuzz targets over their corpora, the include and install checks, and
# the end-to-end tests in a real terminal under tmux. The benchmark programs
# are built too and each runs once for a moment, to show it still runs (no
# figures are kept or judged).
# It builds in build/, the folder ./run.sh uses, with the same settings (the
# "default" preset), so going from one to the other rebuilds nothing. The run
# under the sanitizers is scripts/sanitize.sh; CI runs both (.ci/run).
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure-packages.sh g++ cmake make libncurses-dev libgtest-dev libgmock-dev libbenchmark-dev \
  tmux mandoc libcli11-dev nlohmann-json3-dev
cmake --preset default -DTAXPLAN_TESTS=ON -DTAXPLAN_BENCH=ON >/dev/null
cmake --build --preset default -j"$(nproc)"
ctest --preset default -j"$(nproc)"
