#!/usr/bin/env bash
# The built program on a desktop with a window manager, keys going wherever the keyboard is: the
# start-up window ends at a letter, F2 then starts a drill, message boxes hand the keyboard back,
# and windows opened again come to the front.
set -euo pipefail
bash tests/app/desktop_openbox.sh build/app/tabulox build/desktop
