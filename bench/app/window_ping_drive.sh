#!/usr/bin/env bash
# The event loop's answer time (bench/app/window_ping, a window manager's ping every INTERVAL_MS)
# through a learner's session in a fresh process, in Arabic, with a large font and a dark look, on
# a desktop as a learner has it: openbox and a private PulseAudio server. Every window and message
# box opens for the first time in the process: drills with answers typed, Set Speed and its error
# box, the report (after a few answers and after a whole drill of them; Print with its question and the message after it, Save as PDF with its file
# dialog, the file saved), About and its System Info, and "Time is up" at each drill's end. Then the drive goes
# round again for the rest of SECONDS. Each step is written with its time, and every answer over
# SLOW_MS with the time its ping was sent, so a slow answer can be laid beside the step it fell in.
#
#   bench/app/window_ping_drive.sh [BUILD_DIR] [SECONDS] [LOOK] [POINTS] [INTERVAL_MS] [SLOW_MS]
#
# LOOK: "qt6ct" (the font and a dark palette through qt6ct, as 44-large-text sets them; the
# default) or "gtk" (GTK's platform theme with Adwaita:dark and the font in GTK's settings).
# With DRIVE_PRINTER=pdf (as root) a private print server runs with the PDF printer as the default,
# as tools/ci.d/30-printing.sh sets it up, so Print goes all the way to a page; without it Print
# asks the machine's own print server, if any. DRIVE_SHOTS=FOLDER keeps a screenshot of each window as it opens.
# DRIVE_STALL_TRACE=FILE adds a backtrace of every thread of the program (gdb) to FILE at every
# answer still missing after SLOW_MS, taken while the program is stuck; its figures then count the
# time gdb takes. WINDOW_PING names the probe where BUILD_DIR has none (a build without the benchmarks).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-$root/build}
seconds=${2:-300}
look=${3:-qt6ct}
points=${4:-48}
interval=${5:-20}
slow=${6:-50}
program=$build/app/tabulox
ping=${WINDOW_PING:-$build/bench/app/window_ping}
source "$root/tools/desktop-session.sh"
session_begin window_ping_drive
need_tools pulseaudio pactl Xvfb openbox xdotool
need_program "$program"
need_program "$ping"

private=$(mktemp -d)
ping_pid=""
on_stop 'rm -rf "$private"'
on_stop 'stop_pid "$server_pid"'
on_stop 'stop_pid "$ping_pid"'

start_sound_server "$private/sound" "$private/pulseaudio.log" || fail "the private sound server did not start"
start_virtual_display 1920x1080x24 || fail "Xvfb did not start"
start_window_manager || fail "openbox did not start"

if [ "${DRIVE_PRINTER:-}" = pdf ]; then
  need_tools cupsd lpadmin lpstat lpinfo
  cups=$private/cups
  mkdir -p "$cups"/{etc,spool,tmp,cache,state,log,out}
  chmod 755 "$private" "$cups"
  chown root:lp "$cups/spool" "$cups/tmp"
  chmod 0710 "$cups/spool"
  chmod 1770 "$cups/tmp"
  printf '%s\n' "Listen $cups/cups.sock" "WebInterface No" "Browsing No" "DefaultAuthType None" \
    "<Location />" "  Order allow,deny" "  Allow all" "</Location>" "<Location /admin>" "  Order allow,deny" \
    "  Allow all" "</Location>" "<Policy default>" "  <Limit All>" "    Order deny,allow" "  </Limit>" \
    "</Policy>" >"$cups/etc/cupsd.conf"
  printf '%s\n' "ServerRoot $cups/etc" "RequestRoot $cups/spool" "TempDir $cups/tmp" "CacheDir $cups/cache" \
    "StateDir $cups/state" "ServerBin /usr/lib/cups" "DataDir /usr/share/cups" "ErrorLog $cups/log/error_log" \
    "AccessLog $cups/log/access_log" "PageLog $cups/log/page_log" "SystemGroup root" "User lp" "Group lp" \
    >"$cups/etc/cups-files.conf"
  export CUPS_SERVER=$cups/cups.sock
  cupsd -f -c "$cups/etc/cupsd.conf" -s "$cups/etc/cups-files.conf" >"$cups/log/cupsd.out" 2>&1 &
  # shellcheck disable=SC2034  # stopped through on_stop
  print_server_pid=$!
  on_stop 'stop_pid "$print_server_pid"'
  for _ in $(seq 100); do
    lpstat -r >/dev/null 2>&1 && break
    sleep 0.1
  done
  lpstat -r >/dev/null 2>&1 || fail "cupsd does not answer on $CUPS_SERVER"
  model=$(lpinfo -m 2>/dev/null | awk '/cups-pdf\/CUPS-PDF_opt\.ppd/ { print $1; exit }')
  if [ -n "$model" ]; then driver=(-m "$model"); else driver=(-P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd); fi
  lpadmin -p TabuloxPDF -E -v cups-pdf:/ "${driver[@]}" -o pdftops-renderer-default=pdftocairo 2>/dev/null
  lpadmin -d TabuloxPDF
