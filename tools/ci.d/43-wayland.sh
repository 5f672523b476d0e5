#!/usr/bin/env bash
# The built program on a Wayland desktop (weston, headless, with XWayland): X11 where the desktop
# offers an X server, its windows centred as designed; native Wayland where the user asks for it,
# where there is no X server, or where the announced one cannot be reached.
set -euo pipefail
bash tests/app/wayland_weston.sh build/app/tabulox build/wayland
