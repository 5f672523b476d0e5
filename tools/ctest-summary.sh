# Sourced by tools/test.sh: every ctest run of the whole test run, its own and those of the
# scripts in tools/ci.d, adds its count to one closing line.
#
#   ctest_summary_start          makes the file the counts go to and exports its name in
#                                TABULOX_CTEST_SUMMARY, with run_ctest, for the ci.d scripts
#   run_ctest BUILD_DIR [ARGS]   runs ctest in BUILD_DIR (--output-on-failure, $jobs at once) and
#                                adds its count; a run that tests nothing counts as one failure.
#                                Its status is ctest's.
#   ctest_closing_line           prints "tabulox: N passed, M failed"; fails when M > 0
#
# A ci.d script just calls run_ctest; when it runs on its own, without tools/test.sh,
# tools/desktop-session.sh sources this file for it, and the counts go nowhere.

ctest_summary_start() {
  TABULOX_CTEST_SUMMARY=$(mktemp)
  export TABULOX_CTEST_SUMMARY
  export -f run_ctest
}

run_ctest() {  # run_ctest BUILD_DIR [ctest args...]
  local dir=$1 log rc=0
  shift
  log=$(mktemp)
  (cd "$dir" && ctest --output-on-failure -j "${jobs:-$(nproc)}" "$@") 2>&1 | tee "$log" || rc=$?
  if ! grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" >>"${TABULOX_CTEST_SUMMARY:-/dev/null}"; then
    echo "run_ctest: no test ran in $dir ($*)" >&2
    echo "0% tests passed, 1 tests failed out of 1 (nothing ran in $dir)" >>"${TABULOX_CTEST_SUMMARY:-/dev/null}"
    [ "$rc" -ne 0 ] || rc=1
  fi
  rm -f "$log"
  return "$rc"
}

ctest_closing_line() {
  awk '{ for (i = 1; i <= NF; i++) if ($i == "failed" && $(i+1) == "out") { f += $(i-2); t += $(i+3) } }
       END { printf "tabulox: %d passed, %d failed\n", t - f, f; exit (f > 0) }' "$TABULOX_CTEST_SUMMARY"
}
