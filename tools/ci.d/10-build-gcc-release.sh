#!/usr/bin/env bash
# Builds everything (program, tests, benchmarks) as a distribution would: GCC, the Release build
# type, the project's defaults, from a clean folder, with warnings as errors (the known false
# positives of GCC 12 excepted in CMakeLists.txt).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
dir=build-gcc-release
rm -rf "$dir"
CC=gcc CXX=g++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTABULOX_WERROR=ON >/dev/null
cmake --build "$dir" -j "${jobs:-$(nproc)}"
[ -x "$dir/app/tabulox" ] || { echo "build: no program in $dir" >&2; exit 1; }
echo "build: GCC Release built with warnings as errors"
