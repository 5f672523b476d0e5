#!/usr/bin/env bash
# The built program on a Wayland desktop: weston, headless, with an X server for X11 programs
# (XWayland) inside it. A Wayland program cannot place its windows, so where the desktop offers an
# X server the program asks for X11 and its windows go where they belong; where the user names a
# platform, or there is no X server, or the announced one cannot be reached, it runs as a native
# Wayland program and still comes up. Screenshots of the compositor's screen stay in the output
# folder for a look.
#
#   tests/app/wayland_weston.sh [PROGRAM] [OUTPUT_FOLDER]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
program=${1:-$root/build/app/tabulox}
out=$(mkdir -p "${2:-$root/build/wayland}" && cd "${2:-$root/build/wayland}" && pwd)
width=1280
height=1024

for tool in weston weston-screenshooter Xwayland xdotool xwininfo convert; do
  command -v "$tool" >/dev/null || { echo "wayland: $tool is missing" >&2; exit 1; }
done
[ -x "$program" ] || { echo "wayland: no program at $program" >&2; exit 1; }
rm -f "$out"/*.png

runtime=$(mktemp -d /tmp/tabulox-wayland.XXXXXX)
chmod 700 "$runtime"
socket=tabulox-$$
weston_pid=""
program_pid=""
stop() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  if [ -n "$weston_pid" ]; then
    kill "$weston_pid" 2>/dev/null || true
    wait "$weston_pid" 2>/dev/null || true
  fi
  rm -rf "$runtime"
}
trap stop EXIT
fail() {
  echo "wayland: $*" >&2
  exit 1
}

# A private compositor: its own runtime folder and socket, and --debug for the screenshots.
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --use-pixman --xwayland --debug --idle-time=0 \
  --socket="$socket" --width=$width --height=$height >"$out/weston.log" 2>&1 &
weston_pid=$!
xdisplay=""
for _ in $(seq 100); do
  xdisplay=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$out/weston.log" | head -n1)
  [ -n "$xdisplay" ] && [ -S "$runtime/$socket" ] && break
  kill -0 "$weston_pid" 2>/dev/null || { cat "$out/weston.log" >&2; fail "weston did not start"; }
  sleep 0.1
done
[ -n "$xdisplay" ] || fail "weston started no X server"

# screenshot NAME: the compositor's whole screen
screenshot() {
  local shots
  shots=$(mktemp -d)
  (cd "$shots" && XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket weston-screenshooter >/dev/null 2>&1) || true
  mv "$shots"/*.png "$out/$1.png" 2>/dev/null || fail "no screenshot for $1"
  rmdir "$shots"
}
# card_pixels PNG: how many pixels have the card's light yellow
card_pixels() { convert "$1" -fill black +opaque '#FFFFC0' -fill white -opaque '#FFFFC0' -format '%[fx:int(mean*w*h)]' info:; }
# centred_on_x TITLE: the X window with that title lies in the middle of the screen
centred_on_x() {
  local id x y w h
  id=$(DISPLAY=$xdisplay xdotool search --name "^$1\$" 2>/dev/null | head -n1) || true
  [ -n "$id" ] || fail "no X window \"$1\" on $xdisplay"
  read -r x y w h < <(DISPLAY=$xdisplay xwininfo -id "$id" |
    awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF } /Width:/ { w = $2 } /Height:/ { h = $2 }
         END { print x, y, w, h }')
  # The compositor's title bar may sit above the window's own area.
  local dx=$((x + w / 2 - width / 2)) dy=$((y + h / 2 - height / 2))
  echo "wayland: \"$1\" is ${w}x$h at $x,$y (${dx#-} and ${dy#-} pixels from the middle)"
  [ "${dx#-}" -le 40 ] && [ "${dy#-}" -le 40 ] || fail "\"$1\" is not centred"
}

# run_program NAME ENV...: starts the program with those variables on the compositor
run_program() {
  local name=$1
  shift
  env -u QT_QPA_PLATFORM -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" XDG_SESSION_TYPE=wayland \
    QT_LOGGING_RULES='tabulox.platform.info=true' SDL_AUDIODRIVER=dummy "$@" "$program" >"$out/$name.log" 2>&1 &
  program_pid=$!
}
end_program() {
  kill "$program_pid" 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
  program_pid=""
}
# comes_up NAME: the program ran past the start-up window and its main window is on the screen
comes_up() {
  sleep 4
  kill -0 "$program_pid" 2>/dev/null || { cat "$out/$1.log" >&2; fail "$1: the program ended"; }
  screenshot "$1"
  local card
  card=$(card_pixels "$out/$1.png")
  [ "$card" -gt 10000 ] || fail "$1: no main window on the screen ($card pixels of the card)"
}
expect_platform() {  # expect_platform NAME LINE: the program's log names the window system so
  grep -qF "window system: $2" "$out/$1.log" || fail "$1: not \"$2\": $(grep 'window system' "$out/$1.log")"
  echo "wayland: $1: window system $2"
}

# An X server in the Wayland desktop: X11, and the windows centred as designed.
run_program xwayland DISPLAY="$xdisplay"
for _ in $(seq 50); do
  DISPLAY=$xdisplay xdotool search --name '^TabuloxLite$' >/dev/null 2>&1 && break
  sleep 0.1
done
sleep 0.5
screenshot xwayland-splash
centred_on_x TabuloxLite
comes_up xwayland
expect_platform xwayland '"xcb" (chosen)'
centred_on_x 'Tabulox 2000 - Multiplication - Timed Drill'
end_program

# The user's own choice stands.
run_program chosen-by-user DISPLAY="$xdisplay" QT_QPA_PLATFORM=wayland
comes_up chosen-by-user
expect_platform chosen-by-user '"wayland" '
end_program

# No X server: native Wayland.
run_program no-x-server
comes_up no-x-server
expect_platform no-x-server '"wayland" '
end_program

# An X server announced that is not there: native Wayland all the same.
run_program x-server-gone DISPLAY="$runtime/gone:0"
comes_up x-server-gone
expect_platform x-server-gone '"wayland" (chosen)'
end_program
echo "wayland: X11 through XWayland where it is there, native Wayland otherwise (screenshots in $out)"
