#!/usr/bin/env bash
# What the program costs the machine as it sits, beside a minimal Qt Widgets window: CPU of all
# its threads (percent of one core), wake-ups a second (context switches of all threads), the
# number of threads and the resident memory, after start (main window up; no sound library is
# loaded before the first sound), during a drill with music (the audio module on SDL, streaming
# the tune the build rendered: FluidSynth is not loaded for it) and between drills (after Ctrl+S). Each state is sampled in several
# stretches; the figures are the median and the 95th percentile over them.
#
#   bench/app/footprint.sh [BUILD_DIR] [STRETCHES] [SECONDS_EACH]
#
# FOOTPRINT_MAIN_TITLE is the main window's title in the language the program speaks (an extended
# regular expression; the English title by default).
# SDL_AUDIODRIVER is passed on as set (dummy by default: no sound card needed, yet a real audio
# thread runs while a device is open).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-$root/build}
stretches=${2:-5}
each=${3:-4}
program=$build/app/tabulox
main_title=${FOOTPRINT_MAIN_TITLE:-'^Tabulox 2000 - Multiplication - Timed Drill$'}
minimal=$build/bench/app/minimal_window

source "$root/tools/desktop-session.sh"
session_begin footprint
need_tools Xvfb xdotool
need_program "$program"
need_program "$minimal"
start_virtual_display || fail "Xvfb did not start"

cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f\n", s }'; }
switches() {
  cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^(non)?voluntary_ctxt_switches/ { s += $2 } END { print s + 0 }'
}
rss_mb() { awk '/^VmRSS/ { printf "%.1f\n", $2 / 1024 }' /proc/"$1"/status; }
threads() { ls /proc/"$1"/task | wc -l; }

# median and p95 of the numbers on standard input
stats() { sort -g | awk '{ v[NR] = $1 } END { m = v[int((NR + 1) / 2)]; p = v[int(NR * 0.95 + 0.999)]; printf "%10.4f %10.4f", m, p }'; }

# measure LABEL: samples the running program in stretches and prints one line
measure() {
  local label=$1 cpu="" wake="" rss="" th=""
  for _ in $(seq "$stretches"); do
    local c0 w0 c1 w1
    c0=$(cpu_ns "$program_pid"); w0=$(switches "$program_pid")
    sleep "$each"
    c1=$(cpu_ns "$program_pid"); w1=$(switches "$program_pid")
    cpu+="$(awk -v d="$((c1 - c0))" -v s="$each" 'BEGIN { printf "%.5f", d / (s * 1e9) * 100 }')"$'\n'
    wake+="$(awk -v d="$((w1 - w0))" -v s="$each" 'BEGIN { printf "%.2f", d / s }')"$'\n'
    rss+="$(rss_mb "$program_pid")"$'\n'
    th+="$(threads "$program_pid")"$'\n'
  done
  printf '%-28s %s %s %s %s\n' "$label" "$(printf %s "$cpu" | stats)" "$(printf %s "$wake" | stats)" \
    "$(printf %s "$rss" | stats)" "$(printf %s "$th" | stats)"
}

echo "footprint at $(date -u +%H:%MZ), ${stretches} stretches of ${each} s each; SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}"
printf '%-28s %21s %21s %21s %21s\n' "" "CPU % (median, p95)" "wake-ups/s" "RSS MB" "threads"

start_program /dev/null "$minimal"
sleep 3
measure "minimal Qt window"
end_program

start_program /dev/null SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" "$program"
main=$(past_start_window "$main_title")
sleep 12  # left alone: the text cursor has stopped blinking
measure "after start"
xdotool key F2
sleep 1
measure "during a drill"
xdotool key ctrl+s
sleep 12
measure "between drills"
