#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless: the unit and window tests, the
# same tests again under the address and undefined-behaviour sanitizers, then the checks in
# tools/ci.d (fuzzing, printing, packaging), each in its own script.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=$(nproc)
bash tools/install-deps.sh

summary=$(mktemp)
trap 'rm -f "$summary"' EXIT
run_ctest() {  # run_ctest BUILD_DIR [ctest args...]
  local dir=$1; shift
  local log; log=$(mktemp)
  local rc=0
  (cd "$dir" && ctest --output-on-failure -j "$jobs" "$@") 2>&1 | tee "$log" || rc=1
  grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" >>"$summary" || true
  rm -f "$log"
  return $rc
}
export -f run_ctest
export TABULOX_CTEST_SUMMARY=$summary jobs

echo "== build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
echo "== tests"
run_ctest build -LE 'manual'

echo "== tests under the sanitizers"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTABULOX_SANITIZE=ON -DTABULOX_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
run_ctest build-asan -LE 'manual|nosan'

for step in tools/ci.d/*.sh; do
  [ -e "$step" ] || continue
  echo "== $(basename "$step" .sh)"
  bash "$step"
done

echo "== clang-format"
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

# One closing line for the whole run.
awk '{ for (i = 1; i <= NF; i++) if ($i == "failed" && $(i+1) == "out" ) { f += $(i-2); t += $(i+3) } }
     END { printf "tabulox: %d passed, %d failed\n", t - f, f; exit (f > 0) }' "$summary"
