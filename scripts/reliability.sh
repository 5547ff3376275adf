#!/usr/bin/env bash
# The long reliability run: the random-keystroke run of the whole module
# (both editions, every command) under AddressSanitizer and
# UndefinedBehaviorSanitizer with many more sequences than CI types, then each
# libFuzzer target for a while. Any sanitizer report, broken invariant or
# fuzzer finding stops the run with a non-zero status; a fuzzer's finding is
# left in build-fuzz/findings-<target>/.
#   scripts/reliability.sh [seconds per fuzzer, default 600] [key sequences, default 20000]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
sequences=${2:-20000}
jobs=$(nproc)

cmake --preset asan >/dev/null
cmake --build --preset asan -j"$jobs" --target taxplan_tests
TAXPLAN_RANDOM_KEYS_SEEDS=$sequences UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  build-asan/tests/taxplan_tests --gtest_filter='RandomKeysTest.*'

CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAXPLAN_FUZZ=ON \
  -DTAXPLAN_TESTS=OFF >/dev/null
for target in config number household; do
  cmake --build build-fuzz -j"$jobs" --target ${target}_fuzz
  # New inputs go to the build folder; the seeds in fuzz/corpus stay as they are.
  mkdir -p build-fuzz/corpus-$target build-fuzz/findings-$target
  build-fuzz/fuzz/${target}_fuzz -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=4096 -print_final_stats=1 -artifact_prefix=build-fuzz/findings-$target/ \
    build-fuzz/corpus-$target fuzz/corpus/$target
done
