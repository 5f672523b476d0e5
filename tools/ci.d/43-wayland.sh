#!/usr/bin/env bash
# The built program on a Wayland desktop (weston, headless with XWayland, then nested in a virtual
# X display for a keyboard): X11 where the desktop offers an X server, its windows centred as
# designed; native Wayland where the user asks for it, where there is no X server, or where the
# announced one cannot be reached, and there the keyboard still goes from the start-up window to
# the main window.
set -euo pipefail
bash tests/app/wayland_weston.sh build/app/tabulox build/wayland
