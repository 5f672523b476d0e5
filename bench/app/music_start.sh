#!/usr/bin/env bash
# How soon the music starts at the first F2 of a run: from the key sent through the X server to
# the first buffer of the tune on SDL's disk driver (the file it writes what would be heard to
# gets its first bytes). Each run is a fresh program on a virtual display, left alone for a few
# seconds after its main window is up, as a learner would; the figures are the median and the
# 95th percentile over the runs, in milliseconds.
#
#   bench/app/music_start.sh [BUILD_DIR] [RUNS] [SECONDS_BEFORE_F2]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-$root/build}
runs=${2:-5}
wait_before=${3:-3}
program=$build/app/tabulox
main_title='^Tabulox 2000 - Multiplication - Timed Drill$'
source "$root/tools/desktop-session.sh"
session_begin music_start
need_tools Xvfb xdotool python3
need_program "$program"
private=$(mktemp -d)
on_stop 'rm -rf "$private"'
start_virtual_display || fail "Xvfb did not start"

delays=""
for run in $(seq "$runs"); do
  heard=$private/heard-$run.raw
  start_program /dev/null SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$heard" "$program"
  main=$(past_start_window "$main_title")
  sleep "$wait_before"
  delays+="$(python3 - "$heard" <<'PYEOF'
import os, subprocess, sys, time
heard = sys.argv[1]
start = time.monotonic()
subprocess.run(["xdotool", "key", "F2"], check=True)
while time.monotonic() - start < 10:
    try:
        if os.stat(heard).st_size > 0:
            break
    except FileNotFoundError:
        pass
    time.sleep(0.0005)
print(f"{(time.monotonic() - start) * 1000:.1f}")
PYEOF
)"$'\n'
  end_program
done
echo "music start at the first F2, $runs runs, F2 ${wait_before} s after the main window: $(date -u +%H:%MZ)"
printf '%s' "$delays" | sort -g | awk '{ v[NR] = $1 } END { printf "F2 to the first buffer, ms: median %.1f, p95 %.1f (of %d)\n", v[int((NR + 1) / 2)], v[int(NR * 0.95 + 0.999)], NR }'
