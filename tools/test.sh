#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless: the unit and window tests, the
# same tests again under the address, leak and undefined-behaviour sanitizers, then the checks in
# tools/ci.d (other compilers, printing, the program on a display, packaging), each in its
# own script. A failing step does not stop the others; the run fails at the end, and its closing
# line counts the tests of every ctest run, the ci.d scripts' included.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
jobs=$(nproc)
export jobs
bash tools/install-deps.sh

source tools/ctest-summary.sh
ctest_summary_start
trap 'rm -f "$TABULOX_CTEST_SUMMARY"' EXIT
failed_steps=()
step() {  # step NAME COMMAND...: a failure is noted, and the run goes on
  local name=$1
  shift
  echo "== $name"
  "$@" || failed_steps+=("$name")
}

echo "== build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTABULOX_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
step tests run_ctest build -LE 'manual'

echo "== build with the sanitizers"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTABULOX_SANITIZE=ON -DTABULOX_BUILD_BENCH=OFF \
  -DTABULOX_WERROR=ON >/dev/null
cmake --build build-asan -j "$jobs"
# Leak detection is on there (tests/lsan.supp holds the libraries' own leaks).
step "tests under the sanitizers" run_ctest build-asan -LE 'manual|nosan'

for script in tools/ci.d/*.sh; do
  [ -e "$script" ] || continue
  step "$(basename "$script" .sh)" bash "$script"
done

step clang-format bash -c "git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror"

status=0
if [ "${#failed_steps[@]}" -gt 0 ]; then
  printf 'tabulox: failed: %s\n' "$(IFS=,; echo "${failed_steps[*]}" | sed 's/,/, /g')"
  status=1
fi
# One closing line for the whole run.
ctest_closing_line || status=1
exit "$status"
