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
source "$root/tools/desktop-session.sh"
session_begin hung_sound_server
need_tools pulseaudio pactl Xvfb xdotool
need_program "$program"
need_program "$ping"

private=$(mktemp -d)
server_pid=""
# A stopped server takes no TERM until it is continued.
stop_server() {
  if [ -n "$server_pid" ]; then kill -CONT "$server_pid" 2>/dev/null || true; fi
  stop_pid "$server_pid"
}
on_stop 'rm -rf "$private"'
on_stop stop_server

start_sound_server "$private" "$private/pulseaudio.log" || fail "the private sound server did not start"

start_virtual_display || fail "Xvfb did not start"
start_program /dev/null -u SDL_AUDIODRIVER "$program"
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
