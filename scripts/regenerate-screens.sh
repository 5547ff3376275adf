#!/usr/bin/env bash
# Draws the whole-screen pictures in tests/screens again from the screens the
# program shows now, after a change that is meant to alter them. Review what
# changed (git diff tests/screens) before committing: a picture drawn from a
# wrong screen holds the fault in place. CI never runs this.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh g++ cmake make libncurses-dev libgtest-dev libgmock-dev
cmake --preset default -DTAXPLAN_TESTS=ON >/dev/null
cmake --build --preset default -j"$(nproc)" --target taxplan_tests
TAXPLAN_REGENERATE_SCREENS=1 build/tests/taxplan_tests --gtest_filter='*ScreenPictures.*' \
  --gtest_brief=1 >/dev/null
changed=$(git status --short -- tests/screens)
if [ -n "$changed" ]; then
  echo "$changed"
  echo "Review every change (git diff tests/screens) before committing it."
else
  echo "No picture changed."
fi
