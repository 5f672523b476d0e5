#!/usr/bin/env bash
# Fuzzes the parsers that read what a user or an administrator may have damaged, each for a bounded
# number of inputs, starting from its seed corpus in tests/fuzz/corpus/. Findings are written to
# build-fuzz/NAME-findings/. The program has no such parser at present, so the table is empty.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"

# NAME TARGET SEED MAX_LEN: the corpus is tests/fuzz/corpus/NAME. A fixed seed makes a failing
# run repeatable.
fuzzers=(
)
if [ ${#fuzzers[@]} -eq 0 ]; then
  echo "fuzz: no fuzzers"
  exit 0
fi

targets=()
for fuzzer in "${fuzzers[@]}"; do
  read -r _ target _ _ <<<"$fuzzer"
  targets+=("$target")
done
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DTABULOX_FUZZ=ON -DTABULOX_BUILD_BENCH=OFF -DTABULOX_WERROR=ON >/dev/null
cmake --build build-fuzz -j "${jobs:-$(nproc)}" --target "${targets[@]}"

for fuzzer in "${fuzzers[@]}"; do
  read -r name target seed max_len <<<"$fuzzer"
  # Absolute paths: the fuzzer works in a folder of its own, with tunes to find. New inputs go to
  # a scratch corpus, so the seeds in the source tree stay as they are.
  work=$root/build-fuzz/$name-corpus
  findings=$root/build-fuzz/$name-findings
  mkdir -p "$work" "$findings"
  echo "fuzz: $name (seed $seed)"
  "build-fuzz/tests/fuzz/$target" -runs=200000 -seed="$seed" -max_len="$max_len" -timeout=10 -rss_limit_mb=1024 \
    -artifact_prefix="$findings/" "$work" "$root/tests/fuzz/corpus/$name"
done
