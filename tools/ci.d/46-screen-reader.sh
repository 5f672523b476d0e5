#!/usr/bin/env bash
# The real screen reader against the real program: Orca on a virtual X display with a window
# manager, speaking through speech-dispatcher into a file instead of a loudspeaker. A learner's
# keys drive a short drill and open every window from the keyboard; the check asserts on what
# Orca spoke and prints it, window by window. It also reads the program through the accessibility
# bus, as any assistive tool does: the state controls stay hidden, the progress bar counts
# problems, and before the first drill the idle draws send nothing over the bus. Each utterance
# for a graded problem is said by espeak-ng at its default rate into a file, and must last 2.0 s
# at most: the quickest interval between problems.
#
# A second, shorter session runs the sanitizer build without a screen reader: a client on the
# accessibility bus writes into the answer box and asks for the text around every offset, for
# every kind of boundary, and with offsets at the ends of int, each question within a time limit.
#
# Everything runs in a session of its own: its own D-Bus session bus, accessibility bus, speech
# server and screen reader, with private folders and sockets, and in a process namespace of its
# own where the kernel allows one, so Orca sees no other Orca on the machine and touches none.
# Each process it starts it stops by its id.
#
# Usage: tools/ci.d/46-screen-reader.sh [BUILD_DIR [SANITIZER_BUILD_DIR]]
#        (build/ and build-asan/, as tools/test.sh makes them)
#        SCREEN_READER_KEEP=1 keeps the private folder with the logs for a look afterwards.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
if [ "${1:-}" = --session ]; then
  session_mode=yes
  work=$2
  program=$3
  session_kind=${4:-orca}
else
  session_mode=""
  cd "$root"
  build=${1:-build}
  program=$root/$build/app/tabulox
  sanitizer_program=$root/${2:-build-asan}/app/tabulox
fi
source "$root/tools/desktop-session.sh"
session_begin "screen reader"

