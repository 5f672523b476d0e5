#!/usr/bin/env bash
# The built program on a virtual X display: start-up window, main window, a drill's first problem,
# Ctrl+Q. Then the same with the sanitizer build of the program, which must end with status 0 and
# without a leak or error report.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash tests/app/smoke_xvfb.sh build/app/tabulox build/smoke
if [ -x build-asan/app/tabulox ]; then
  LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp bash tests/app/smoke_xvfb.sh build-asan/app/tabulox build-asan/smoke
else
  echo "smoke: no sanitizer build of the program (build-asan/app/tabulox); build it first" >&2
  exit 1
fi
