#!/usr/bin/env bash
# The built program on a desktop with a window manager (openbox on a virtual X display), driven
# with the keyboard and the mouse as a learner drives it: every key goes to whatever window has
# the keyboard at that moment, never to a window picked by the script.
#
#   - the start-up window and the main window stand in the middle of the screen, the main
#     window's frame (openbox draws one) included, within a pixel;
#   - a letter typed one second after the start ends the start-up window at once, and the main
#     window then has the keyboard: F2 starts a drill;
#   - the report window opens from the menu with the keyboard in it; its print question and the
#     message that follows hand the keyboard back to the report window when they close;
#   - the report, the speed and length dialog and the About window, opened again from the menu
#     while the main window is in front, come to the front with the keyboard.
#
#   tools/ci.d/41-desktop-openbox.sh [PROGRAM] [OUTPUT_FOLDER]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
program=${1:-$root/build/app/tabulox}
out=${2:-$root/build/desktop}
main_title='Tabulox 2000 - Multiplication - Timed Drill'
source "$root/tools/desktop-session.sh"
session_begin desktop
on_failure() { [ -n "${DISPLAY:-}" ] && import -window root "$out/failure.png" 2>/dev/null; }
need_tools Xvfb openbox xprop xdotool xwininfo import compare
need_program "$program"
mkdir -p "$out"
rm -f "$out"/*.png

# Titles here are whole titles, not patterns.
titled() { find_window "^$1\$"; }
gone() { wait_gone "^$1\$"; }
expect_focus() {  # expect_focus TITLE WHAT: the window with that title gets the keyboard
  for _ in $(seq 30); do
    [ "$(focused)" = "$1" ] && return 0
    sleep 0.1
  done
  fail "$2: \"$(focused)\" has the keyboard, not \"$1\""
}
# centred ID WHAT: the window, frame and all, stands in the middle of the screen, within a pixel
centred() {
  local dx dy
  read -r dx dy < <(centre_offset "$1")
  echo "desktop: $2 with its frame ($(frame_extents "$1")) is $dx, $dy pixels from the middle"
  awk -v x="$dx" -v y="$dy" 'BEGIN { exit !(x <= 1 && x >= -1 && y <= 1 && y >= -1) }' ||
    fail "$2 is not centred: its frame's centre is $dx, $dy pixels from the screen's"
}
# a_dialog_box ID WHAT: the window is a dialog that asks the window manager for a close box only:
# its Motif hints name neither minimising nor maximising, as functions or as buttons, and it may
# not be maximised. (openbox 3.6 reads only the move and resize bits of those hints; its theme
# draws the minimise and maximise buttons on every dialog all the same, the latter doing nothing.)
a_dialog_box() {
  local kind hints flags functions decorations actions
  kind=$(xprop -id "$1" _NET_WM_WINDOW_TYPE)
  [[ "$kind" == *_NET_WM_WINDOW_TYPE_DIALOG* ]] || fail "$2 is no dialog: $kind"
  hints=$(xprop -id "$1" _MOTIF_WM_HINTS)
  read -r flags functions decorations < <(sed -n 's/.*= *//p' <<<"$hints" | tr -d ',' | awk '{ print $1, $2, $3 }')
  # Functions: 1 all, 8 minimise, 16 maximise, 32 close; buttons: 1 all, 32 minimise, 64 maximise.
  (( (flags & 3) == 3 && (functions & 25) == 0 && (functions & 32) && (decorations & 97) == 0 )) ||
    fail "$2 asks for more than a close box: $hints"
  actions=$(xprop -id "$1" _NET_WM_ALLOWED_ACTIONS)
  [[ "$actions" == *_NET_WM_ACTION_CLOSE* && "$actions" != *MAXIMIZE* ]] ||
    fail "$2 may be maximised, or not closed: $actions"
}

# on_top TITLE OTHER: the window TITLE lies above the window OTHER
on_top() {
  local stack top other
  stack=$(xprop -root _NET_CLIENT_LIST_STACKING | tr -d ',' | cut -d'#' -f2)
  top=$(printf '%d' "$(titled "$1")")
  other=$(printf '%d' "$(titled "$2")")
  local i=0 top_at=-1 other_at=-1
  for id in $stack; do
    [ "$(printf '%d' "$id")" = "$top" ] && top_at=$i
    [ "$(printf '%d' "$id")" = "$other" ] && other_at=$i
    i=$((i + 1))
  done
  [ "$top_at" -gt "$other_at" ] && [ "$other_at" -ge 0 ]
}
# click_main: a click on the main window where nothing else lies, as a learner brings it forward
click_main() {
  xdotool mousemove --window "$main" 600 250 click 1
  expect_focus "$main_title" "a click on the main window"
}
# menu KEY ITEM: opens a menu of the main window with Alt and the key, then picks the item
menu() {
  xdotool key "alt+$1"
  sleep 0.3
  xdotool key "$2"
}

