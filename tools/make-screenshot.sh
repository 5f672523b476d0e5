#!/usr/bin/env bash
# Takes the screenshot of the main window during a drill that the README and the metainfo show:
# the built program on a virtual display, F2, and the first problems graded.
#
#   tools/make-screenshot.sh [PROGRAM] [OUTPUT_PNG]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$root/build/app/tabulox}
output=${2:-$root/resources/screenshots/main-window.png}
source "$root/tools/virtual-display.sh"
program_pid=""
stop() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  stop_virtual_display
}
trap stop EXIT
start_virtual_display
SDL_AUDIODRIVER=dummy "$program" >/dev/null 2>&1 &
program_pid=$!
splash=$(timeout 10 xdotool search --sync --onlyvisible --name '^TabuloxLite$' | head -n1)
xdotool windowfocus --sync "$splash" key space
main=$(timeout 10 xdotool search --sync --onlyvisible --name '^Tabulox 2000' | head -n1)
xdotool windowfocus --sync "$main"
sleep 0.3
xdotool key F2
sleep 4.3
import -window "$main" -strip "$output"
echo "screenshot: $output"
