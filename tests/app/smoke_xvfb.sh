#!/usr/bin/env bash
# Starts the built program on a virtual X display as a learner would: the start-up window comes
# up, a key press gives way to the main window, F2 starts a drill, and a screenshot shows that a
# problem appeared on the card. Ctrl+Q then ends the program, which must exit with status 0 and,
# in a sanitizer build, without a leak or error report. Screenshots stay in the output folder for
# a look afterwards.
#
#   tests/app/smoke_xvfb.sh [PROGRAM] [OUTPUT_FOLDER]
#
# SMOKE_AUDIODRIVER picks SDL's audio driver (dummy by default; disk with SDL_DISKAUDIOFILE
# records what would be heard), SMOKE_DRILL_SECONDS how long the drill runs before the screenshot,
# SMOKE_MAIN_TITLE the main window's title (an extended regular expression; the English title by
# default) for a run in another language.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
program=${1:-$root/build/app/tabulox}
out=${2:-$root/build/smoke}
splash_title='^TabuloxLite$'
main_title=${SMOKE_MAIN_TITLE:-'^Tabulox 2000 - Multiplication - Timed Drill$'}

for tool in Xvfb xdotool xwininfo import compare; do
  command -v "$tool" >/dev/null || { echo "smoke: $tool is missing" >&2; exit 1; }
done
[ -x "$program" ] || { echo "smoke: no program at $program" >&2; exit 1; }
mkdir -p "$out"
rm -f "$out"/*.png

source "$root/tools/virtual-display.sh"
program_pid=""
stop() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  stop_virtual_display
}
trap stop EXIT
fail() {
  echo "smoke: $*" >&2
  exit 1
}

start_virtual_display 1280x1024x24 "$out/xvfb.log" || fail "Xvfb did not start"

SDL_AUDIODRIVER=${SMOKE_AUDIODRIVER:-dummy} "$program" >"$out/program.log" 2>&1 &
program_pid=$!

find_window() {  # find_window TITLE_PATTERN: the id of the visible window with that title
  timeout 10 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n1
}
# geometry ID: width height
geometry() {
  xwininfo -id "$1" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }'
}
# colours PNG: how many different colours the picture has
colours() { identify -format '%k' "$1"; }

splash=$(find_window "$splash_title") || true
[ -n "$splash" ] || fail "the start-up window did not come up"
sleep 0.3
import -window "$splash" "$out/splash.png"
read -r width height < <(geometry "$splash")
[ "$width" -gt 400 ] && [ "$height" -gt 250 ] || fail "the start-up window is ${width}x$height"
[ "$(colours "$out/splash.png")" -gt 50 ] || fail "the start-up window shows nothing"
if xdotool search --onlyvisible --name "$main_title" >/dev/null 2>&1; then
  fail "the main window came up before the start-up window went"
fi

# A key that types a character ends the start-up window at once.
xdotool windowfocus --sync "$splash"
xdotool key space
main=$(find_window "$main_title") || true
[ -n "$main" ] || fail "the main window did not come up"
echo "smoke: the main window is \"$(xdotool getwindowname "$main")\""
if xdotool search --onlyvisible --name "$splash_title" >/dev/null 2>&1; then
  fail "the start-up window is still up beside the main window"
fi
kill -0 "$program_pid" 2>/dev/null || fail "the program ended"

xdotool windowfocus --sync "$main"
sleep 0.3
import -window "$main" "$out/main-before.png"
xdotool key F2
sleep "${SMOKE_DRILL_SECONDS:-0.5}"
import -window "$main" "$out/main-drill.png"

# The factors sit on the card, under the menu bar: the design's 1200,240 to 2775,3015 twips. Before
# the first drill the place is empty card; after F2 the digits are drawn there.
read -r width height < <(geometry "$main")
menu=$((height - 314))
[ "$menu" -ge 0 ] || fail "the main window is ${width}x$height"
factors="105x185+80+$((menu + 16))"
convert "$out/main-before.png" -crop "$factors" +repage "$out/factors-before.png"
convert "$out/main-drill.png" -crop "$factors" +repage "$out/factors-drill.png"
[ "$(colours "$out/factors-before.png")" -le 2 ] || fail "the factors show before the first drill"
changed=$(compare -metric AE "$out/factors-before.png" "$out/factors-drill.png" null: 2>&1 || true)
[ "${changed%%.*}" -gt 100 ] || fail "no problem appeared on the card after F2 ($changed pixels changed)"

# Ctrl+Q closes the program.
xdotool key ctrl+q
for _ in $(seq 50); do
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$program_pid" 2>/dev/null; then fail "Ctrl+Q did not end the program"; fi
status=0
wait "$program_pid" || status=$?
program_pid=""
# A sanitizer build reports leaks and errors on its way out, and its status alone may not tell.
if grep -E 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$out/program.log" >&2; then
  fail "the sanitizers reported a fault (see $out/program.log)"
fi
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "smoke: the program came up, showed a problem and ended (screenshots in $out)"
