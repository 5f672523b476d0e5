#!/usr/bin/env bash
# Builds everything (program, tests, benchmarks) with Clang in RelWithDebInfo, the project's
# defaults, from a clean folder, with warnings as errors: a second compiler's warnings.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
dir=build-clang
rm -rf "$dir"
CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTABULOX_WERROR=ON >/dev/null
cmake --build "$dir" -j "${jobs:-$(nproc)}"
[ -x "$dir/app/tabulox" ] || { echo "build: no program in $dir" >&2; exit 1; }
echo "build: Clang RelWithDebInfo built with warnings as errors"
