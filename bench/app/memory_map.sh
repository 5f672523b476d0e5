#!/usr/bin/env bash
# Where the program's resident memory lies after start (main window up, the sounds loaded), beside
# a minimal Qt Widgets window: the resident kB of every mapping, summed by what it maps (a library,
# a font file, [heap], [anon] for the nameless ones), the minimal window's, the program's and the
# difference, largest difference first; then the Qt plugins the program has loaded.
#
#   bench/app/memory_map.sh [BUILD_DIR] [ROWS]
#
# ROWS is how many rows to print (30 by default). SDL_AUDIODRIVER is passed on as set (dummy by
# default). A build folder whose app/ lacks the audio module measures the program without sound.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-$root/build}
rows=${2:-30}
program=$build/app/tabulox
minimal=$build/bench/app/minimal_window

source "$root/tools/desktop-session.sh"
session_begin memory_map
need_tools Xvfb xdotool
need_program "$program"
need_program "$minimal"
work=$(mktemp -d)
on_stop 'rm -rf "$work"'
start_virtual_display || fail "Xvfb did not start"

# by_mapping PID: "name kB" lines, the resident kB of every mapping summed by its name
by_mapping() {
  awk '
    /^[0-9a-f]+-[0-9a-f]+ / { name = (NF >= 6) ? $6 : "[anon]"; for (i = 7; i <= NF; i++) name = name " " $i; next }
    /^Rss:/ { rss[name] += $2 }
    END { for (n in rss) print n "\t" rss[n] }' /proc/"$1"/smaps | sort
}
total_kb() { awk '/^VmRSS/ { print $2 }' /proc/"$1"/status; }

start_program /dev/null "$minimal"
sleep 3
by_mapping "$program_pid" >"$work/minimal"
minimal_total=$(total_kb "$program_pid")
end_program

start_program /dev/null SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" "$program"
main=$(past_start_window)
sleep 12  # left alone: the text cursor has stopped blinking, the sounds are loaded
by_mapping "$program_pid" >"$work/program"
program_total=$(total_kb "$program_pid")

echo "resident kB by mapping after start; minimal window ${minimal_total} kB, program ${program_total} kB," \
  "difference $((program_total - minimal_total)) kB"
printf '%9s %9s %9s  %s\n' minimal program more mapping
join -t $'\t' -a 1 -a 2 -e 0 -o 0,1.2,2.2 "$work/minimal" "$work/program" |
  awk -F '\t' '{ n = $1; sub(/.*\//, "", n); printf "%9d %9d %9d  %s\n", $2, $3, $3 - $2, n }' |
  sort -k3,3nr | head -n "$rows"
echo "Qt plugins loaded:"
awk '$6 ~ /\/plugins\// { print $6 }' /proc/"$program_pid"/maps | sort -u | sed 's|.*/plugins/|  |'
