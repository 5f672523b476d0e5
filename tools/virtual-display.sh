# Sourced by the scripts that run the program on a virtual X display.
#
#   start_virtual_display [SCREEN] [LOG]   starts Xvfb on a free display number, exports DISPLAY
#                                          and keeps the server's process id in xvfb_pid
#   stop_virtual_display                   stops that server by its process id
#   start_window_manager [LOG]             starts openbox on that display, as a learner's desktop
#                                          has one, waits until it manages windows and keeps its
#                                          process id in wm_pid
#   stop_window_manager                    stops it by its process id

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
  export DISPLAY=":$(head -n1 "$display_file")"
  rm -f "$display_file"
}

stop_virtual_display() {
  if [ -n "${xvfb_pid:-}" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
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
