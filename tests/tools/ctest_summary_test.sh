#!/usr/bin/env bash
# tools/test.sh's closing line counts every ctest run: its own, and those of a ci.d script, which
# runs in a strict bash of its own; a run in which no test ran counts as a failure.
#
#   tests/tools/ctest_summary_test.sh SOURCE_DIR
set -euo pipefail
root=$1
fail() {
  echo "ctest_summary_test: $*" >&2
  exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"; rm -f "${TABULOX_CTEST_SUMMARY:-}"' EXIT
mkdir "$work/build"
cat >"$work/build/CTestTestfile.cmake" <<'TESTS'
add_test(passes /bin/true)
add_test(also_passes /bin/true)
add_test(fails /bin/false)
TESTS
cat >"$work/step.sh" <<'STEP'
set -euo pipefail
run_ctest "$1" >/dev/null && echo "a failing run looked like a success"
run_ctest "$1" -R 'no test has this name' >/dev/null 2>&1 && echo "an empty run looked like a success"
true
STEP

unset TABULOX_CTEST_SUMMARY
source "$root/tools/ctest-summary.sh"
ctest_summary_start
jobs=2
export jobs

run_ctest "$work/build" -R '^passes$' >/dev/null || fail "a passing run failed"
said=$(env -u BASH_ENV bash "$work/step.sh" "$work/build" 2>&1) || fail "the ci.d script broke off: $said"
[ -z "$said" ] || fail "$said"
if line=$(ctest_closing_line); then fail "the closing line passed despite failures: $line"; fi
# 1 of 1, then 2 of 3, then none: 3 passed, and 2 failed (the empty run counts as one).
[ "$line" = "tabulox: 3 passed, 2 failed" ] || fail "closing line: $line"
echo "ctest_summary_test: $line"
