#!/usr/bin/env bash
# Fuzzes the music's command-string layer for a bounded number of inputs, starting from the seed
# corpus. Findings are written to build-fuzz/mci-findings/.
set -euo pipefail
cd "$(dirname "$0")/../.."
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DTABULOX_FUZZ=ON -DTABULOX_BUILD_BENCH=OFF -DTABULOX_WERROR=ON >/dev/null
cmake --build build-fuzz --target mci_fuzz
# Absolute paths: the fuzzer works in a folder of its own, with tunes to find.
work=$PWD/build-fuzz/mci-corpus
findings=$PWD/build-fuzz/mci-findings
mkdir -p "$work" "$findings"
# New inputs go to a scratch corpus, so the seeds in the source tree stay as they are. A fixed
# seed makes a failing run repeatable.
build-fuzz/tests/fuzz/mci_fuzz -runs=200000 -seed=20 -max_len=512 -timeout=10 -rss_limit_mb=1024 \
  -artifact_prefix="$findings/" "$work" "$PWD/tests/fuzz/corpus/mci"