fi

config=$private/config
mkdir -p "$config/qt6ct" "$config/gtk-3.0" "$private/documents"
look_env=()
if [ "$look" = gtk ]; then
  printf '[Settings]\ngtk-font-name=DejaVu Sans %s\ngtk-application-prefer-dark-theme=1\n' "$points" \
    >"$config/gtk-3.0/settings.ini"
  look_env=(QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark)
else
  # A dark palette in QPalette's role order (see tools/ci.d/44-large-text.sh).
  colours="#ffeeeeee, #ff3c3c3c, #ff5a5a5a, #ff4a4a4a, #ff1e1e1e, #ff2c2c2c, #ffeeeeee, #ffffffff,"
  colours+=" #ffeeeeee, #ff242424, #ff303030, #ff000000, #ff3584e4, #ffffffff, #ff78aeed, #ffb080e0,"
  colours+=" #ff2c2c2c, #ff000000, #ff3c3c3c, #ffeeeeee, #ff8c8c8c"
  printf '[ColorScheme]\nactive_colors=%s\ninactive_colors=%s\ndisabled_colors=%s\n' \
    "$colours" "$colours" "$colours" >"$config/qt6ct/dark.conf"
  cat >"$config/qt6ct/qt6ct.conf" <<EOF
[Appearance]
color_scheme_path=$config/qt6ct/dark.conf
custom_palette=true
standard_dialogs=default
style=Fusion

[Fonts]
fixed="DejaVu Sans Mono,$points,-1,5,50,0,0,0,0,0"
general="DejaVu Sans,$points,-1,5,50,0,0,0,0,0"
EOF
  look_env=(QT_QPA_PLATFORMTHEME=qt6ct)
fi
printf 'XDG_DOCUMENTS_DIR="%s"\n' "$private/documents" >"$config/user-dirs.dirs"

mkdir -p "$private/locales"
use_locale ar_EG "$private/locales" || fail "cannot make the ar_EG.UTF-8 locale (Debian: locales)"
start_program "$private/program.log" -u LC_ALL -u LC_MESSAGES -u LANGUAGE -u SDL_AUDIODRIVER "${locale_env[@]}" \
  LANG=ar_EG.UTF-8 XDG_CONFIG_HOME="$config" "${look_env[@]}" "$program"
splash=$(find_window '^TabuloxLite$' 20) || fail "the start-up window did not come up"
xdotool windowfocus --sync "$splash" 2>/dev/null || true
sleep 0.5
xdotool key space
for _ in $(seq 100); do
  main=$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | head -n1) || true
  [ -n "$main" ] && [ "$main" != "$splash" ] && break
  sleep 0.1
done
[ -n "$main" ] || fail "the main window did not come up"
main_title=$(xdotool getwindowname "$main")

if [ -n "${DRIVE_STALL_TRACE:-}" ]; then
  need_tools gdb
  export WINDOW_PING_STALL="{ date +%T.%3N; gdb -batch -p $program_pid -ex 'thread apply all bt'; } >>'$DRIVE_STALL_TRACE' 2>&1"
fi
"$ping" "$main" "$seconds" "$interval" "$slow" >"$private/ping.txt" 2>"$private/slow.txt" &
ping_pid=$!
started=$SECONDS
step() { echo "$(date +%H:%M:%S.%3N) $*"; }
# other_window: the id of a window of the program's other than the main one, waiting for it
other_window() {
  local id
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | grep -vx "$main" | tail -n1) || true
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.05
  done
  return 1
}
# no_other_window: waits until only the main window is left
no_other_window() {
  for _ in $(seq 100); do
    [ -z "$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | grep -vx "$main")" ] && return 0
    sleep 0.05
  done
  return 1
}
to_main() { xdotool windowactivate --sync "$main" 2>/dev/null || true; sleep 0.2; }
# main_menu N: the Nth menu of the main window from the right (Arabic is mirrored), its first item
main_menu() {
  to_main
  xdotool key alt
  sleep 0.3
  for _ in $(seq 2 "$1"); do xdotool key Left; done
  xdotool key Down
  sleep 0.3
  xdotool key Return
}
# answer COUNT: types COUNT answers into the drill
answer() {
  for _ in $(seq "$1"); do
    xdotool type --delay 80 "$((RANDOM % 144))"
    xdotool key Return
    sleep 0.2
  done
}

