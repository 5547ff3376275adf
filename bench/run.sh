#!/usr/bin/env bash
# Builds taxplan with its benchmarks (Release) and runs them all: the Google
# Benchmark programs (screen drawing, scripted sessions in keys per second,
# the engine, taxplan-calc on 100,000 households), then the terminal meter,
# which runs taxplan92, the floor menu and dialog side by side in a
# pseudo-terminal and prints one table.
# Arguments go to the meter, e.g. bench/run.sh --runs 9 --idle 10.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh g++ cmake make libncurses-dev libbenchmark-dev dialog libcli11-dev nlohmann-json3-dev
# No -Werror here: at -O3 GCC 12 warns falsely (-Wrestrict) inside std::string.
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTAXPLAN_TESTS=OFF -DTAXPLAN_BENCH=ON >/dev/null
cmake --build build-bench -j"$(nproc)" >/dev/null

for bench in taxplan_screen_bench taxplan_replay_bench taxplan_engine_bench taxplan_calc_bench; do
  [ -x "build-bench/bench/$bench" ] || continue  # taxplan-calc needs libcli11-dev and nlohmann-json3-dev
  echo "== $bench"
  "build-bench/bench/$bench" --benchmark_counters_tabular=true 2>/dev/null
  echo
done
echo "== taxplan-term-meter"
exec build-bench/bench/taxplan-term-meter "$@"
