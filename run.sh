#!/usr/bin/env bash
# Builds taxplan and starts the 1992 edition (or the 1991 one: ./run.sh 1991).
set -euo pipefail
cd "$(dirname "$0")"
edition="${1:-1992}"
case "$edition" in
  1992) program=taxplan92 ;;
  1991) program=taxplan91 ;;
  *) echo "usage: ./run.sh [1992|1991]" >&2; exit 2 ;;
esac
scripts/ensure-packages.sh g++ cmake make libncurses-dev
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAXPLAN_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target "$program"
exec "build/$program"
