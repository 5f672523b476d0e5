#!/usr/bin/env bash
# The built program on a Wayland desktop: weston, headless, with an X server for X11 programs
# (XWayland) inside it. A Wayland program cannot place its windows, so where the desktop offers an
# X server the program asks for X11 and its windows go where they belong; where the user names a
# platform, or there is no X server, or the announced one cannot be reached, it runs as a native
# Wayland program and still comes up. As a native Wayland program it still hands the keyboard on:
# on a compositor with a keyboard (weston's X11 backend on a virtual X display, whose keyboard is
# the compositor's), a letter ends the start-up window and F2, typed next without a click, starts
# a drill. Screenshots of the compositor's screen stay in the output folder for a look.
#
#   tools/ci.d/43-wayland.sh [PROGRAM] [OUTPUT_FOLDER]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
program=${1:-$root/build/app/tabulox}
out=$(mkdir -p "${2:-$root/build/wayland}" && cd "${2:-$root/build/wayland}" && pwd)
width=1280
height=1024
source "$root/tools/desktop-session.sh"
session_begin wayland
need_tools weston weston-screenshooter Xwayland Xvfb xdotool xwininfo convert compare
need_program "$program"
rm -f "$out"/*.png

runtime=$(mktemp -d /tmp/tabulox-wayland.XXXXXX)
chmod 700 "$runtime"
socket=tabulox-$$
weston_pid=""
stop_weston() {
  stop_pid "$weston_pid"
  weston_pid=""
}
on_stop 'rm -rf "$runtime"'
on_stop stop_weston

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
  read -r x y w h < <(DISPLAY=$xdisplay window_geometry "$id")
  # The compositor's title bar may sit above the window's own area.
  local dx=$((x + w / 2 - width / 2)) dy=$((y + h / 2 - height / 2))
  echo "wayland: \"$1\" is ${w}x$h at $x,$y (${dx#-} and ${dy#-} pixels from the middle)"
  [ "${dx#-}" -le 40 ] && [ "${dy#-}" -le 40 ] || fail "\"$1\" is not centred"
}

# run_program NAME ENV...: starts the program with those variables on the compositor
run_program() {
  local name=$1
  shift
  start_program "$out/$name.log" -u QT_QPA_PLATFORM -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" \
    XDG_SESSION_TYPE=wayland QT_LOGGING_RULES='tabulox.platform.info=true' SDL_AUDIODRIVER=dummy "$@" "$program"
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
stop_weston

# Native Wayland with a keyboard: the compositor runs in a window on a virtual X display and takes
# that display's keyboard as its own; keys typed there go to whichever Wayland window has the
# keyboard, as a learner's do.
start_virtual_display 1400x1100x24 "$out/xvfb.log" || fail "Xvfb did not start"
xvfb_display=$DISPLAY
socket=tabulox-keyboard-$$
XDG_RUNTIME_DIR=$runtime weston --backend=x11-backend.so --use-pixman --xwayland --debug --idle-time=0 \
  --socket="$socket" --width=$width --height=$height >"$out/weston-keyboard.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do
  [ -S "$runtime/$socket" ] && break
  kill -0 "$weston_pid" 2>/dev/null || { cat "$out/weston-keyboard.log" >&2; fail "weston on X11 did not start"; }
  sleep 0.1
done
[ -S "$runtime/$socket" ] || fail "weston on X11 did not start"
sleep 1
run_program keyboard QT_LOGGING_RULES='tabulox.platform.info=true;tabulox.windows.splash.info=true'
for _ in $(seq 100); do
  grep -q 'start-up window shown' "$out/keyboard.log" && break
  sleep 0.1
done
grep -q 'start-up window shown' "$out/keyboard.log" || fail "keyboard: the start-up window did not come up"
expect_platform keyboard '"wayland" '
# A letter at one second: the main window comes at once, long before the start-up window's
# three seconds.
sleep 1
typed=$(date +%s%N)
DISPLAY=$xvfb_display xdotool key a
card=0
while [ $((($(date +%s%N) - typed) / 1000000)) -lt 1500 ]; do
  screenshot keyboard-letter
  card=$(card_pixels "$out/keyboard-letter.png")
  [ "$card" -gt 10000 ] && break
done
waited=$((($(date +%s%N) - typed) / 1000000))
[ "$card" -gt 10000 ] || fail "keyboard: no main window 1.5 s after the letter"
echo "wayland: keyboard: a letter at 1 s gave way to the main window within $waited ms"
# F2, with no click: the main window has the keyboard, and the factors appear on the card.
sleep 0.5
screenshot keyboard-before
DISPLAY=$xvfb_display xdotool key F2
sleep 0.7
screenshot keyboard-drill
box=$(convert "$out/keyboard-before.png" -fill black +opaque '#FFFFC0' -fill white -opaque '#FFFFC0' -trim \
  -format '%wx%h%O' info:)
convert "$out/keyboard-before.png" -crop "$box" +repage "$out/keyboard-card-before.png"
convert "$out/keyboard-drill.png" -crop "$box" +repage "$out/keyboard-card-drill.png"
changed=$(compare -metric AE "$out/keyboard-card-before.png" "$out/keyboard-card-drill.png" null: 2>&1 || true)
[ "${changed%%.*}" -gt 100 ] || fail "keyboard: F2 started no drill ($changed pixels of the card changed)"
echo "wayland: keyboard: F2 started a drill without a click ($changed pixels of the card changed)"
end_program

# XWayland with a keyboard: the X program gets the compositor's keys.
xdisplay=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$out/weston-keyboard.log" | head -n1)
[ -n "$xdisplay" ] || fail "weston on X11 started no X server"
run_program xwayland-keyboard DISPLAY="$xdisplay"
DISPLAY=$xdisplay find_window '^TabuloxLite$' >/dev/null || fail "xwayland keyboard: the start-up window did not come up"
sleep 1
DISPLAY=$xvfb_display xdotool key a
# The keyboard follows the windows: About opened from the menu and closed with Enter leaves the
# keyboard with the main window, whose menu then opens the report. The program asks for the main
# window at once; weston's X window manager takes no such request from a client and moves the
# keyboard itself once the closed window's surface is gone, so the check waits for it.
main=$(DISPLAY=$xdisplay find_window '^Tabulox 2000 - Multiplication - Timed Drill$') ||
  fail "xwayland keyboard: the main window did not come up"
x_focus() { DISPLAY=$xdisplay xdotool getwindowfocus 2>/dev/null || true; }
DISPLAY=$xvfb_display xdotool key alt+h
sleep 0.3
DISPLAY=$xvfb_display xdotool key a
DISPLAY=$xdisplay find_window '^About Tabulox$' >/dev/null || fail "xwayland: About did not open from the menu"
sleep 0.5
closed=$(date +%s%N)
DISPLAY=$xvfb_display xdotool key Return
DISPLAY=$xdisplay wait_gone '^About Tabulox$' || fail "xwayland: Enter did not close About"
for _ in $(seq 50); do
  [ "$(x_focus)" = "$main" ] && break
  sleep 0.1
done
[ "$(x_focus)" = "$main" ] || fail "xwayland: after About, the keyboard is with window $(x_focus), not the main window $main"
echo "wayland: xwayland: the keyboard was back with the main window $((($(date +%s%N) - closed) / 1000000)) ms after About closed"
DISPLAY=$xvfb_display xdotool key alt+r
sleep 0.3
DISPLAY=$xvfb_display xdotool key d
DISPLAY=$xdisplay find_window '^Report$' >/dev/null || fail "xwayland: Alt+R, D after About opened no report"
echo "wayland: xwayland: after About closed, the main window had the keyboard and opened the report"
end_program
echo "wayland: X11 through XWayland where it is there, native Wayland otherwise, with the keyboard (screenshots in $out)"
