#!/usr/bin/env bash
# The program while its sound server hangs: a private PulseAudio with a null sink, stopped with
# SIGSTOP in the middle of a drill. Prints the event loop's answer time (bench/app/window_ping:
# a window manager's ping, every 100 ms) during the drill with the server running, then for
# SECONDS with it stopped, after Stop and New Game; and how long Close Program then takes to
# end the process. The server is continued at the end.
#
#   bench/app/hung_sound_server.sh [BUILD_DIR] [SECONDS]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-$root/build}
seconds=${2:-10}
program=$build/app/tabulox
ping=$build/bench/app/window_ping
main_title='^Tabulox 2000 - Multiplication - Timed Drill$'
for tool in pulseaudio pactl Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "hung_sound_server: $tool is missing" >&2; exit 1; }
done
[ -x "$program" ] && [ -x "$ping" ] || { echo "hung_sound_server: build $program and $ping first" >&2; exit 1; }

source "$root/tools/desktop-session.sh"
private=$(mktemp -d)
server_pid=""
program_pid=""
stop() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  stop_virtual_display
  if [ -n "$server_pid" ]; then
    kill -CONT "$server_pid" 2>/dev/null || true
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  rm -rf "$private"
}
trap stop EXIT

start_sound_server "$private" "$private/pulseaudio.log" ||
  { echo "hung_sound_server: the private sound server did not start" >&2; exit 1; }

start_virtual_display
env -u SDL_AUDIODRIVER "$program" >/dev/null 2>&1 &
program_pid=$!
main=$(past_start_window "$main_title")
sleep 3

echo "hung sound server at $(date -u +%H:%MZ)"
xdotool key F2
sleep 2
echo "drill, server running:      $("$ping" "$main" 5 100 || true)"
kill -STOP "$server_pid"
sleep 1
xdotool key ctrl+s
sleep 0.3
xdotool key F2
echo "drill, server stopped:      $("$ping" "$main" "$seconds" 100 || true)"
start=$(date +%s%N)
xdotool key ctrl+q
for _ in $(seq 1000); do
  [ -e "/proc/$program_pid" ] && ! awk '{ exit $3 != "Z" }' "/proc/$program_pid/stat" 2>/dev/null || break
  sleep 0.01
done
if [ -e "/proc/$program_pid" ] && ! awk '{ exit $3 != "Z" }' "/proc/$program_pid/stat" 2>/dev/null; then
  echo "Close Program, server stopped: the process has not ended after 10 s"
else
  echo "Close Program, server stopped: the process ended after $((($(date +%s%N) - start) / 1000000)) ms"
fi
wait "$program_pid" 2>/dev/null || true
program_pid=""
