# shellcheck shell=bash disable=SC2154  # root is the sourcing script's
# Sourced by the checks that run the program on a desktop (tools/ci.d/30-printing.sh and the
# 40s): one way to check the tools, to fail, to start and stop the display, the window manager
# and the program, and to find windows. A script sets `root` to the project folder first:
#
#   root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
#   source "$root/tools/desktop-session.sh"
#   session_begin NAME              names the check in its messages and stops everything on exit
#
#   fail MESSAGE...                 prints "NAME: MESSAGE" and ends the script; a script may define
#                                   on_failure, run first (a screenshot, a server's state)
#   need_tools TOOL...              fails unless every tool is on the PATH
#   need_program PROGRAM            fails unless PROGRAM is an executable (the built program)
#   on_stop COMMAND                 runs COMMAND (a string for eval) when the script ends: after the
#                                   program is stopped, the last one given first, then the window
#                                   manager and the display go
#   stop_pid PID [TENTHS]           TERM, up to TENTHS tenths of a second's grace (30), then KILL
#
#   start_virtual_display [SCREEN] [LOG]   Xvfb on a free display number, exports DISPLAY and
#                                   keeps the server's process id in xvfb_pid
#   stop_virtual_display
#   start_window_manager [LOG]      openbox on that display, as a learner's desktop has one, once
#                                   it manages windows; its process id in wm_pid
#   stop_window_manager
#   start_program LOG [ENV_ARGS...] PROGRAM [ARGS...]   starts the program in the background
#                                   through env (VAR=VALUE, -u VAR), its output in LOG; its
#                                   process id in program_pid
#   end_program                     stops it by that id (after Ctrl+Q: wait_program_end)
#   wait_program_end [CAUSE]        waits up to five seconds for it to end; fails if it does not
#                                   ("CAUSE did not end the program"), and returns its status
#
#   find_window PATTERN [SECONDS]   the id of a visible window whose title matches the extended
#                                   regular expression, waiting up to SECONDS (10) for one
#   wait_gone PATTERN [SECONDS]     true once no visible window's title matches (within 5 s)
#   focused                         the title of the window that has the keyboard
#   window_geometry ID              "X Y WIDTH HEIGHT" of the window's own area on the screen
#   frame_extents ID                "LEFT RIGHT TOP BOTTOM" of the frame the window manager draws
#                                   around it (_NET_FRAME_EXTENTS), "0 0 0 0" without one
#   centre_offset ID                "DX DY": how far the centre of the window as the learner sees
#                                   it, frame included, lies from the centre of the screen
#
#   use_locale NAME FOLDER          the environment that gives the program the NAME.UTF-8 locale
#                                   (de_DE), in the array locale_env: nothing where the machine has
#                                   it, else LOCPATH to a copy made in FOLDER; false if it cannot be made
#
# run_ctest comes from tools/ctest-summary.sh when the script runs on its own, without
# tools/test.sh, so its counts go nowhere but its status is the same.

session_name=${session_name:-check}
xvfb_pid=""
wm_pid=""
program_pid=""
session_stops=()

if ! declare -F run_ctest >/dev/null; then
  # shellcheck source=tools/ctest-summary.sh
  source "$root/tools/ctest-summary.sh"
fi

session_begin() {
  session_name=$1
  trap session_stop EXIT
}

fail() {
  echo "$session_name: $*" >&2
  if declare -F on_failure >/dev/null; then on_failure || true; fi
  exit 1
}

need_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || fail "$tool is missing (see tools/debian-packages.txt)"
  done
}

need_program() {
  [ -x "$1" ] || fail "no program at $1: build first"
}

on_stop() { session_stops+=("$1"); }