start_virtual_display 1280x1024x24 "$out/xvfb.log" || fail "Xvfb did not start"
start_window_manager "$out/openbox.log" || fail "openbox did not start"

# No print server: printing ends in the program's own message, whatever this machine has set up.
start_program "$out/program.log" CUPS_SERVER="$out/no-print-server.sock" SDL_AUDIODRIVER=dummy "$program"
started=$SECONDS

# A letter at one second: the start-up window goes at once, long before its three seconds.
splash=$(titled TabuloxLite) || fail "the start-up window did not come up"
sleep 1
centred "$splash" "the start-up window"
expect_focus TabuloxLite "the start-up window"
typed=$(date +%s%N)
xdotool key a
main=$(titled "$main_title") || fail "the main window did not come up"
gone TabuloxLite || fail "the start-up window is still up beside the main window"
waited=$((($(date +%s%N) - typed) / 1000000))
[ $((SECONDS - started)) -lt 3 ] && [ "$waited" -lt 1500 ] ||
  fail "the main window came ${waited} ms after the letter: the start-up window's timer, not the key"
expect_focus "$main_title" "after the start-up window"
centred "$main" "the main window"
echo "desktop: a letter at 1 s gave way to the main window in $waited ms, with the keyboard"

# F2, typed to whatever has the keyboard, starts a drill: the factors appear on the card.
sleep 0.3
import -window "$main" "$out/main-before.png"
xdotool key F2
sleep 0.5
import -window "$main" "$out/main-drill.png"
height=$(xwininfo -id "$main" | awk '/Height:/ { print $2 }')
factors="105x185+80+$((height - 314 + 16))"
convert "$out/main-before.png" -crop "$factors" +repage "$out/factors-before.png"
convert "$out/main-drill.png" -crop "$factors" +repage "$out/factors-drill.png"
changed=$(compare -metric AE "$out/factors-before.png" "$out/factors-drill.png" null: 2>&1 || true)
[ "${changed%%.*}" -gt 100 ] || fail "F2 started no drill ($changed pixels of the factors changed)"
xdotool key ctrl+s
echo "desktop: F2 started a drill"

# The report, from the menu: it comes with the keyboard.
menu r d
report=$(titled Report) || fail "the report window did not open"
expect_focus Report "the report window from the menu"

# The print button: the question and, with no printer, the message after it, each give the
# keyboard back to the report window.
report_height=$(xwininfo -id "$report" | awk '/Height:/ { print $2 }')
print_button() { xdotool mousemove --window "$report" 14 $((report_height - 528 + 14)) click 1; }
print_button
question=$(titled 'Printing...') || fail "the print question did not come up"
expect_focus 'Printing...' "the print question"
a_dialog_box "$question" "the print question"
xdotool key Escape
gone 'Printing...' || fail "Escape did not close the print question"
expect_focus Report "after the print question was cancelled"
print_button
titled 'Printing...' >/dev/null || fail "the print question did not come up again"
expect_focus 'Printing...' "the print question"
xdotool key Return
gone 'Printing...' || fail "Enter did not answer the print question"
message=$(titled TabuloxLite) || fail "no message told that nothing was printed"
expect_focus TabuloxLite "the message after printing"
a_dialog_box "$message" "the message after printing"
import -window root "$out/print-message.png"
xdotool key Return
gone TabuloxLite || fail "Enter did not close the message"
expect_focus Report "after the message that followed Print, OK"
echo "desktop: the print question and its message, dialog boxes with a close box only, gave the keyboard back to the report"

# Each window, opened again while the main window is in front, comes to the front with the
# keyboard.
reopen() {  # reopen MENU_KEY ITEM_KEY TITLE
  click_main
  menu "$1" "$2"
  titled "$3" >/dev/null || fail "\"$3\" did not open"
  expect_focus "$3" "\"$3\" from the menu"
  click_main
  on_top "$main_title" "$3" || fail "the click did not bring the main window in front of \"$3\""
  menu "$1" "$2"
  expect_focus "$3" "\"$3\" opened again"
  on_top "$3" "$main_title" || fail "\"$3\" opened again stays behind the main window"
}
reopen r d Report
reopen o s 'Length of Drill'
reopen h a 'About Tabulox'
import -window root "$out/desktop.png"
echo "desktop: the report, the dialog and the About window came back in front, with the keyboard"

# Ctrl+Q in the main window ends the program.
click_main
xdotool key ctrl+q
wait_program_end || fail "the program ended with status $?"
echo "desktop: Ctrl+Q ended the program (screenshots in $out)"
