#!/usr/bin/env bash
# Builds taxplan and starts the 1992 edition (or the 1991 one: ./run.sh 1991).
# It builds in build/ with the settings ./test.sh uses (the "default" preset),
# so going from one to the other rebuilds nothing; a first build here leaves
# the tests out, which need packages of their own.
set -euo pipefail
cd "$(dirname "$0")"
edition="${1:-1992}"
case "$edition" in
  1992) program=taxplan92 ;;
  1991) program=taxplan91 ;;
  *) echo "usage: ./run.sh [1992|1991]" >&2; exit 2 ;;
esac
scripts/ensure-packages.sh g++ cmake make libncurses-dev
if [ -f build/CMakeCache.txt ]; then
  cmake --preset default >/dev/null
else
  cmake --preset default -DTAXPLAN_TESTS=OFF >/dev/null
fi
cmake --build --preset default -j"$(nproc)" --target "$program"
exec "build/$program"
