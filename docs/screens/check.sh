#!/usr/bin/env bash
# Checks that each picture's key script still ends on the screen it is meant
# to show: the text after "# shows: " in the script must be on that screen.
# Usage: check.sh TAXPLAN_REPLAY
set -uo pipefail
replay=$1
here=$(dirname "$0")
failures=0
for script in "$here"/*.keys; do
  shows=$(sed -n 's/^# shows: //p' "$script")
  if [ -z "$shows" ]; then
    echo "FAIL: $script has no '# shows:' line" >&2
    failures=$((failures + 1))
  elif ! "$replay" "$script" | grep -qF -- "$shows"; then
    echo "FAIL: $script does not end on a screen showing: $shows" >&2
    failures=$((failures + 1))
  fi
done
exit $((failures > 0))
