#!/usr/bin/env bash
# Fuzzes the sound font trimming for a bounded number of inputs, starting from the seed corpus (a
# small font and a small tune). Findings are written to build-fuzz/sound-font-findings/.
set -euo pipefail
cd "$(dirname "$0")/../.."
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DTABULOX_FUZZ=ON -DTABULOX_BUILD_BENCH=OFF -DTABULOX_WERROR=ON >/dev/null
cmake --build build-fuzz --target sound_font_trim_fuzz
work=build-fuzz/sound-font-corpus
findings=build-fuzz/sound-font-findings
mkdir -p "$work" "$findings"
# New inputs go to a scratch corpus, so the seeds in the source tree stay as they are. A fixed
# seed makes a failing run repeatable.
build-fuzz/tests/fuzz/sound_font_trim_fuzz -runs=200000 -seed=22 -max_len=4096 -timeout=10 -rss_limit_mb=1024 \
  -artifact_prefix="$findings/" "$work" tests/fuzz/corpus/sound_font