# ---------------------------------------------------------------------------------------------
# Inside the session: the accessibility bus, the speech server, Orca, the program and the keys.
# ---------------------------------------------------------------------------------------------
if [ -n "$session_mode" ]; then
  probe=$work/atspi_probe.py
  orca_log=$work/orca.log
  transcript=$work/transcript.txt
  atspi_pid="" speechd_pid="" orca_pid="" program_pid="" registry_pid="" a11y_address=""

  stop_all() {
    stop_pid "$program_pid"
    stop_pid "$orca_pid" 100
    stop_pid "$speechd_pid"
    stop_pid "$registry_pid"
    stop_pid "$atspi_pid"
    wait 2>/dev/null || true
  }
  on_stop stop_all
  # The buses start helpers of their own (the registry, speech modules); whatever of them is left
  # in this session's namespace goes at the end, by its id.
  stop_leftovers() {
    local leftovers
    leftovers=$(ps -e -o pid=,ppid=,comm= | awk -v self=$$ '$1 != self && $2 != 0 && $3 !~ /^(ps|awk|dbus-daemon|dbus-run-session|bash)$/ { print $1 " " $3 }')
    if [ -n "$leftovers" ] && [ "${SCREEN_READER_ISOLATED:-}" = yes ]; then
      echo "screen reader: stopping what the buses started: $(tr '\n' ' ' <<<"$leftovers")" >&2
      while read -r pid _; do stop_pid "$pid"; done <<<"$leftovers"
    fi
  }

  # --- the accessibility bus, before the program starts
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/atspi.log" 2>&1 &
  atspi_pid=$!
  # Asked only once the launcher owns its name: a question to a name nobody owns yet would make
  # the session bus start a second launcher of its own.
  for _ in $(seq 100); do
    dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q true && break
    sleep 0.1
  done
  a11y_address=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress 2>/dev/null | tr -d ' ') || true
  [ -n "$a11y_address" ] || fail "the accessibility bus did not start: $(cat "$work/atspi.log")"
  case $a11y_address in *"$work"*) ;; *) fail "the accessibility bus is not private: $a11y_address" ;; esac

  # --- the bus only: a client's questions to the answer box, against the sanitizer build ------
  if [ "$session_kind" = bus ]; then
    # Leaks are the unit tests' business; here any other report of the sanitizers ends the
    # program at once, and the questions go unanswered.
    ASAN_OPTIONS=detect_leaks=0 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 SDL_AUDIODRIVER=dummy "$program" \
      >"$work/program-bus.log" 2>&1 &
    program_pid=$!
    splash=$(timeout 30 xdotool search --sync --onlyvisible --name '^TabuloxLite$' 2>/dev/null | head -n1) || true
    [ -n "$splash" ] || fail "the start-up window did not come up: $(tail -n 20 "$work/program-bus.log")"
    sleep 1
    xdotool windowactivate --sync "$splash" 2>/dev/null || true
    xdotool key space
    main=$(timeout 30 xdotool search --sync --onlyvisible --name '^Tabulox 2000 - Multiplication - Timed Drill$' \
      2>/dev/null | head -n1) || true
    [ -n "$main" ] || fail "the main window did not come up"
    sleep 1
    status=0
    timeout 240 /usr/bin/python3 "$probe" text tabulox Answer >"$work/probe-text.txt" 2>&1 || status=$?
    sed 's/^/screen reader: bus: /' "$work/probe-text.txt"
    [ "$status" -eq 0 ] || fail "the answer box did not answer every question over the bus (status $status): $(grep -E 'runtime error|ERROR: AddressSanitizer' -A3 "$work/program-bus.log" | head -n 8)"
    xdotool windowactivate --sync "$main" 2>/dev/null || true
    xdotool key ctrl+q
    for _ in $(seq 100); do
      kill -0 "$program_pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -0 "$program_pid" 2>/dev/null && fail "Ctrl+Q did not end the program"
    wait "$program_pid" || fail "the program ended with status $?: $(tail -n 20 "$work/program-bus.log")"
    program_pid=""
    ! grep -Eq 'runtime error|ERROR: AddressSanitizer' "$work/program-bus.log" ||
      fail "the sanitizers reported: $(grep -E 'runtime error|ERROR: AddressSanitizer' -A3 "$work/program-bus.log" | head -n 8)"
    trap - EXIT
    stop_all
    stop_leftovers
    exit 0
  fi

  # --- the speech server: its only output module writes each text to a file
  speech-dispatcher -s -t 0 -C "$work/speechd" -m /usr/lib/speech-dispatcher-modules \
    -S "$work/speechd.sock" -L "$work/speechd-log" >"$work/speechd.out" 2>&1 &
  speechd_pid=$!
  for _ in $(seq 100); do
    [ -S "$work/speechd.sock" ] && break
    sleep 0.1
  done
  [ -S "$work/speechd.sock" ] || fail "speech-dispatcher did not start: $(cat "$work/speechd.out")"
  export SPEECHD_ADDRESS="unix_socket:$work/speechd.sock"

  # --- Orca, with preferences of its own. Not with --replace: that kills every Orca of this user
  # on the machine, found by name, and other people's sessions may run one.
  orca -u "$work/orca-prefs" --debug-file "$orca_log" >"$work/orca.out" 2>&1 &
  orca_pid=$!
  for _ in $(seq 200); do
    grep -q "Screen reader on" "$work/spoken.txt" 2>/dev/null && break
    kill -0 "$orca_pid" 2>/dev/null || fail "Orca ended: $(cat "$work/orca.out")"
    sleep 0.1
  done
  grep -q "Screen reader on" "$work/spoken.txt" 2>/dev/null || fail "Orca did not start speaking"
  registry_pid=$(dbus-send --bus="$a11y_address" --print-reply=literal --dest=org.freedesktop.DBus \
    /org/freedesktop/DBus org.freedesktop.DBus.GetConnectionUnixProcessID string:org.a11y.atspi.Registry \
    2>/dev/null | awk '{ print $NF }') || true

  # What Orca spoke since the last mark, as the speech server received it: Orca's own debug log
  # says the same in its "SPEECH OUTPUT:" lines, but writes them out only now and then.
  spoken_file=$work/spoken.txt
  touch "$spoken_file"
  spoken_mark=0
  spoken() { awk -v from="$spoken_mark" 'NR > from' "$spoken_file"; }
  section() {  # section TITLE: writes what was spoken since the last section under TITLE
    local text
    text=$(spoken)
    { echo "## $1"; [ -n "$text" ] && sed 's/^/    /' <<<"$text"; echo; } >>"$transcript"
    section_text=$text
    spoken_mark=$(wc -l <"$spoken_file")
  }
  expect() {  # expect PATTERN WHAT: the last section holds a line matching PATTERN
    grep -Eq "$1" <<<"$section_text" || fail "Orca did not say $2 (/$1/)"
  }
  reject() {
    ! grep -Eq "$1" <<<"$section_text" || fail "Orca said $2 (/$1/)"
  }
  wait_spoken() {  # wait_spoken PATTERN SECONDS: until Orca has said it since the last mark
    local tries=$(( ${2:-5} * 10 ))
    for _ in $(seq "$tries"); do
      spoken | grep -Eq "$1" && return 0
      sleep 0.1
    done
    return 1
  }
  key() { xdotool key --delay 120 "$@"; sleep 0.4; }

  : >"$transcript"
  section "Orca starts"

  # --- the program
  start_program "$work/program.log" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 SDL_AUDIODRIVER=dummy "$program"
  splash=$(find_window '^TabuloxLite$') || true
  [ -n "$splash" ] || fail "the start-up window did not come up"
  sleep 0.5
  xdotool windowactivate --sync "$splash" 2>/dev/null || true
  key space
  main=$(find_window '^Tabulox 2000 - Multiplication - Timed Drill$') || true
  [ -n "$main" ] || fail "the main window did not come up"
  wait_spoken 'Answer' 5 || true
  sleep 1
  section "Main window opens (after a key on the start-up window)"
  expect 'Tabulox 2000 - Multiplication - Timed Drill' "the main window's title"
  expect '^Answer' "the answer box's name"
  reject '^notification' "an announcement before any drill"

  # Before the first drill the idle draws run many times a second, into hidden fields only.
  idle=$(/usr/bin/python3 "$probe" events tabulox 3)
  idle_count=$(head -n1 <<<"$idle")
  echo "screen reader: accessibility events in 3 s before the first drill: $idle_count"
  [ "$idle_count" -eq 0 ] || fail "the idle draws send accessibility events: $idle"
  /usr/bin/python3 "$probe" tree tabulox >"$work/tree-main.txt"
  grep -q "progress bar 'Time used' '' value=0 max=29" "$work/tree-main.txt" ||
    fail "the progress bar does not count problems: $(grep 'progress bar' "$work/tree-main.txt")"
  # The bar and the announcements lie in a status bar: the bar's filling goes unspoken during a
  # drill, and an announcement is spoken without a role word.
  grep -A2 -E "^[0-9]+ status bar " "$work/tree-main.txt" | grep -q "progress bar 'Time used'" ||
    fail "the progress bar is not in a status bar: $(grep -E 'status bar|progress bar' "$work/tree-main.txt")"
  # The only text box a client sees in the main window is the answer box.
  entries=$(grep -cE "^[0-9]+ (text|entry) " "$work/tree-main.txt" || true)
  [ "$entries" -eq 1 ] || fail "the state controls are exposed: $(grep -E ' (text|entry) ' "$work/tree-main.txt")"
  ! grep -Eq "'Label[38]'|'Text[23]'" "$work/tree-main.txt" || fail "the state controls are exposed"

  # --- the speed and length dialog from the menu: a drill of 5 seconds
  key alt+o
  key s
  dialog=$(find_window '^Length of Drill$') || true
  [ -n "$dialog" ] || fail "the speed and length dialog did not open"
  wait_spoken 'Length of Drill' 5 || true
  sleep 0.8
  section "Options, Set Speed (Alt+O, S)"
  expect 'Length of Drill dialog' "that the window is a dialog"
  expect '^Length of Drill text' "the length box's name"
  expect '^60\.?$' "the length box's value"
  expect '^seconds' "the length box's unit"
  key ctrl+a 5
  key Tab
  sleep 0.5
  section "Typing 5, then Tab"
  key Tab
  sleep 0.8
  section "Tab again"
  expect 'Interval between Problems slider 2\.2' "the slider's name and its value in seconds"
  expect '^seconds\. From Fast at 2\.2' "the slider's unit and its fast end"
  key Return
  sleep 1
  section "Enter (OK)"

  # --- a drill of three problems: the first answered right, the second wrong, the third left
  xdotool windowactivate --sync "$main" 2>/dev/null || true
  sleep 0.5
  spoken_mark=$(wc -l <"$spoken_file")
  key F2
  wait_spoken '^[0-9]+ times [0-9]+' 3 || true
  section "F2 (New Game)"
  expect '^[0-9]+ times [0-9]+\.?$' "the first problem, without a role word"
  reject 'notification' "a role word with the problem"
  read -r first second < <(grep -Eo '[0-9]+ times [0-9]+' <<<"$section_text" | tail -n1 | sed 's/ times / /')
  xdotool type --delay 150 "$((first * second))"
  wait_spoken 'Right [0-9]+ times [0-9]+' 4 || true
  section "Typing $((first * second)), then the tick"
  expect '^Right [0-9]+ times [0-9]+\.?$' "the verdict and the next problem"
  reject 'percent' "the progress bar during the drill"
  read -r first second < <(grep -Eo '[0-9]+ times [0-9]+' <<<"$section_text" | tail -n1 | sed 's/ times / /')
  wrong=$((first * second + 1))
  xdotool type --delay 150 "$wrong"
  wait_spoken 'Wrong [0-9]+ times [0-9]+' 4 || true
  section "Typing $wrong, then the tick"
  expect '^Wrong [0-9]+ times [0-9]+\.?$' "the verdict and the next problem"
  reject 'percent' "the progress bar during the drill"
  wait_spoken 'right, [0-9]+ wrong' 8 || true
  sleep 0.8
  section "No answer: a tick, then the end of the drill"
  expect '^Wrong [0-9]+ times [0-9]+\.?$' "the verdict on the unanswered problem"
  expect 'Time is up' "that the time is up"
  # One right, the wrong answer and the unanswered problem wrong.
  expect '^1 right, 2 wrong\.?$' "how the drill went, after the time is up"
  reject 'percent' "the progress bar during the drill"
  key Return
  sleep 1
  section "Enter (OK on the message)"
  reject '^(Right|Wrong)\.?$' "a verdict without a problem after the drill"

  # --- the report: the columns, the score and the Print button from the keyboard
  key alt+r
  key d
  report=$(find_window '^Report$') || true
  [ -n "$report" ] || fail "the report did not open"
  wait_spoken 'Problem' 5 || true
  sleep 0.8
  section "Report, Drill Report (Alt+R, D)"
  expect 'Problem' "the first column's name"
  for column in "Correct Answer" "Your Answer" "Verdict"; do
    key Tab
    sleep 0.3
    section "Tab"
    expect "$column" "the column $column"
  done
  key Tab
  sleep 0.3
  section "Tab"
  expect 'Score' "the score"
  key Tab
  sleep 0.3
  section "Tab"
  expect 'Print' "the Print button"
  key Return
  wait_spoken 'Do you want to print' 5 || true
  sleep 0.5
  section "Enter on Print"
  expect 'Do you want to print' "the print question"
  key Escape
  sleep 0.8
  section "Escape (Cancel)"
  # The window manager may hand the focus to the main window when the question closes.
  xdotool windowactivate --sync "$report" 2>/dev/null || true
  sleep 0.5
  section "Back to the report"
  key alt+F4
  sleep 0.8
  section "Alt+F4 closes the report"

  # --- the slider's value, with its unit: one step slower; the dialog closes without OK
  xdotool windowactivate --sync "$main" 2>/dev/null || true
  sleep 0.5
  key alt+o
  key s
  dialog=$(find_window '^Length of Drill$') || true
  [ -n "$dialog" ] || fail "the speed and length dialog did not open again"
  sleep 1
  key Tab
  key Tab
  sleep 0.8
  section "Options, Set Speed again, Tab, Tab (the slider)"
  expect 'Press Space to use this speed now' "how the keyboard applies the slider's speed"
  key Right
  sleep 0.8
  section "Right (one step slower)"
  expect '^3\.3\.?$' "the slider's new value in seconds"
  reject 'percent' "a percentage with the slider"
  # Space applies the speed the slider shows, as a click: the problems now come every 3.3 s.
  key space
  key Escape
  sleep 0.8
  section "Space (use this speed), then Escape closes the dialog"
  wait_gone '^Length of Drill$' 3 || fail "Escape did not close the speed and length dialog"

  # --- the new pace: from the first problem to its verdict, 3.3 s, not the 2 s before any click
  xdotool windowactivate --sync "$main" 2>/dev/null || true
  sleep 0.5
  spoken_mark=$(wc -l <"$spoken_file")
  key F2
  wait_spoken '^[0-9]+ times [0-9]+' 3 || true
  shown=$(date +%s.%N)
  wait_spoken '^(Right|Wrong) [0-9]+ times [0-9]+' 6 || true
  graded=$(date +%s.%N)
  key ctrl+s
  wait_spoken 'Drill stopped' 3 || true
  section "F2 at the new pace, then Ctrl+S"
  expect '^(Right|Wrong) [0-9]+ times [0-9]+\.?$' "the verdict at the new pace"
  pace=$(awk -v a="$shown" -v b="$graded" 'BEGIN { printf "%.1f", b - a }')
  echo "screen reader: after Space on the slider at 3.3 s, a problem to its verdict: $pace s"
  # The problem is heard a little after it is shown, the verdict a little after the tick: at the
  # old 2 s pace this is 2 s or less.
  awk -v p="$pace" 'BEGIN { exit !(p >= 2.6 && p <= 4.3) }' ||
    fail "Space on the slider did not set the pace to 3.3 s: a problem to its verdict took $pace s"

  # --- a drill stopped with Ctrl+S
  xdotool windowactivate --sync "$main" 2>/dev/null || true
  sleep 0.5
  spoken_mark=$(wc -l <"$spoken_file")
  key F2
  wait_spoken '^[0-9]+ times [0-9]+' 3 || true
  key ctrl+s
  wait_spoken 'Drill stopped' 3 || true
  sleep 0.5
  section "F2, then Ctrl+S"
  expect '^Drill stopped\.?$' "that the drill stopped"

  # --- the About window
  xdotool windowactivate --sync "$main" 2>/dev/null || true
  sleep 0.5
  spoken_mark=$(wc -l <"$spoken_file")
  key alt+h
  key a
  about=$(find_window '^About Tabulox$') || true
  [ -n "$about" ] || fail "the About window did not open"
  wait_spoken 'OK' 5 || true
  sleep 0.8
  section "Help, About (Alt+H, A)"
  expect 'About Tabulox dialog' "that the window is a dialog"
  key Tab
  sleep 0.3
  section "Tab"
  expect 'System Info' "the System Info button"
  key Tab
  sleep 0.3
  section "Tab"
  expect '@.* link' "the contact address as a link"
  /usr/bin/python3 "$probe" tree tabulox >"$work/tree-about.txt"
  for picture in "Tabulox 2000" Abacus Photograph; do
    grep -q "image '$picture'" "$work/tree-about.txt" || fail "the About window's picture $picture has no name"
  done
  key Tab
  sleep 0.3
  key Return
  sleep 0.8
  section "Tab, Enter (OK)"

  # --- the end: Ctrl+Q in the main window
  xdotool windowactivate --sync "$main" 2>/dev/null || true
  key ctrl+q
  wait_program_end || fail "the program ended with status $?"
  [ -s "$work/spoken.txt" ] || fail "nothing reached the speech synthesizer"
  trap - EXIT
  stop_all

  # --- the pace: each utterance for a graded problem, the verdict and the next problem, said by
  # espeak-ng at its default rate into a file, lasts 2.0 s at most, the quickest interval. Orca's
  # debug log, complete once it has stopped, says when each reached it and when it was spoken.
  pace_failed=""
  while IFS= read -r line; do
    espeak-ng -w "$work/utterance.wav" "$line"
    seconds=$(soxi -D "$work/utterance.wav")
    latency=$(/usr/bin/python3 - "$orca_log" "$line" <<'PY'
import re, sys
from datetime import datetime
log, said = open(sys.argv[1], errors="replace").read().splitlines(), sys.argv[2]
name = said.rstrip(".")
stamp = lambda l: datetime.strptime(l[:15], "%H:%M:%S.%f")
reached = spoken = None
for l in log:
    if reached is None and f"for [notification | {name}]" in l:
        reached = stamp(l)
    elif reached is not None and f"SPEECH OUTPUT: '{said}'" in l:
        spoken = stamp(l)
        break
print(f"{(spoken - reached).total_seconds() * 1000:.0f} ms" if reached and spoken else "unknown")
PY
)
    echo "screen reader: pace: '$line' takes $seconds s to say; spoken $latency after it reached Orca"
    awk -v s="$seconds" 'BEGIN { exit !(s <= 2.0) }' || pace_failed="$pace_failed '$line' ($seconds s)"
  done < <(grep -E '^(Right|Wrong) [0-9]+ times [0-9]+' "$spoken_file")
  grep -qE '^(Right|Wrong) [0-9]+ times [0-9]+' "$spoken_file" || fail "no verdict with a problem was spoken"
  [ -z "$pace_failed" ] || fail "utterances longer than the 2.0 s between problems:$pace_failed"
  stop_leftovers
  exit 0
