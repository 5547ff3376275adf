#!/usr/bin/env bash
# Checks taxplan as a user gets it. One part per run, so a part whose tool is
# missing skips (exit 77) without hiding the others:
#   install  cmake --install into a temporary prefix; the installed programs run
#   manuals  the manual pages format without a warning (groff, and mandoc if present)
#   package  cpack builds the Debian package with the right files and dependencies
# Usage: install_test.sh PART BUILD_DIR SOURCE_DIR WITH_CALC(0|1) STATIC_CXX_RUNTIME(0|1)
set -uo pipefail

part=$1
build=$2
source=$3
with_calc=$4
static_cxx_runtime=${5:-0}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

programs=(taxplan92 taxplan91 taxplan-replay)
pages=(taxplan92.1 taxplan91.1 taxplan-replay.1)
if [ "$with_calc" = 1 ]; then
  programs+=(taxplan-calc)
  pages+=(taxplan-calc.1)
fi

check_install() {
  local prefix=$work/prefix
  if ! cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
    cat "$work/install.log" >&2
    fail "cmake --install failed"
    return
  fi
  local program page
  for program in "${programs[@]}"; do
    [ -x "$prefix/bin/$program" ] || fail "bin/$program is not installed"
  done
  for page in "${pages[@]}"; do
    # -e follows a link, so an alias page must lead to a real page.
    [ -e "$prefix/share/man/man1/$page.gz" ] || [ -e "$prefix/share/man/man1/$page" ] ||
      fail "share/man/man1/$page is not installed"
  done
  for doc in README.md LICENSE; do
    [ -s "$prefix/share/doc/taxplan/$doc" ] || fail "share/doc/taxplan/$doc is not installed"
  done

  # The installed driver plays a script: MAIN beeps twice and ends the module.
  local out
  out=$(printf 'M <Enter>\n' | "$prefix/bin/taxplan-replay" --events - 2>&1)
  grep -q '^beep 200 1$' <<<"$out" || fail "installed taxplan-replay: no MAIN beep in: $out"
  grep -q 'TAXES SUBMENU' <<<"$out" || fail "installed taxplan-replay: no module screen"
  [ "$(tail -n 1 <<<"$out")" = "== end: exit" ] || fail "installed taxplan-replay did not end with MAIN"

  # The full-screen programs refuse to start without a terminal, with status 1.
  for program in taxplan92 taxplan91; do
    "$prefix/bin/$program" </dev/null >/dev/null 2>"$work/err"
    local status=$?
    [ "$status" -eq 1 ] || fail "installed $program without a terminal: status $status, not 1"
    grep -q 'terminal' "$work/err" || fail "installed $program without a terminal says: $(cat "$work/err")"
  done

  if [ "$with_calc" = 1 ]; then
    printf 'id,filing_status,exemptions,age_blind\nA,single,1,0\n' >"$work/one.csv"
    "$prefix/bin/taxplan-calc" "$work/one.csv" >"$work/calc.out" 2>&1 ||
      fail "installed taxplan-calc failed on one household: $(cat "$work/calc.out")"
    head -n 1 "$work/calc.out" | grep -q '^id,' || fail "installed taxplan-calc wrote no CSV header"
  fi
}

check_manuals() {
  local have_tool=0 page messages
  if command -v groff >/dev/null; then
    have_tool=1
    for page in "$source"/man/*.1; do
      messages=$(groff -ww -z -t -man -Tutf8 "$page" 2>&1)
      [ -z "$messages" ] || fail "groff warns on $(basename "$page"): $messages"
    done
  fi
  if command -v mandoc >/dev/null; then
    have_tool=1
    for page in "$source"/man/*.1; do
      messages=$(mandoc -T lint -W warning "$page" 2>&1)
      [ -z "$messages" ] || fail "mandoc warns on $(basename "$page"): $messages"
    done
  fi
  [ "$have_tool" = 1 ] || { echo "neither groff nor mandoc is installed" >&2; exit 77; }
  for page in "${pages[@]}"; do
    [ "$page" = taxplan91.1 ] && continue  # a link to taxplan92.1
    [ -f "$source/man/$page" ] || fail "man/$page is missing"
  done
}

check_package() {
  if ! command -v cpack >/dev/null || ! command -v dpkg-deb >/dev/null; then
    echo "cpack or dpkg-deb is not installed" >&2
    exit 77
  fi
  if ! (cd "$build" && cpack -G DEB -B "$work/package") >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    fail "cpack -G DEB failed"
    return
  fi
  local deb
  deb=$(ls "$work"/package/taxplan_*.deb 2>/dev/null | head -n 1)
  if [ -z "$deb" ]; then
    fail "cpack made no taxplan_*.deb"
    return
  fi
  echo "== $(basename "$deb")"
  dpkg-deb -f "$deb" Package Version Architecture Section Maintainer Depends
  dpkg-deb -c "$deb" | tee "$work/contents"

  [ "$(dpkg-deb -f "$deb" Package)" = taxplan ] || fail "the package is not named taxplan"
  local program page
  for program in "${programs[@]}"; do
    grep -q " \./usr/bin/$program\$" "$work/contents" || fail "the package has no /usr/bin/$program"
  done
  for page in "${pages[@]}"; do
    grep -q " \./usr/share/man/man1/$page\.gz\( -> .*\)\?\$" "$work/contents" ||
      fail "the package has no /usr/share/man/man1/$page.gz"
  done
  for doc in README.md LICENSE copyright; do
    grep -q " \./usr/share/doc/taxplan/$doc\$" "$work/contents" ||
      fail "the package has no /usr/share/doc/taxplan/$doc"
  done
  if grep -v ' \./usr/' "$work/contents" | grep -q ' \./[^ ]'; then
    fail "the package installs outside /usr"
  fi

  # The ncurses runtime and the C runtime, and the C++ runtime unless the
  # programs carry it inside; nothing else.
  local depends name
  depends=$(dpkg-deb -f "$deb" Depends)
  grep -q 'libncursesw6' <<<"$depends" || fail "Depends does not name libncursesw6: $depends"
  for name in $(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*)//; s/ //g; /^$/d'); do
    case "$name" in
      libc6 | libncursesw6 | libtinfo6) ;;
      libgcc-s1 | libstdc++6)
        if [ "$static_cxx_runtime" = 1 ]; then
          fail "unexpected dependency $name: the programs carry the C++ runtime"
        fi
        ;;
      *) fail "unexpected dependency $name" ;;
    esac
  done
}

case "$part" in
  install) check_install ;;
  manuals) check_manuals ;;
  package) check_package ;;
  *) echo "unknown part $part" >&2; exit 2 ;;
esac

[ "$failures" -eq 0 ] || exit 1