stop_pid() {
  local pid=$1
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null || return 0
  for _ in $(seq "${2:-30}"); do
    kill -0 "$pid" 2>/dev/null || { wait "$pid" 2>/dev/null || true; return 0; }
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

session_stop() {
  local i
  end_program
  for ((i = ${#session_stops[@]} - 1; i >= 0; i--)); do
    eval "${session_stops[i]}" || true
  done
  session_stops=()
  stop_window_manager
  stop_virtual_display
}

start_virtual_display() {
  local screen=${1:-1280x1024x24} log=${2:-/dev/null} display_file
  display_file=$(mktemp)
  # Xvfb picks a free number and writes it to the file.
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$display_file" 2>"$log" &
  xvfb_pid=$!
  for _ in $(seq 50); do
    [ -s "$display_file" ] && break
    sleep 0.1
  done
  if [ ! -s "$display_file" ]; then
    rm -f "$display_file"
    return 1
  fi
  DISPLAY=":$(head -n1 "$display_file")"
  export DISPLAY
  rm -f "$display_file"
}

stop_virtual_display() {
  if [ -n "${xvfb_pid:-}" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  xvfb_pid=""
}

start_window_manager() {
  local log=${1:-/dev/null}
  openbox --sm-disable >"$log" 2>&1 &
  wm_pid=$!
  # openbox announces itself on the root window once it manages the screen.
  for _ in $(seq 50); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then return 0; fi
    sleep 0.1
  done
  return 1
}

stop_window_manager() {
  if [ -n "${wm_pid:-}" ]; then
    kill "$wm_pid" 2>/dev/null || true
    wait "$wm_pid" 2>/dev/null || true
  fi
  wm_pid=""
}

start_program() {
  local log=$1
  shift
  env "$@" >"$log" 2>&1 &
  program_pid=$!
}

end_program() {
  if [ -n "${program_pid:-}" ]; then
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
  fi
  program_pid=""
}

wait_program_end() {
  local status=0 cause=${1:-Ctrl+Q}
  for _ in $(seq 50); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$program_pid" 2>/dev/null; then fail "$cause did not end the program"; fi
  wait "$program_pid" || status=$?
  program_pid=""
  return "$status"
}

find_window() {
  local id deadline=$((SECONDS + ${2:-10}))
  while :; do
    # A search gives up when a window it looks at goes away meanwhile: search again.
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1) || true
    [ -n "$id" ] && { echo "$id"; return 0; }
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# start_sound_server FOLDER LOG: a private PulseAudio server whose default sink is a null sink,
# "drill", with its runtime and home folders in FOLDER and its messages in LOG; exports what its
# clients need to find it and sets server_pid. False when it does not answer within 10 s.
start_sound_server() {
  mkdir -p "$1/run" "$1/home"
  chmod 700 "$1/run"
  export XDG_RUNTIME_DIR=$1/run HOME=$1/home
  export PULSE_SERVER=unix:$XDG_RUNTIME_DIR/pulse/native
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --log-target=stderr \
    -L "module-null-sink sink_name=drill" -L module-native-protocol-unix 2>"$2" &
  server_pid=$!
  for _ in $(seq 100); do
    pactl info >/dev/null 2>&1 && break
    sleep 0.1
  done
  pactl info >/dev/null 2>&1 || return 1
  pactl set-default-sink drill
}

# past_start_window [MAIN_TITLE]: answers the start-up window with Space, as a learner does, gives
# the main window (by the title, an extended regular expression; the English one by default) the
# keyboard, and prints its id.
past_start_window() {
  local splash main
  splash=$(timeout 10 xdotool search --sync --onlyvisible --name '^TabuloxLite$' | head -n1)
  xdotool windowfocus --sync "$splash"
  xdotool key space
  main=$(timeout 10 xdotool search --sync --onlyvisible --name "${1:-^Tabulox 2000 - Multiplication - Timed Drill\$}" |
    head -n1)
  xdotool windowfocus --sync "$main"
  echo "$main"
}

wait_gone() {
  local deadline=$((SECONDS + ${2:-5}))
  while :; do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

focused() { xdotool getwindowfocus getwindowname 2>/dev/null || true; }

window_geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }'
}

frame_extents() {
  local extents
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ',')
  echo "${extents:-0 0 0 0}"
}

centre_offset() {
  local x y w h left right top bottom screen_w screen_h
  read -r x y w h < <(window_geometry "$1")
  read -r left right top bottom < <(frame_extents "$1")
  read -r screen_w screen_h < <(xwininfo -root | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }')
  awk -v x=$((x - left)) -v y=$((y - top)) -v w=$((w + left + right)) -v h=$((h + top + bottom)) \
    -v sw="$screen_w" -v sh="$screen_h" 'BEGIN { printf "%g %g\n", x + w / 2 - sw / 2, y + h / 2 - sh / 2 }'
}

use_locale() {
  locale_env=()
  locale -a 2>/dev/null | grep -qixE "$1\.utf-?8" && return 0
  # A fresh machine usually has only C.UTF-8; localedef writes into a folder of our own without
  # asking for root (it reads the sources Debian's locales package holds).
  localedef -i "$1" -f UTF-8 "$2/$1.UTF-8" || return 1
  locale_env=("LOCPATH=$2")
}
