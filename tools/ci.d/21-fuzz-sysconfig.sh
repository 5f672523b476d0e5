#!/usr/bin/env bash
# Fuzzes the system configuration file's parser for a bounded number of inputs, starting from the
# seed corpus. Findings are written to build-fuzz/sysconfig-findings/.
set -euo pipefail
cd "$(dirname "$0")/../.."
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DTABULOX_FUZZ=ON -DTABULOX_BUILD_BENCH=OFF -DTABULOX_WERROR=ON >/dev/null
cmake --build build-fuzz --target sysconfig_fuzz
work=build-fuzz/sysconfig-corpus
findings=build-fuzz/sysconfig-findings
mkdir -p "$work" "$findings"
# New inputs go to a scratch corpus, so the seeds in the source tree stay as they are.
build-fuzz/tests/fuzz/sysconfig_fuzz -runs=200000 -max_len=4096 -timeout=10 -rss_limit_mb=1024 \
  -artifact_prefix="$findings/" "$work" tests/fuzz/corpus/sysconfig
