#!/usr/bin/env bash
# CPU of the real program on a virtual X display: as the main window sits before the first drill
# (the idle timer counts its ticks at the period this time of day gives them; New Game draws them)
# and during a drill with music.
# Counts the CPU time of all the program's threads, to the nanosecond, and the X server's apart.
#
#   bench/app/idle_cpu.sh [PROGRAM] [SECONDS]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
program=${1:-$root/build/app/tabulox}
seconds=${2:-60}
drill_seconds=$((seconds < 50 ? seconds : 50))  # inside one drill, before "Time is up"

source "$root/tools/desktop-session.sh"
session_begin idle_cpu
need_tools Xvfb xdotool
need_program "$program"

start_virtual_display || fail "Xvfb did not start"
start_program /dev/null SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" "$program"
main=$(past_start_window)
sleep 12  # left alone: the text cursor has stopped blinking

cpu_ns() {  # cpu_ns PID: CPU time of all its threads so far
  cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f\n", s }'
}
measure() {  # measure SECONDS: percent of one core for the program and for the X server
  local p0 x0 p1 x1
  p0=$(cpu_ns "$program_pid"); x0=$(cpu_ns "$xvfb_pid")
  sleep "$1"
  p1=$(cpu_ns "$program_pid"); x1=$(cpu_ns "$xvfb_pid")
  awk -v p="$((p1 - p0))" -v x="$((x1 - x0))" -v s="$1" \
    'BEGIN { printf "%10.4f %10.4f\n", p / (s * 1e9) * 100, x / (s * 1e9) * 100 }'
}

echo "CPU of one core, in percent, at $(date +%H:%M) (the idle draws' period follows the time of day)"
printf '%-36s %10s %10s\n' "state" "program" "X server"
printf '%-36s %s\n' "before the first drill, ${seconds} s" "$(measure "$seconds")"
xdotool key F2
sleep 1
printf '%-36s %s\n' "during a drill with music, ${drill_seconds} s" "$(measure "$drill_seconds")"
xdotool key ctrl+s