fi

# ---------------------------------------------------------------------------------------------
# Outside: the private folders, the virtual display and its window manager, the session.
# ---------------------------------------------------------------------------------------------
need_tools Xvfb openbox xdotool xprop dbus-run-session dbus-send speech-dispatcher orca espeak-ng soxi
[ -x /usr/libexec/at-spi-bus-launcher ] || fail "at-spi-bus-launcher is missing (at-spi2-core)"
[ -x /usr/lib/speech-dispatcher-modules/sd_generic ] || fail "sd_generic is missing (speech-dispatcher)"
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || fail "pyatspi is missing (python3-pyatspi)"
need_program "$program"
[ -x "$sanitizer_program" ] ||
  fail "no sanitizer build at $sanitizer_program: build it first (tools/test.sh builds build-asan/)"

work=$(mktemp -d /tmp/tabulox-screen-reader.XXXXXX)
chmod 700 "$work"

# --- the pace in every language: each verdict with each problem, as the translations word them,
# said by espeak-ng in that language, lasts 2.0 s at most ------------------------------------
# voice=seconds: the languages whose numbers take longer to say than 2.0 s allows
pace_slower="ru=2.2 uk=2.3 pl=2.35 cs=2.3 bg=2.15 fi=2.8 hu=2.25 lv=2.55 tr=2.15 ar=3.25 fa=2.5 ja=2.3 cmn=2.05 ko=2.4"
pace_in_languages() {
  /usr/bin/python3 - "$root/translations" <<'PY' >"$work/pace-texts.txt"
import glob, os, sys
import xml.etree.ElementTree as tree
voices = {"de": "de", "fr": "fr", "es": "es", "it": "it", "nl": "nl", "pt_BR": "pt-br",
          "ru": "ru", "uk": "uk", "pl": "pl", "cs": "cs", "sk": "sk", "bg": "bg",
          "da": "da", "fi": "fi", "hu": "hu", "tr": "tr", "lv": "lv", "nn": "nb",
          "ca": "ca", "hr": "hr", "gd": "gd", "ar": "ar", "he": "he", "fa": "fa",
          "ja": "ja", "zh_CN": "cmn", "zh_TW": "cmn", "ko": "ko"}
def words(path):
    found = {}
    for message in tree.parse(path).iter("message"):
        source, translation = message.findtext("source"), message.findtext("translation")
        if source in ("Right %1", "Wrong %1", "%1 times %2", FIRST):
            found[source] = translation or source
    return found
# The first factor as a problem says it (Hungarian "6-szor"), 0 to 12.
FIRST = "|".join(str(n) for n in range(13))
languages = [("en", {s: s for s in ("Right %1", "Wrong %1", "%1 times %2", FIRST)})]
for path in sorted(glob.glob(os.path.join(sys.argv[1], "tabulox_*.ts"))):
    language = os.path.basename(path)[len("tabulox_"):-len(".ts")]
    languages.append((voices.get(language, language), words(path)))
for voice, found in languages:
    for verdict in ("Right %1", "Wrong %1"):
        for a in range(13):
            for b in range(13):
                first = found.get(FIRST, FIRST).split("|")
                problem = found["%1 times %2"].replace("%1", first[a]).replace("%2", str(b))
                print(f"{voice}\t{found[verdict].replace('%1', problem)}.")
PY
  # Each text into a file of its own, a few at a time; a line says how long, in which language.
  tr '\n' '\0' <"$work/pace-texts.txt" | xargs -0 -P 4 -n 1 bash -c '
    voice=${1%%$(printf "\t")*} text=${1#*$(printf "\t")}
    file=$(mktemp --suffix=.wav)
    espeak-ng -v "$voice" -w "$file" "$text" && printf "%s\t%s\t%s\n" "$(soxi -D "$file")" "$voice" "$text"
    rm -f "$file"' _ >"$work/pace-durations.txt"
  [ "$(wc -l <"$work/pace-durations.txt")" -eq "$(wc -l <"$work/pace-texts.txt")" ] ||
    fail "espeak-ng did not say every verdict (see $work/pace-durations.txt)"
  sort -t$'\t' -k2,2 -k1,1gr "$work/pace-durations.txt" | awk -F'\t' '!seen[$2]++ {
      printf "screen reader: pace: the longest verdict in %s, \"%s\", takes %s s to say\n", $2, $3, $1 }'
  # The most a verdict with its problem may take, per voice: 2.0 s, the quickest interval between
  # problems, wherever the language's words for the numbers allow it. In a few languages the longest
  # problem alone takes about that long ("12 kertaa 12" 2.3 s in Finnish): there the limit is what
  # the shortest natural wording takes, rounded up, so that any longer wording still fails.
  awk -F'\t' -v slower="$pace_slower" '
    BEGIN { n = split(slower, pairs, " "); for (i = 1; i <= n; i++) { split(pairs[i], p, "="); limit[p[1]] = p[2] } }
    { most = ($2 in limit) ? limit[$2] : 2.0 }
    $1 > most { print; bad = 1 } END { exit bad }' "$work/pace-durations.txt" >"$work/pace-too-long.txt" ||
    fail "verdicts longer than the time between problems allows: $(head -n 5 "$work/pace-too-long.txt" | tr '\t\n' ' ;')"
}
pace_in_languages
session_pid=""
cleanup() {
  if [ -n "$session_pid" ]; then kill "$session_pid" 2>/dev/null || true; wait "$session_pid" 2>/dev/null || true; fi
  if [ -n "${SCREEN_READER_KEEP:-}" ]; then echo "screen reader: logs kept in $work"; else rm -rf "$work"; fi
}
on_stop cleanup

