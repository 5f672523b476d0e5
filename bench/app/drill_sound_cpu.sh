#!/usr/bin/env bash
# What a drill's music costs the machine with a real sound server: a private PulseAudio with a
# null sink (its own XDG_RUNTIME_DIR and HOME), the program on a virtual X display with SDL's
# default audio driver. Over each drill it samples, in stretches, the CPU of all the program's
# threads and of the server (percent of one core) and the program's wake-ups a second (context
# switches of all its threads); the figures are the median and the 95th percentile over them.
# A last drill is recorded from the sink's monitor and searched for gaps: stretches of exact
# silence of 10 ms or more between the first and the last sound heard (an underrun is heard as
# one; the tune itself has none, as its disk-driver rendering shows).
#
#   bench/app/drill_sound_cpu.sh [BUILD_DIR] [DRILLS] [STRETCHES] [SECONDS_EACH]
#
# THREADS=1 also prints, for one more drill, each of the program's threads that took time.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-$root/build}
drills=${2:-3}
stretches=${3:-5}
each=${4:-8}
program=$build/app/tabulox
main_title='^Tabulox 2000 - Multiplication - Timed Drill$'
source "$root/tools/desktop-session.sh"
session_begin drill_sound_cpu
need_tools pulseaudio pactl parec sox Xvfb xdotool
need_program "$program"

private=$(mktemp -d)
server_pid=""
stop_server() { stop_pid "$server_pid"; }
on_stop 'rm -rf "$private"'
on_stop stop_server

start_sound_server "$private" "$private/pulseaudio.log" || fail "the private sound server did not start"

cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f\n", s }'; }
switches() {
  cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^(non)?voluntary_ctxt_switches/ { s += $2 } END { print s + 0 }'
}
# median and p95 of the numbers on standard input
stats() { sort -g | awk '{ v[NR] = $1 } END { m = v[int((NR + 1) / 2)]; p = v[int(NR * 0.95 + 0.999)]; printf "%8.3f %8.3f", m, p }'; }

start_virtual_display || fail "Xvfb did not start"
start_program /dev/null -u SDL_AUDIODRIVER "$program"
main=$(past_start_window "$main_title")
sleep 12  # left alone: the text cursor has stopped blinking

echo "drill sound at $(date -u +%H:%MZ): $drills drills, $stretches stretches of $each s each"
program_cpu="" server_cpu="" both_cpu="" wake=""
for _ in $(seq "$drills"); do
  xdotool key F2
  sleep 2
  for _ in $(seq "$stretches"); do
    p0=$(cpu_ns "$program_pid"); s0=$(cpu_ns "$server_pid"); w0=$(switches "$program_pid")
    sleep "$each"
    p1=$(cpu_ns "$program_pid"); s1=$(cpu_ns "$server_pid"); w1=$(switches "$program_pid")
    p=$(awk -v d="$((p1 - p0))" -v s="$each" 'BEGIN { printf "%.4f", d / (s * 1e9) * 100 }')
    s=$(awk -v d="$((s1 - s0))" -v s="$each" 'BEGIN { printf "%.4f", d / (s * 1e9) * 100 }')
    program_cpu+="$p"$'\n'
    server_cpu+="$s"$'\n'
    both_cpu+="$(awk -v p="$p" -v s="$s" 'BEGIN { printf "%.4f", p + s }')"$'\n'
    wake+="$(awk -v d="$((w1 - w0))" -v s="$each" 'BEGIN { printf "%.2f", d / s }')"$'\n'
  done
  xdotool key ctrl+s
  sleep 1
done
if [ -n "${THREADS:-}" ]; then  # where the program's time went, by thread
  xdotool key F2; sleep 2
  for t in /proc/"$program_pid"/task/*; do echo "${t##*/} $(awk '{ print $1 }' "$t/schedstat") $(tr ' ' _ <"$t/comm")"; done >"$private/t0"
  sleep 10
  for t in /proc/"$program_pid"/task/*; do echo "${t##*/} $(awk '{ print $1 }' "$t/schedstat")"; done >"$private/t1"
  join <(sort "$private/t0") <(sort "$private/t1") | awk '{ d = ($4 - $2) / 1e8; if (d > 0.005) printf "  %-18s %6.3f %%\n", $3, d }'
  xdotool key ctrl+s; sleep 1
fi
printf '%-26s %17s\n' "" "median      p95"
printf '%-26s %s\n' "program CPU %" "$(printf %s "$program_cpu" | stats)"
printf '%-26s %s\n' "server CPU %" "$(printf %s "$server_cpu" | stats)"
printf '%-26s %s\n' "program + server CPU %" "$(printf %s "$both_cpu" | stats)"
printf '%-26s %s\n' "program wake-ups/s" "$(printf %s "$wake" | stats)"

# The last drill, as the sink plays it.
xdotool key F2
sleep 1
pactl list sink-inputs | awk '/Buffer Latency|Sink Latency/ { sub(/^[ \t]+/, ""); print "  " $0 }' | head -n2
timeout 20 parec -d drill.monitor --raw --format=s16le --rate=44100 --channels=2 >"$private/heard.raw" || true
xdotool key ctrl+s
# gaps: runs of frames with both channels exactly zero, at least 441 frames (10 ms) long, between
# the first and the last non-zero frame
python3 - "$private/heard.raw" <<'EOF'
import array, sys
samples = array.array("h")
with open(sys.argv[1], "rb") as f:
    samples.frombytes(f.read())
frames = len(samples) // 2
loud = [i for i in range(frames) if samples[2 * i] or samples[2 * i + 1]]
if not loud:
    print("heard: nothing"); sys.exit(0)
gaps, run, longest = 0, 0, 0
for i in range(loud[0], loud[-1] + 1):
    if samples[2 * i] or samples[2 * i + 1]:
        if run >= 441: gaps += 1
        run = 0
    else:
        run += 1
        longest = max(longest, run)
print(f"heard: {(loud[-1] - loud[0]) / 44100:.1f} s of sound, {gaps} gaps of 10 ms or more (longest silence {longest / 44.1:.1f} ms)")
EOF