# the_report LABEL SHOT: the report from the menu, Print (question and message), Save as PDF, closed
the_report() {
  step "$1: the report"
  main_menu 3
  report=$(other_window) || fail "the report did not open"
  sleep 1
  step "$1: the report, Print"
  xdotool windowactivate --sync "$report" 2>/dev/null || true
  # The toolbar's first button, at the top of the report below its menu bar; on the right, mirrored.
  read -r _ _ report_w _ < <(window_geometry "$report")
  [ -n "${DRIVE_SHOTS:-}" ] && import -window root "$DRIVE_SHOTS/report-$2.png"
  xdotool mousemove --window "$report" $((report_w - ${PRINT_X:-20})) "${PRINT_Y:-60}" click 1
  sleep 1
  [ -n "${DRIVE_SHOTS:-}" ] && import -window root "$DRIVE_SHOTS/print-question-$2.png"
  step "$1: the print question, OK"
  xdotool key Return
  sleep 2
  step "$1: the message after printing, OK"
  xdotool key Return
  sleep 0.5
  step "$1: the report, Save as PDF"
  xdotool windowactivate --sync "$report" 2>/dev/null || true
  xdotool key alt
  sleep 0.3
  xdotool key Down
  sleep 0.3
  xdotool key Return
  sleep 3
  [ -n "${DRIVE_SHOTS:-}" ] && import -window root "$DRIVE_SHOTS/file-dialog-$2.png"
  step "$1: the file dialog, Enter: the report saved in Documents"
  xdotool key Return
  sleep 2
  [ -n "$(find "$private/documents" -name '*.pdf' -print -quit)" ] || step "$1: no PDF was saved"
  rm -f "$private/documents"/*.pdf
  step "$1: the report, closed"
  xdotool windowactivate --sync "$report" 2>/dev/null || true
  xdotool key Escape
  no_other_window || step "$1: the report is still open"
}

round=0
while [ $((SECONDS - started)) -lt $((seconds - 20)) ]; do
  round=$((round + 1))
  step "round $round: drill (F2) and answers"
  to_main
  xdotool key F2
  answer 8

  step "round $round: Set Speed"
  main_menu 2
  other_window >/dev/null || fail "Set Speed did not open"
  sleep 1
  [ -n "${DRIVE_SHOTS:-}" ] && import -window root "$DRIVE_SHOTS/length-$round.png"
  step "round $round: Set Speed, 999 and OK: the error box"
  xdotool key ctrl+a
  xdotool type 999
  xdotool key Return
  sleep 1
  step "round $round: the error box, OK"
  xdotool key Return
  sleep 0.5
  xdotool key Escape
  no_other_window || step "round $round: Set Speed is still open"
  to_main

  the_report "round $round" "$round"

  step "round $round: About"
  main_menu 4
  other_window >/dev/null || fail "About did not open"
  sleep 1
  step "round $round: About, System Info"
  xdotool key Tab space
  sleep 3
  [ -n "${DRIVE_SHOTS:-}" ] && import -window root "$DRIVE_SHOTS/system-info-$round.png"
  step "round $round: About, closed (and System Info's message, if it gave one)"
  for _ in 1 2 3; do
    [ -n "$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | grep -vx "$main")" ] || break
    xdotool windowactivate --sync "$(other_window)" 2>/dev/null || true
    xdotool key Escape
    sleep 0.5
  done
  no_other_window || step "round $round: About is still open"

  step "round $round: drill to its end with answers all along (the next report's many rows), Time is up"
  to_main
  xdotool key F2
  for _ in $(seq 400); do
    box=$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | grep -vx "$main" | tail -n1) || true
    [ -n "$box" ] && break
    [ $((SECONDS - started)) -lt "$seconds" ] || break
    xdotool type --delay 80 "$((RANDOM % 144))"
    [ -z "$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | grep -vx "$main")" ] || break
    xdotool key Return
    sleep 0.2
  done
  step "round $round: Time is up, OK"
  sleep 0.5
  xdotool key Return
  sleep 0.5
  the_report "round $round, after the whole drill" "$round-whole"
done
step "drive done; waiting for the probe"
wait "$ping_pid" || true
ping_pid=""
echo "window_ping_drive ($look, ${points} pt, Arabic, ping every $interval ms): $(cat "$private/ping.txt")"
echo "answers over $slow ms:"
cat "$private/slow.txt"
echo "program's windows now: $(xdotool search --pid "$program_pid" --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' '|' || true) (main: $main_title)"
