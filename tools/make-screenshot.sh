#!/usr/bin/env bash
# Takes the screenshot of the main window during a drill that the README and the metainfo show:
# the built program on a virtual display, F2, and the first problems graded.
#
#   tools/make-screenshot.sh [PROGRAM] [OUTPUT_PNG]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
program=${1:-$root/build/app/tabulox}
output=${2:-$root/resources/screenshots/main-window.png}
source "$root/tools/desktop-session.sh"
session_begin screenshot
need_program "$program"
start_virtual_display || fail "Xvfb did not start"
start_program /dev/null SDL_AUDIODRIVER=dummy "$program"
splash=$(find_window '^TabuloxLite$') || fail "the start-up window did not come up"
xdotool windowfocus --sync "$splash" key space
main=$(find_window '^Tabulox 2000') || fail "the main window did not come up"
xdotool windowfocus --sync "$main"
sleep 0.3
xdotool key F2
sleep 4.3
import -window "$main" -strip "$output"
echo "screenshot: $output"
