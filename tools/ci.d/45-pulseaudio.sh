#!/usr/bin/env bash
# The program against a real sound server: a private PulseAudio with a null sink (its own
# XDG_RUNTIME_DIR and HOME, so it touches no one else's), the program on a virtual X display with
# SDL's default audio driver. The server must see a playback stream from the program only while
# a sound plays: none after start, one during a drill (and what reaches the null sink is sound,
# not silence), none after Ctrl+S, and none once the cheer of a perfect drill has ended.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
program=${1:-$root/build/app/tabulox}
out=${2:-$root/build/pulseaudio}
main_title='^Tabulox 2000 - Multiplication - Timed Drill$'
source "$root/tools/desktop-session.sh"
session_begin pulseaudio
need_tools pulseaudio pactl parec sox Xvfb xdotool openbox
need_program "$program"
mkdir -p "$out"

private=$(mktemp -d)
server_pid=""
stop_server() { stop_pid "$server_pid"; }
on_stop 'rm -rf "$private"'
on_stop stop_server
on_failure() { pactl list sink-inputs >"$out/sink-inputs.txt" 2>&1; }

start_sound_server "$private" "$out/pulseaudio.log" || fail "the private server did not start"

streams() { pactl list short sink-inputs | wc -l; }
# wait_streams N SECONDS: until the server shows N playback streams
wait_streams() {
  local i
  for i in $(seq $(($2 * 10))); do
    [ "$(streams)" -eq "$1" ] && return 0
    sleep 0.1
  done
  return 1
}
# heard SECONDS: the RMS level in dBFS of what the null sink plays during the next SECONDS
heard() {
  timeout "$1" parec -d drill.monitor --raw --format=s16le --rate=44100 --channels=2 >"$out/heard.raw" || true
  sox -t raw -r 44100 -e signed -b 16 -c 2 "$out/heard.raw" -n stats 2>&1 | awk '/RMS lev dB/ { print $4 }'
}

start_virtual_display 1280x1024x24 "$out/xvfb.log" || fail "Xvfb did not start"
start_window_manager "$out/openbox.log" || fail "the window manager did not start"
start_program "$out/program.log" -u SDL_AUDIODRIVER "$program"

main=$(find_window "$main_title" 15) || fail "the main window did not come up"
sleep 2  # the sounds load in the background meanwhile
[ "$(streams)" -eq 0 ] || fail "a playback stream after start, before any drill"

xdotool windowactivate --sync "$main" key F2
wait_streams 1 5 || fail "no playback stream during the drill"
level=$(heard 2)
echo "pulseaudio: during the drill the sink plays at $level dBFS RMS"
awk -v l="$level" 'BEGIN { exit !(l != "" && l != "-inf" && l > -50) }' || fail "the drill's stream is silent ($level dBFS)"

xdotool windowactivate --sync "$main" key ctrl+s
wait_streams 0 3 || fail "the playback stream stays after Ctrl+S"

# A perfect drill: time is up before the first problem is graded, which a length of -1 (a drill
# of one second, against problems two seconds apart) gives. Options, Set Speed, the length, OK.
xdotool windowactivate --sync "$main" key alt+o s
dialog=$(find_window '^Length of Drill$' 15) || fail "the Length of Drill dialog did not come up"
sleep 0.3
xdotool windowactivate --sync "$dialog" key ctrl+a type -- -1
xdotool key Return
sleep 0.5
xdotool windowactivate --sync "$main" key F2
wait_streams 1 5 || fail "no playback stream during the short drill"
# "Time is up", then "Good Job!": each answered with Return; the cheer starts after the second.
for message in 1 2; do
  for _ in $(seq 50); do
    active=$(xdotool getactivewindow 2>/dev/null || true)
    [ -n "$active" ] && [ "$active" != "$main" ] && break
    sleep 0.1
  done
  [ -n "$active" ] && [ "$active" != "$main" ] || { import -window root "$out/no-message.png"; fail "message $message did not come up"; }
  echo "message $message: $(xdotool getwindowname "$active")"
  [ "$message" -eq 1 ] && { wait_streams 0 3 || fail "the music stays after time is up"; }
  xdotool key Return
  sleep 0.3
done
wait_streams 1 3 || fail "no playback stream for the cheer"
wait_streams 0 6 || fail "the cheer's playback stream stays after it has ended"
sleep 1
[ "$(streams)" -eq 0 ] || fail "a playback stream came back after the cheer"
echo "pulseaudio: streams only while a sound plays"

# ---- Close Program while the sound server hangs, and without a session bus ----
# A server that stops answering (SIGSTOP) in the middle of a drill holds the program's sound
# thread in the closing of its stream. Stop, New Game and Close Program must still end the
# process within 3 s while the server stays stopped. Then a drill without a session bus
# (DBUS_SESSION_BUS_ADDRESS unset, where SDL's start may call on dbus-launch), ended the same way.
alive() { [ -e "/proc/$1" ] && ! awk '{ exit $3 != "Z" }' "/proc/$1/stat" 2>/dev/null; }
# ends_within SECONDS: waits until the program has ended and prints after how many ms
ends_within() {
  local start
  start=$(date +%s%N)
  for _ in $(seq $(($1 * 20))); do
    if ! alive "$program_pid"; then
      wait "$program_pid" 2>/dev/null || true
      program_pid=""
      echo $((($(date +%s%N) - start) / 1000000))
      return 0
    fi
    sleep 0.05
  done
  return 1
}
# start_sound_program LOG [ENV ARGS...]: starts the program and waits for its main window
start_sound_program() {
  local log=$1
  shift
  env -u SDL_AUDIODRIVER "$@" "$program" >"$log" 2>&1 &
  program_pid=$!
  main=$(find_window "$main_title") || fail "the main window did not come up"
  sleep 2
}

xdotool windowactivate --sync "$main" key ctrl+q
took=$(ends_within 3) || fail "the program did not end within 3 s of Ctrl+Q"
echo "pulseaudio: Ctrl+Q ended the program in $took ms"

start_sound_program "$out/program-hung-server.log"
xdotool windowactivate --sync "$main" key F2
wait_streams 1 5 || fail "no playback stream during the drill"
kill -STOP "$server_pid"
# Whatever happens to this script from here on, the server goes on within 8 s.
(sleep 8; kill -CONT "$server_pid" 2>/dev/null || true) &
guard_pid=$!
sleep 1
xdotool windowactivate --sync "$main" key ctrl+s
sleep 0.5
xdotool windowactivate --sync "$main" key F2
sleep 0.5
xdotool windowactivate --sync "$main" key ctrl+q
took=$(ends_within 3) || fail "the program did not end within 3 s of Ctrl+Q with the sound server stopped"
echo "pulseaudio: with the sound server stopped, Ctrl+Q ended the program in $took ms"
kill -CONT "$server_pid"
kill "$guard_pid" 2>/dev/null || true
wait "$guard_pid" 2>/dev/null || true

start_sound_program "$out/program-no-bus.log" -u DBUS_SESSION_BUS_ADDRESS
xdotool windowactivate --sync "$main" key F2
wait_streams 1 5 || fail "no playback stream during the drill without a session bus"
xdotool windowactivate --sync "$main" key ctrl+q
took=$(ends_within 3) || fail "the program did not end within 3 s of Ctrl+Q without a session bus"
echo "pulseaudio: without a session bus, Ctrl+Q ended the program in $took ms"
