#!/usr/bin/env bash
# Takes the screenshot of the main window during a drill that the README and the metainfo show:
# the built program on a virtual display, F2, and the first problems graded.
#
#   tools/make-screenshot.sh [PROGRAM] [OUTPUT_PNG]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$root/build/app/tabulox}
output=${2:-$root/resources/screenshots/main-window.png}
display_file=$(mktemp)
xvfb_pid="" program_pid=""
stop() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -f "$display_file"
}
trap stop EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$display_file" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$display_file")"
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