mkdir -p "$work"/{home,run,config,data,cache,orca-prefs,speechd/modules,speechd-log}
chmod 700 "$work/run"
cp "$root/tests/app/atspi_probe.py" "$work/atspi_probe.py"
cat >"$work/speechd/speechd.conf" <<CONF
CommunicationMethod "unix_socket"
LogLevel 3
DefaultLanguage "en"
DefaultVolume 100
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "generic" "sd_generic" "generic.conf"
DefaultModule generic
CONF
# The speech itself: every text the screen reader sends, one a line, in a file; a text is not
# cut into sentences.
cat >"$work/speechd/modules/generic.conf" <<CONF
GenericExecuteSynth "printf '%s\\\\n' '\$DATA' >> $work/spoken.txt"
GenericDelimiters "~"
GenericMaxChunkLength 10000
AddVoice "en" "MALE1" "en"
DefaultVoice "en"
GenericLanguage "en" "en" "utf-8"
CONF

start_virtual_display 1280x1024x24 "$work/xvfb.log" || fail "Xvfb did not start"
start_window_manager "$work/openbox.log" || fail "openbox did not start"

# A process namespace of its own: Orca looks for other Orcas by name, and there sees none.
isolate=()
if unshare --pid --fork --mount-proc --kill-child true 2>/dev/null; then
  isolate=(unshare --pid --fork --mount-proc --kill-child)
  export SCREEN_READER_ISOLATED=yes
