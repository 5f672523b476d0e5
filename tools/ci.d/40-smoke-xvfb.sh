#!/usr/bin/env bash
# The built program on a virtual X display: start-up window, main window, a drill's first problem.
set -euo pipefail
bash tests/app/smoke_xvfb.sh build/app/tabulox build/smoke