elif pgrep -x orca >/dev/null; then
  fail "another Orca runs on this machine and no process namespace can be made: Orca would refuse to start"
fi

echo "screen reader: Orca $(orca --version 2>/dev/null | head -n1) on display $DISPLAY"
env HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
  XDG_CACHE_HOME="$work/cache" GSETTINGS_BACKEND=memory LANG=C.UTF-8 \
  "${isolate[@]}" dbus-run-session -- bash "$root/tools/ci.d/$(basename "$0")" --session "$work" "$program" \
  >"$work/session.log" 2>&1 &
session_pid=$!
status=0
wait "$session_pid" || status=$?
session_pid=""
grep -v -e 'Failed to set fd limit' -e 'ignoring unknown child' "$work/session.log" >&2 || true
echo "screen reader: what Orca spoke"
[ -f "$work/transcript.txt" ] && cat "$work/transcript.txt"
[ "$status" -eq 0 ] || fail "the check failed (status $status)"
echo "screen reader: Orca spoke the drill and every window as expected"

# --- the sanitizer build, a client's questions over the bus ----------------------------------
echo "screen reader: questions over the bus to $sanitizer_program"
env HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
  XDG_CACHE_HOME="$work/cache" GSETTINGS_BACKEND=memory LANG=C.UTF-8 \
  "${isolate[@]}" dbus-run-session -- bash "$root/tools/ci.d/$(basename "$0")" --session "$work" "$sanitizer_program" bus \
  >"$work/session-bus.log" 2>&1 &
session_pid=$!
status=0
wait "$session_pid" || status=$?
session_pid=""
grep -v -e 'Failed to set fd limit' -e 'ignoring unknown child' "$work/session-bus.log" >&2 || true
[ "$status" -eq 0 ] || fail "the questions over the bus failed (status $status)"
echo "screen reader: the answer box answered every question over the bus"
